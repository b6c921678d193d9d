#pragma once

#include "onboarding/onboardingscreen.h"

#include <QWidget>

namespace qv {

// A dot for each screen of the flow that has one, in the flow's order; the
// current screen's in the accent colour.
class ProgressDots : public QWidget {
    Q_OBJECT

public:
    explicit ProgressDots(QWidget *parent = nullptr);

    void setCurrent(OnboardingScreen screen);
    OnboardingScreen current() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OnboardingScreen m_current = OnboardingScreen::welcome;
};

} // namespace qv
