#include "onboarding/progressdots.h"

#include "onboarding/onboardingorder.h"
#include "ui/palette.h"

#include <QPainter>

#include <algorithm>

namespace qv {

namespace {

constexpr int kDots = int(std::ranges::count_if(OnboardingOrder::kSteps, &OnboardingOrder::Step::hasDot));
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

void ProgressDots::setCurrent(OnboardingScreen screen)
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
    const QPalette palette = Palette::of(*this);
    const QColor other = Palette::withAlpha(Palette::color(ColorRole::secondary, palette), 0.3);
    int dot = 0;
    for (const OnboardingOrder::Step &step : OnboardingOrder::kSteps) {
        if (!step.hasDot) {
            continue;
        }
        painter.setBrush(step.screen == m_current ? Palette::color(ColorRole::accent, palette) : other);
        painter.drawEllipse(QRect(dot * (kDiameter + kGap), kTopPadding, kDiameter, kDiameter));
        ++dot;
    }
}

} // namespace qv
