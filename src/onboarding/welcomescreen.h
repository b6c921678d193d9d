#pragma once

#include <QWidget>

namespace qv {

class OnboardingFlow;

// The first screen, shown until the flow has been completed once.
class WelcomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit WelcomeScreen(OnboardingFlow &flow, QWidget *parent = nullptr);
};

} // namespace qv
