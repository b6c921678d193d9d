#include "ui/symboldisc.h"

#include "ui/palette.h"
#include "ui/symbolicons.h"

#include <QPainter>

namespace qv {

SymbolDisc::SymbolDisc(const QString &symbol, int diameter, int symbolSize, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_symbolSize(symbolSize)
{
    setFixedSize(diameter, diameter);
}

void SymbolDisc::paintEvent(QPaintEvent *)
{
    const QPalette palette = Palette::of(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::color(ColorRole::accent, palette));
    painter.drawEllipse(QRectF(rect()));
    const QPixmap symbol = SymbolIcons::pixmap(m_symbol, Palette::color(ColorRole::onAccent, palette), m_symbolSize,
                                               devicePixelRatioF() * 2);
    painter.drawPixmap(QPointF((width() - m_symbolSize) / 2.0, (height() - m_symbolSize) / 2.0), symbol);
}

} // namespace qv
