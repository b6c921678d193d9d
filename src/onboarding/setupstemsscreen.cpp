#include "onboarding/setupstemsscreen.h"

#include "app/appstate.h"
#include "automation/trackimporter.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingflow.h"
#include "onboarding/importstatusrow.h"
#include "onboarding/suggestedgroupcard.h"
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
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

SetUpStemsScreen::SetUpStemsScreen(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
    , m_flow(flow)
    , m_statusRow(new QWidget)
    , m_importingIndicator(new QProgressBar)
    , m_successSymbol(SymbolIcons::label(QStringLiteral("checkmark-circle"), 14, std::nullopt))
    , m_failureSymbol(SymbolIcons::label(QStringLiteral("warning-triangle"), 14, std::nullopt))
    , m_statusText(plainLabel(QString(), TextStyle::callout, ColorRole::secondary))
    , m_cardsArea(new QScrollArea)
    , m_cards(new QVBoxLayout)
    , m_placeholder(plainLabel(QStringLiteral("No suggestions yet. Use the Stem Group editor to create groups manually."),
                               TextStyle::placeholder, ColorRole::tertiary))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::around(Spacing::none));
    layout->setSpacing(Spacing::xl);
    QLabel *title = plainLabel(QStringLiteral("Set Up Your Stems"), TextStyle::title, QFont::Bold, ColorRole::primary);
    layout->addWidget(title);

    auto *statusRow = new QHBoxLayout(m_statusRow);
    statusRow->setContentsMargins(Spacing::around(Spacing::none));
    statusRow->setSpacing(Spacing::m);
    m_importingIndicator->setRange(0, 0);
    m_importingIndicator->setTextVisible(false);
    m_importingIndicator->setFixedSize(40, 6);
    statusRow->addWidget(m_importingIndicator);
    statusRow->addWidget(m_successSymbol);
    statusRow->addWidget(m_failureSymbol);
    statusRow->addWidget(m_statusText);
    statusRow->addStretch();
    layout->addWidget(m_statusRow);

    auto *cardsPage = new QWidget;
    auto *cardsColumn = new QVBoxLayout(cardsPage);
    cardsColumn->setContentsMargins(Spacing::around(Spacing::none));
    m_cards->setSpacing(Spacing::m);
    cardsColumn->addLayout(m_cards);
    cardsColumn->addStretch();
    m_cardsArea->setWidget(cardsPage);
    m_cardsArea->setWidgetResizable(true);
    m_cardsArea->setFrameShape(QFrame::NoFrame);
    // Without a frame it could show no focus, and its cards take none either.
    m_cardsArea->setFocusPolicy(Qt::NoFocus);
    m_cardsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cardsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardsArea->viewport()->setAutoFillBackground(false);
    cardsPage->setAutoFillBackground(false);
    layout->addWidget(m_cardsArea, 1);

    m_placeholder->setWordWrap(true);
    layout->addWidget(m_placeholder);
    layout->addStretch();

    QPushButton *next = new ProminentButton(QStringLiteral("Next"), ProminentButton::Size::large);
    layout->addWidget(next, 0, Qt::AlignLeft);

    connect(next, &QPushButton::clicked, &flow, &OnboardingFlow::finishSetUp);
    connect(&flow.appState().importer(), &TrackImporter::stateChanged, this, &SetUpStemsScreen::showImportState);
    connect(&flow.coordinator(), &OnboardingCoordinator::suggestedGroupsChanged, this,
            &SetUpStemsScreen::showSuggestions);
    showImportState();
    showSuggestions();
}

void SetUpStemsScreen::showImportState()
{
    const ImportStatusRow row = ImportStatusRow::of(m_flow.appState().importer().state());
    m_statusRow->setVisible(row.visible);
    m_importingIndicator->setVisible(row.mark == ImportStatusRow::Mark::importing);
    m_successSymbol->setVisible(row.mark == ImportStatusRow::Mark::success);
    m_failureSymbol->setVisible(row.mark == ImportStatusRow::Mark::failure);
    if (row.visible) {
        m_statusText->setText(row.text);
        setTextRole(*m_statusText, row.role);
    }
}

void SetUpStemsScreen::showSuggestions()
{
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<StemGroup> &suggestions = m_flow.coordinator().suggestedGroups();
    for (const StemGroup &group : suggestions) {
        m_cards->addWidget(new SuggestedGroupCard(group));
    }
    m_cardsArea->setVisible(!suggestions.isEmpty());
    m_placeholder->setVisible(suggestions.isEmpty());
}

} // namespace qv
