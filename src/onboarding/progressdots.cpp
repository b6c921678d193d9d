#include "onboarding/progressdots.h"

#include "ui/palette.h"

#include <QPainter>

namespace qv {

namespace {

constexpr int kDots = 4;
constexpr int kDiameter = 8;
constexpr int kGap = 8;
constexpr int kTopPadding = 24;
constexpr int kBottomPadding = 4;

} // namespace

ProgressDots::ProgressDots(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void ProgressDots::setCurrent(int screen)
{
    m_current = screen;
    update();
}

QSize ProgressDots::sizeHint() const
{
    return {kDots * kDiameter + (kDots - 1) * kGap, kTopPadding + kDiameter + kBottomPadding};
}

void ProgressDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor other = Palette::withAlpha(Palette::color(ColorRole::secondary, palette()), 0.3);
    for (int dot = 0; dot < kDots; ++dot) {
        painter.setBrush(dot + 1 == m_current ? Palette::color(ColorRole::accent, palette()) : other);
        painter.drawEllipse(QRect(dot * (kDiameter + kGap), kTopPadding, kDiameter, kDiameter));
    }
}

} // namespace qv
