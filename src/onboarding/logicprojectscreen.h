#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {

class OnboardingFlow;

// Waits for Logic Pro with an open project, showing what the detection found.
class LogicProjectScreen : public QWidget {
    Q_OBJECT

public:
    explicit LogicProjectScreen(OnboardingFlow &flow, QWidget *parent = nullptr);

private:
    void showState();

    OnboardingFlow &m_flow;
    QProgressBar *m_waitingIndicator;
    QLabel *m_detectedSymbol;
    QLabel *m_statusText;
    QLabel *m_statusProject;
    QWidget *m_projectRow;
    QLabel *m_projectText;
    QLabel *m_error;
    QPushButton *m_continue;
};

} // namespace qv
