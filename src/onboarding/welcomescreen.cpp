#include "onboarding/welcomescreen.h"

#include "app/appicons.h"
#include "onboarding/onboardingflow.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/prominentbutton.h"
#include "ui/spacing.h"
#include "ui/textstyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

WelcomeScreen::WelcomeScreen(OnboardingFlow &flow, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::around(Spacing::none));
    layout->setSpacing(Spacing::xl);
    layout->addStretch();
    auto *logo = new QLabel;
    constexpr int kLogoSize = 72;
    const qreal ratio = logo->devicePixelRatioF() * 2;
    QPixmap logoPicture = AppIcons::logo().scaled(QSize(kLogoSize, kLogoSize) * ratio, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation);
    logoPicture.setDevicePixelRatio(ratio);
    logo->setPixmap(logoPicture);
    logo->setFixedSize(kLogoSize, kLogoSize);
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    layout->addWidget(plainLabel(QStringLiteral("Quaverlay"), TextStyle::display, ColorRole::primary), 0,
                      Qt::AlignHCenter);

    QLabel *tagline = plainLabel(QStringLiteral("Stem bouncing in Logic Pro, automated.\nDefine your groups once. Press "
                                                "one button.\nEvery stem, printed exactly as-is."),
                                 TextStyle::title3, ColorRole::secondary);
    tagline->setAlignment(Qt::AlignHCenter);
    tagline->setContentsMargins(Spacing::none, Spacing::xs, Spacing::none, Spacing::none);
    layout->addWidget(tagline, 0, Qt::AlignHCenter);
    layout->addStretch();

    QPushButton *getStarted = new ProminentButton(QStringLiteral("Get Started"), ProminentButton::Size::large);
    connect(getStarted, &QPushButton::clicked, &flow, &OnboardingFlow::getStarted);
    layout->addWidget(getStarted, 0, Qt::AlignHCenter);
}

} // namespace qv
