#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

namespace qv {

class OnboardingFlow;

// The last screen: how the track import went and the stem groups it suggests.
class SetUpStemsScreen : public QWidget {
    Q_OBJECT

public:
    explicit SetUpStemsScreen(OnboardingFlow &flow, QWidget *parent = nullptr);

private:
    void showImportState();
    void showSuggestions();

    OnboardingFlow &m_flow;
    QWidget *m_statusRow;
    QProgressBar *m_importingIndicator;
    QLabel *m_successSymbol;
    QLabel *m_failureSymbol;
    QLabel *m_statusText;
    QScrollArea *m_cardsArea;
    QVBoxLayout *m_cards;
    QLabel *m_placeholder;
};

} // namespace qv
