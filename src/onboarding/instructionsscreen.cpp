#include "onboarding/instructionsscreen.h"

#include "onboarding/instructionsview.h"
#include "onboarding/onboardingflow.h"
#include "ui/prominentbutton.h"
#include "ui/spacing.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

InstructionsScreen::InstructionsScreen(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, Spacing::xxxl);
    layout->setSpacing(Spacing::none);
    auto *page = new InstructionsView;
    layout->addWidget(page, 1);
    QPushButton *next = new ProminentButton(QStringLiteral("Next"), ProminentButton::Size::large);
    layout->addSpacing(Spacing::l);
    layout->addWidget(next, 0, Qt::AlignHCenter);

    connect(page, &InstructionsView::faqLinkActivated, &flow, &OnboardingFlow::openFaq);
    connect(next, &QPushButton::clicked, &flow, &OnboardingFlow::finishInstructions);
}

} // namespace qv
