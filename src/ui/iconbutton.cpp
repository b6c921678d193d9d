#include "ui/iconbutton.h"

#include "ui/focusring.h"
#include "ui/plaintext.h"
#include "ui/symbolicons.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace qv {

namespace {

constexpr qreal kRingCornerRadius = 5;

} // namespace

IconButton::IconButton(const QString &symbol, ColorRole role, std::optional<int> symbolSize, const QString &toolTip,
                       QWidget *parent)
    : QToolButton(parent)
    , m_role(role)
{
    setAutoRaise(true);
    setSymbol(symbol);
    if (symbolSize) {
        setIconSize(QSize(*symbolSize, *symbolSize));
    }
    if (!toolTip.isEmpty()) {
        setToolTip(plainToolTip(toolTip));
    }
}

void IconButton::setSymbol(const QString &symbol)
{
    SymbolIcons::setIcon(*this, symbol, m_role);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The kit's ring stands in for the style's frame.
    option.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    if (FocusRing::isShown(*this)) {
        FocusRing::paint(painter, rect(), kRingCornerRadius, Palette::color(ColorRole::accentText, Palette::of(*this)));
    }
}

} // namespace qv
