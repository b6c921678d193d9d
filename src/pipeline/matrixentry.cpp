#include "pipeline/matrixentry.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double kLongestDelay = 60.0;
constexpr double kShortestDialogTimeout = 1.0;
constexpr double kLongestDialogTimeout = 600.0;

// A value that is no number of seconds takes the built-in one; any other is
// brought within the bounds.
double boundedOr(double value, double lowest, double highest, double fallback)
{
    if (!std::isfinite(value) || value < 0) {
        return fallback;
    }
    return std::clamp(value, lowest, highest);
}

} // namespace

MatrixEntry MatrixEntry::withSafeTimings() const
{
    const TimingConfig builtIn = builtInFallbackEntry().automation.timings;
    MatrixEntry safe = *this;
    TimingConfig &timings = safe.automation.timings;
    timings.postSoloDelay = boundedOr(timings.postSoloDelay, 0, kLongestDelay, builtIn.postSoloDelay);
    timings.preBounceDelay = boundedOr(timings.preBounceDelay, 0, kLongestDelay, builtIn.preBounceDelay);
    timings.postBounceUnsolo = boundedOr(timings.postBounceUnsolo, 0, kLongestDelay, builtIn.postBounceUnsolo);
    timings.dialogAppearTimeout = boundedOr(timings.dialogAppearTimeout, kShortestDialogTimeout,
                                            kLongestDialogTimeout, builtIn.dialogAppearTimeout);
    return safe;
}

MatrixEntry builtInFallbackEntry()
{
    MatrixEntry entry;
    entry.id = QStringLiteral("fallback");
    entry.logicVersionRange = {QStringLiteral("10.7.5"), QStringLiteral("99.99.99")};
    entry.macosVersionRange = {QStringLiteral("13.0"), QStringLiteral("99.99")};

    AppleScriptConfig &script = entry.automation.appleScript;
    script.trackListKeyPath = QStringLiteral("tracks of front document");
    script.soloProperty = QStringLiteral("solo");
    script.muteProperty = QStringLiteral("mute");
    script.bounceMenuPath = {QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project or Section\u2026")};
    script.dryRunProbe = QStringLiteral("name of application \"Logic Pro\"");

    AccessibilityUIConfig &ui = entry.automation.accessibilityUI;
    ui.bounceDialogTitle = QStringLiteral("Bounce");
    ui.confirmButtonLabels = {{QStringLiteral("en"), {QStringLiteral("OK"), QStringLiteral("Bounce")}}};
    ui.cancelButtonLabels = {{QStringLiteral("en"), QStringLiteral("Cancel")}};
    ui.dialogDetectionTimeout = 15.0;
    ui.fieldOrder = {QStringLiteral("destination"), QStringLiteral("format"), QStringLiteral("bit_depth"),
                     QStringLiteral("sample_rate"), QStringLiteral("mode")};

    entry.automation.timings = {0.5, 0.5, 20.0, 0.2};
    return entry;
}

} // namespace qv
