#include "onboarding/accessibilityscreen.h"

#include "onboarding/accessibilityscreenstate.h"
#include "onboarding/headedcolumn.h"
#include "onboarding/onboardingcoordinator.h"
#include "onboarding/onboardingflow.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/prominentbutton.h"
#include "ui/pushbutton.h"
#include "ui/spacing.h"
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
    QVBoxLayout *layout =
        headedColumn(*this, QStringLiteral("accessibility"), QStringLiteral("One permission to grant"));

    auto *grantedRow = new QHBoxLayout(m_granted);
    grantedRow->setContentsMargins(Spacing::around(Spacing::none));
    grantedRow->addWidget(SymbolIcons::label(QStringLiteral("checkmark-circle"), 16, std::nullopt));
    grantedRow->addWidget(plainLabel(QStringLiteral("Accessibility granted"), TextStyle::body, ColorRole::success));
    layout->addWidget(m_granted, 0, Qt::AlignHCenter);

    auto *request = new QVBoxLayout(m_request);
    request->setContentsMargins(Spacing::around(Spacing::none));
    request->setSpacing(Spacing::xxl);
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
    buttons->setSpacing(Spacing::l);
    buttons->addStretch();
    QPushButton *openSettings = new ProminentButton(QStringLiteral("Open Privacy Settings"), ProminentButton::Size::regular);
    auto *checkAgain = new PushButton(QStringLiteral("Check Again"));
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
