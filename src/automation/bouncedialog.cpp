#include "automation/bouncedialog.h"

#include "automation/accessibilitycontroller.h"
#include "automation/debuglog.h"
#include "automation/logformat.h"
#include "platform/axnames.h"

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr Clock::Duration kAppearPoll = 100ms;
constexpr Clock::Duration kGonePoll = 500ms;

} // namespace

BounceDialog::BounceDialog(const AccessibilityController &controller)
    : m_controller(controller)
{
}

std::optional<AXElement> BounceDialog::logicWindowWithTitlePrefix(const QString &prefix) const
{
    const auto windows = m_controller.logicWindows();
    return windows ? m_controller.reader().windowWithTitlePrefix(*windows, prefix) : std::nullopt;
}

DialogWaitResult BounceDialog::waitForBounceDialog(const QString &prefix, double timeoutSeconds,
                                                   std::stop_token stop) const
{
    Clock &clock = m_controller.clock();
    const Clock::TimePoint deadline = m_controller.deadlineAfter(timeoutSeconds);
    int attempts = 0;
    while (clock.now() < deadline) {
        ++attempts;
        log(QStringLiteral("[AX-DIALOG] Searching for bounce dialog (prefix '") + prefix + QStringLiteral("'), attempt ")
            + QString::number(attempts));
        if (const auto window = logicWindowWithTitlePrefix(prefix)) {
            const auto title = m_controller.reader().optionalString(ax::title, *window);
            log(QStringLiteral("[AX-DIALOG] Found window: ") + title.value_or(QStringLiteral("nil")));
            return *window;
        }
        if (!clock.sleepFor(kAppearPoll, stop)) {
            return Cancelled{};
        }
    }
    log(QStringLiteral("[AX-DIALOG] dialogTimeout after %1 attempts").arg(attempts));
    return BounceError(BounceError::Kind::dialogTimeout);
}

std::optional<BounceError> BounceDialog::pressDialogButton(const QStringList &labels, const QString &prefix,
                                                           const AXElement &dialog) const
{
    // A dialog that Logic replaced since it was found is found again by its title.
    AXElement current = dialog;
    AXResult<AXValue> titleRead = m_controller.accessibility().copyAttribute(dialog, ax::title);
    if (titleRead.error == AXError::InvalidUIElement) {
        if (const auto again = logicWindowWithTitlePrefix(prefix)) {
            current = *again;
            titleRead = m_controller.accessibility().copyAttribute(current, ax::title);
        }
    }
    const QString *titleText = titleRead.ok() ? axValueAs<QString>(titleRead.value) : nullptr;
    const QString title = titleText ? *titleText : QString();
    if (!title.startsWith(prefix)) {
        log(QStringLiteral("[AX-DIALOG] dialogTitleMismatch — expected prefix '") + prefix + QStringLiteral("', got '")
            + title + QLatin1Char('\''));
        return BounceError(BounceError::Kind::dialogTitleMismatch);
    }
    const SubtreeSearch &search = m_controller.search();
    log(QStringLiteral("[AX-DIALOG] Trying labels ") + LogFormat::quotedList(labels) + QStringLiteral(" — Buttons found: ")
        + search.buttonTitles(current).join(QStringLiteral(", ")));
    for (const QString &label : labels) {
        const auto button = search.findButton(label, current);
        if (!button) {
            continue;
        }
        const AXError result = m_controller.accessibility().performAction(*button, ax::press);
        if (result == AXError::Success) {
            log(QStringLiteral("[AX-DIALOG] Clicked '") + label + QStringLiteral("' — success"));
            return std::nullopt;
        }
        log(QStringLiteral("[AX-DIALOG] Found '") + label + QStringLiteral("' but press returned ")
            + QString::number(axErrorCode(result)));
    }
    return BounceError(BounceError::Kind::buttonNotFound);
}

void BounceDialog::waitForDialogGone(const QString &prefix, double timeoutSeconds) const
{
    Clock &clock = m_controller.clock();
    const Clock::TimePoint deadline = m_controller.deadlineAfter(timeoutSeconds);
    int attempts = 0;
    while (clock.now() < deadline) {
        ++attempts;
        if (!logicWindowWithTitlePrefix(prefix)) {
            log(QStringLiteral("[AX-DIALOG] No '") + prefix + QStringLiteral("' dialog present (attempt %1) — cleared to solo").arg(attempts));
            return;
        }
        log(QStringLiteral("[AX-DIALOG] '") + prefix + QStringLiteral("' dialog still present (attempt %1) — waiting 500ms").arg(attempts));
        clock.sleepFor(kGonePoll);
    }
    log(QStringLiteral("[AX-DIALOG] WARNING: '") + prefix + QStringLiteral("' dialog still present after ")
        + LogFormat::seconds(timeoutSeconds) + QStringLiteral("s — proceeding anyway"));
}

} // namespace qv
