#include "automation/gotofolderui.h"

#include "automation/accessibilitycontroller.h"
#include "platform/axnames.h"

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr Clock::Duration kPoll = 100ms;
// The panel's own "Bounce" button is near the top of its tree; a short search
// tells the panel from the sheet without walking a large window.
constexpr Clock::Duration kBounceSearch = 300ms;

} // namespace

GoToFolderUI::GoToFolderUI(const AccessibilityController &controller)
    : m_controller(controller)
{
}

std::optional<AXElement> GoToFolderUI::findAnyTextField(const AXElement &element) const
{
    return m_controller.search().findFirst(
        element, 0, SubtreeSearch::kFieldDepthLimit, std::nullopt, {ax::role},
        [](const AXElement &, const AttributeValues &values) {
            return values.string(ax::role) == ax::textFieldRole ? SubtreeSearch::Visit::Match
                                                                : SubtreeSearch::Visit::Descend;
        });
}

bool GoToFolderUI::looksLikeGoToFolderUI(const AXElement &element) const
{
    if (!findAnyTextField(element)) {
        return false;
    }
    const Clock::TimePoint deadline = m_controller.clock().now() + kBounceSearch;
    return !m_controller.search().findButtonBeforeDeadline(QStringLiteral("Bounce"), element, deadline);
}

AXElementList GoToFolderUI::sheetAndPopoverChildren(const AXElement &element) const
{
    const ElementReader &reader = m_controller.reader();
    AXElementList result;
    for (const AXElement &child : reader.children(element)) {
        if (reader.isSheetOrPopover(child)) {
            result.push_back(child);
        }
    }
    return result;
}

void GoToFolderUI::collectGoToFolderCandidates(const AXElement &element, AXElementList &list) const
{
    for (const AXElement &child : sheetAndPopoverChildren(element)) {
        if (looksLikeGoToFolderUI(child)) {
            list.push_back(child);
        }
    }
}

std::optional<AXElement> GoToFolderUI::parentOf(const AXElement &element) const
{
    const AXResult<AXValue> read = m_controller.accessibility().copyAttribute(element, ax::parent);
    const AXElement *parent = read.ok() ? axValueAs<AXElement>(read.value) : nullptr;
    return parent ? std::optional(*parent) : std::nullopt;
}

AXElementList GoToFolderUI::goToFolderSnapshot(const AXElement &panel) const
{
    AXElementList list;
    collectGoToFolderCandidates(panel, list);
    if (const auto parent = parentOf(panel)) {
        collectGoToFolderCandidates(*parent, list);
    }
    for (const AXElement &window : m_controller.logicWindows().value_or(AXElementList())) {
        collectGoToFolderCandidates(window, list);
        if (looksLikeGoToFolderUI(window)) {
            list.push_back(window);
        }
    }
    return list;
}

std::optional<AXElement> GoToFolderUI::findGoToFolderUI(const AXElement &panel) const
{
    const auto firstOf = [this](const AXElementList &candidates) -> std::optional<AXElement> {
        for (const AXElement &candidate : candidates) {
            if (looksLikeGoToFolderUI(candidate)) {
                return candidate;
            }
        }
        return std::nullopt;
    };
    if (auto found = firstOf(sheetAndPopoverChildren(panel))) {
        return found;
    }
    if (const auto parent = parentOf(panel)) {
        if (auto found = firstOf(sheetAndPopoverChildren(*parent))) {
            return found;
        }
    }
    const auto windows = m_controller.logicWindows();
    if (!windows) {
        return std::nullopt;
    }
    for (const AXElement &window : *windows) {
        if (auto found = firstOf(sheetAndPopoverChildren(window))) {
            return found;
        }
    }
    return firstOf(*windows);
}

std::optional<AXElement> GoToFolderUI::waitForGoToFolderUI(const AXElement &panel, const AXElementList &snapshot,
                                                           Clock::Duration timeout) const
{
    Clock &clock = m_controller.clock();
    const Clock::TimePoint deadline = clock.now() + timeout;
    while (clock.now() < deadline) {
        const auto ui = findGoToFolderUI(panel);
        if (ui && !ElementReader::containsElement(snapshot, *ui)) {
            return ui;
        }
        clock.sleepFor(kPoll);
    }
    return std::nullopt;
}

} // namespace qv
