#include "onboarding/accessibilityscreen.h"

#include "onboarding/accessibilityscreenstate.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingflow.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/prominentbutton.h"
#include "ui/symbolicons.h"
#include "ui/textstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

AccessibilityScreen::AccessibilityScreen(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
    , m_granted(new QWidget)
    , m_request(new QWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addStretch();
    layout->addWidget(SymbolIcons::label(QStringLiteral("accessibility"), 48, ColorRole::accent), 0, Qt::AlignHCenter);
    QLabel *title = plainLabel(QStringLiteral("One permission to grant"),
                               TextStyle::title, QFont::Bold, ColorRole::primary);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    auto *grantedRow = new QHBoxLayout(m_granted);
    grantedRow->setContentsMargins(0, 0, 0, 0);
    grantedRow->addWidget(SymbolIcons::label(QStringLiteral("checkmark-circle"), 16, std::nullopt));
    grantedRow->addWidget(plainLabel(QStringLiteral("Accessibility granted"), TextStyle::body, ColorRole::success));
    layout->addWidget(m_granted, 0, Qt::AlignHCenter);

    auto *request = new QVBoxLayout(m_request);
    request->setContentsMargins(0, 0, 0, 0);
    request->setSpacing(20);
    QLabel *explanation = plainLabel(QStringLiteral("Quaverlay needs Accessibility access to click Logic's bounce "
                                                    "dialog. Without it, bounce confirmation cannot be automated."),
                                     TextStyle::body, ColorRole::secondary);
    QLabel *instruction = boldSpanLabel(
        QStringLiteral("Open **System Settings → Privacy & Security → Accessibility** and enable Quaverlay."),
        TextStyle::body, ColorRole::primary);
    for (QLabel *label : {explanation, instruction}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        request->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    QPushButton *openSettings = new ProminentButton(QStringLiteral("Open Privacy Settings"), ProminentButton::Size::regular);
    auto *checkAgain = new QPushButton(QStringLiteral("Check Again"));
    styleText(*checkAgain, TextStyle::callout, ColorRole::primary);
    buttons->addWidget(openSettings);
    buttons->addWidget(checkAgain);
    buttons->addStretch();
    request->addLayout(buttons);
    layout->addWidget(m_request);
    layout->addStretch();

    connect(openSettings, &QPushButton::clicked, &flow, &OnboardingFlow::openPrivacySettings);
    connect(checkAgain, &QPushButton::clicked, &flow, &OnboardingFlow::checkAgain);
    OnboardingCoordinator &coordinator = flow.coordinator();
    connect(&coordinator, &OnboardingCoordinator::accessibilityGrantedChanged, this,
            [this, &coordinator] { showGranted(coordinator.accessibilityGranted()); });
    showGranted(coordinator.accessibilityGranted());
}

void AccessibilityScreen::showGranted(bool granted)
{
    const AccessibilityScreenState state = AccessibilityScreenState::of(granted);
    m_granted->setVisible(state.showsGranted);
    m_request->setVisible(state.showsRequest);
}

} // namespace qv
