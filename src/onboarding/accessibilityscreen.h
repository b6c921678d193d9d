#pragma once

#include <QWidget>

namespace qv {

class OnboardingFlow;

// Asks for the Accessibility permission; the flow moves on once it is granted.
class AccessibilityScreen : public QWidget {
    Q_OBJECT

public:
    explicit AccessibilityScreen(OnboardingFlow &flow, QWidget *parent = nullptr);

private:
    void showGranted(bool granted);

    QWidget *m_granted;
    QWidget *m_request;
};

} // namespace qv
