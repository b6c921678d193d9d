#include "ui/flatbutton.h"

#include "ui/focusring.h"
#include "ui/palettefollower.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"

#include <QPainter>

namespace qv {

namespace {

// Room around the text for the focus ring, which must not cover it.
constexpr int kHorizontalMargin = 4;
constexpr int kVerticalMargin = 3;
// How much a pressed or disabled button's text fades.
constexpr qreal kPressedOpacity = 0.6;
constexpr qreal kDisabledOpacity = 0.4;

} // namespace

FlatButton::FlatButton(const QString &text, TextStyle style, ColorRole role, QWidget *parent)
    : PushButton(text, parent)
    , m_role(role)
{
    setFlat(true);
    styleText(*this, style, role);
}

void FlatButton::setTrailingSymbol(const QString &symbol, int size)
{
    m_symbolSize = size;
    PaletteFollower::setSymbol(*this, m_role, [this, symbol, size](const QColor &color) {
        m_symbol = SymbolIcons::pixmap(symbol, color, size, devicePixelRatioF() * 2);
        update();
    });
    updateGeometry();
}

int FlatButton::trailingWidth() const
{
    return m_symbolSize > 0 ? Spacing::xs + m_symbolSize : 0;
}

QSize FlatButton::sizeHint() const
{
    const QSize label = fontMetrics().size(Qt::TextSingleLine, text());
    return QSize(label.width() + trailingWidth(), std::max(label.height(), m_symbolSize))
        + QSize(2 * kHorizontalMargin, 2 * kVerticalMargin);
}

QSize FlatButton::minimumSizeHint() const
{
    return sizeHint();
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(kDisabledOpacity);
    } else if (isDown()) {
        painter.setOpacity(kPressedOpacity);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    // The symbol follows the text, which keeps the rest of the width.
    const QRect textArea = rect().adjusted(0, 0, -trailingWidth(), 0);
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (!m_symbol.isNull()) {
        const qreal textEnd = textArea.x() + (textArea.width() + fontMetrics().horizontalAdvance(text())) / 2.0;
        painter.drawPixmap(QPointF(textEnd + Spacing::xs, (height() - m_symbolSize) / 2.0), m_symbol);
    }
    painter.setOpacity(1);
    if (FocusRing::isShown(*this)) {
        FocusRing::paint(painter, rect(), 4, Palette::color(ColorRole::accentText, Palette::of(*this)));
    }
}

} // namespace qv
