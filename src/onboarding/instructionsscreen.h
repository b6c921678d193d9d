#pragma once

#include <QWidget>

namespace qv {

class OnboardingFlow;

// The instructions page above a "Next" that stays in view however low the window.
class InstructionsScreen : public QWidget {
    Q_OBJECT

public:
    explicit InstructionsScreen(OnboardingFlow &flow, QWidget *parent = nullptr);
};

} // namespace qv
