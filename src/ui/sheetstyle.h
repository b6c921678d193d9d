#pragma once

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace qv {

// The text styles the sheets share. Every label is plain text: names, paths and
// messages from outside are never read as markup.
class SheetStyle {
public:
    enum class Text { headline, body, caption, tertiary, hint, monoCaption };

    static QLabel *label(const QString &text, Text style, QWidget *parent);
    static void apply(QLabel *label, Text style);
    // A thin line between a sheet's parts.
    static QFrame *divider(QWidget *parent);
    // A button that Return never presses: sheets choose their default themselves.
    static QPushButton *button(const QString &title, QWidget *parent);
    // Lays the sheet out now rather than at the next turn of the event loop,
    // so a picture taken at once shows it whole; parts shown or given new
    // texts while hidden would otherwise keep their old sizes.
    static void relayoutNow(QWidget &sheet);
};

} // namespace qv
