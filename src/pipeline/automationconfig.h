#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace qv {

// How to address Logic Pro through scripts.
struct AppleScriptConfig {
    QString trackListKeyPath;
    QString soloProperty;
    QString muteProperty;
    // The menu bar item, then the items under it that lead to the bounce command.
    QStringList bounceMenuPath;
    QString dryRunProbe;

    friend bool operator==(const AppleScriptConfig &, const AppleScriptConfig &) = default;
};

// How Logic Pro's bounce dialog looks.
struct AccessibilityUIConfig {
    QString bounceDialogTitle;
    // Language code to the labels of the confirm button, tried in order.
    QMap<QString, QStringList> confirmButtonLabels;
    QMap<QString, QString> cancelButtonLabels;
    double dialogDetectionTimeout = 0;
    QStringList fieldOrder;

    friend bool operator==(const AccessibilityUIConfig &, const AccessibilityUIConfig &) = default;
};

// The pipeline's waits, in seconds.
struct TimingConfig {
    double postSoloDelay = 0;
    double preBounceDelay = 0;
    double dialogAppearTimeout = 0;
    double postBounceUnsolo = 0;

    friend bool operator==(const TimingConfig &, const TimingConfig &) = default;
};

// The per-version automation settings of one matrix entry.
struct AutomationConfig {
    AppleScriptConfig appleScript;
    AccessibilityUIConfig accessibilityUI;
    TimingConfig timings;

    friend bool operator==(const AutomationConfig &, const AutomationConfig &) = default;
};

} // namespace qv
