#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace qv::test {

// A text or a symbol drawn in one colour, as a person sees it: its colour and
// what its window draws behind it.
struct ShownInk {
    enum class Kind {
        text,
        // The label on the accent fill of a screen's leading button.
        textOnAccent,
        symbol,
    };

    Kind kind;
    // The text, or the symbol's widget.
    QString what;
    QColor color;
    QColor background;
};

// Every visible, enabled text and one-coloured symbol under the root, the root
// included, as its window draws them now. A text's colour is its widget's
// foreground; a symbol's is that of its picture. The background is the colour
// most of the widget's visible area shows in a picture of the window, apart
// from the edges, where a frame may run.
QList<ShownInk> shownInks(QWidget &root);

} // namespace qv::test
