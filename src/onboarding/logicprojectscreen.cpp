#include "onboarding/logicprojectscreen.h"

#include "onboarding/headedcolumn.h"
#include "onboarding/logicprojectscreenstate.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingflow.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/prominentbutton.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"
#include "ui/textstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

LogicProjectScreen::LogicProjectScreen(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
    , m_waitingIndicator(new QProgressBar)
    , m_detectedSymbol(SymbolIcons::label(QStringLiteral("checkmark-circle"), 14, std::nullopt))
    , m_statusText(plainLabel(QString(), TextStyle::callout, ColorRole::primary))
    , m_statusProject(plainLabel(QString(), TextStyle::callout, ColorRole::secondary))
    , m_projectRow(new QWidget)
    , m_projectText(plainLabel(QString(), TextStyle::caption, ColorRole::secondary))
    , m_error(plainLabel(QString(), TextStyle::callout, ColorRole::error))
    , m_continue(new ProminentButton(QStringLiteral("Continue"), ProminentButton::Size::large))
{
    QVBoxLayout *layout = headedColumn(*this, QStringLiteral("music-note"), QStringLiteral("Open a Logic Project"));
    QLabel *hint = plainLabel(QStringLiteral("Open Logic Pro with a session, then come back here."), TextStyle::body,
                              ColorRole::secondary);
    hint->setAlignment(Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);

    auto *statusBlockWidget = new QWidget;
    auto *statusBlock = new QVBoxLayout(statusBlockWidget);
    statusBlock->setSpacing(Spacing::xs);
    statusBlock->setContentsMargins(Spacing::across(Spacing::none, Spacing::m));
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(Spacing::m);
    m_waitingIndicator->setRange(0, 0);
    m_waitingIndicator->setTextVisible(false);
    m_waitingIndicator->setFixedSize(40, 6);
    statusRow->addWidget(m_waitingIndicator);
    statusRow->addWidget(m_detectedSymbol);
    statusRow->addWidget(m_statusText);
    statusRow->addStretch();
    statusRow->addSpacing(Spacing::l);
    statusRow->addWidget(m_statusProject);
    statusBlock->addLayout(statusRow);
    auto *projectRow = new QHBoxLayout(m_projectRow);
    projectRow->setContentsMargins(Spacing::around(Spacing::none));
    projectRow->addSpacing(Spacing::xxxl + Spacing::xs);
    projectRow->addWidget(m_projectText);
    projectRow->addStretch();
    statusBlock->addWidget(m_projectRow);
    layout->addWidget(statusBlockWidget, 0, Qt::AlignHCenter);

    m_error->setAlignment(Qt::AlignHCenter);
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    layout->addWidget(m_continue, 0, Qt::AlignHCenter);
    layout->addStretch();

    connect(m_continue, &QPushButton::clicked, &flow, &OnboardingFlow::continueWithProject);
    connect(&flow.coordinator(), &OnboardingCoordinator::logicStatusChanged, this, &LogicProjectScreen::showState);
    connect(&flow, &OnboardingFlow::logicProjectErrorChanged, this, &LogicProjectScreen::showState);
    showState();
}

void LogicProjectScreen::showState()
{
    const LogicProjectScreenState state =
        LogicProjectScreenState::of(m_flow.coordinator().logicStatus(), m_flow.logicProjectError());
    const bool waiting = state.icon == LogicProjectScreenState::StatusIcon::spinner;
    m_waitingIndicator->setVisible(waiting);
    m_detectedSymbol->setVisible(!waiting);
    m_statusText->setText(state.statusText);
    setTextRole(*m_statusText, state.statusRole);
    m_statusProject->setVisible(state.showsProject);
    m_statusProject->setText(state.projectLine);
    m_projectRow->setVisible(state.showsProject);
    m_projectText->setText(state.projectLine);
    m_continue->setVisible(state.offersContinue);
    m_error->setVisible(state.error.has_value());
    m_error->setText(state.error.value_or(QString()));
}

} // namespace qv
