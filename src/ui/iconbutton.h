#pragma once

#include "ui/palette.h"

#include <QToolButton>

#include <optional>

namespace qv {

// A button that shows a symbol alone, in its role's colour, raised only under
// the mouse: Undo, a card's delete, the editor's help. The symbol follows the
// palette in use. With the focus it draws the kit's ring, where the style's
// own frame would hardly show.
class IconButton : public QToolButton {
    Q_OBJECT

public:
    // The symbol at that size, or at the size the button's place gives it;
    // the tooltip is plain text, and none when empty.
    IconButton(const QString &symbol, ColorRole role, std::optional<int> symbolSize, const QString &toolTip,
               QWidget *parent = nullptr);

    // Another symbol in the same role: an expand button's chevron.
    void setSymbol(const QString &symbol);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole m_role;
};

} // namespace qv
