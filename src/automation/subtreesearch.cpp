#include "automation/subtreesearch.h"

#include "automation/debuglog.h"
#include "platform/axnames.h"

namespace qv {

namespace {

SubtreeSearch::Visit matchIf(bool matches)
{
    return matches ? SubtreeSearch::Visit::Match : SubtreeSearch::Visit::Descend;
}
} // namespace

SubtreeSearch::SubtreeSearch(const ElementReader &reader, const Clock &clock)
    : m_reader(reader)
    , m_clock(clock)
{
}

bool SubtreeSearch::beforeDeadline(std::optional<Clock::TimePoint> deadline) const
{
    return !deadline || m_clock.now() < *deadline;
}

std::optional<AXElement> SubtreeSearch::findFirst(const AXElement &element, int depth, int depthLimit,
                                                  std::optional<Clock::TimePoint> deadline,
                                                  const QStringList &attributes, const Visitor &visit) const
{
    if ((depthLimit != kUnlimited && depth >= depthLimit) || !beforeDeadline(deadline)) {
        return std::nullopt;
    }
    const AttributeValues values = m_reader.attributes(element, attributes + QStringList{ax::children});
    switch (visit(element, values)) {
    case Visit::Match:
        return element;
    case Visit::SkipSubtree:
        return std::nullopt;
    case Visit::Descend:
        break;
    }
    for (const AXElement &child : values.elementList(ax::children)) {
        if (auto found = findFirst(child, depth + 1, depthLimit, deadline, attributes, visit)) {
            return found;
        }
    }
    return std::nullopt;
}

bool SubtreeSearch::isButtonTitled(const AttributeValues &values, const QString &title)
{
    return values.string(ax::role) == ax::buttonRole && values.string(ax::title) == title;
}

bool SubtreeSearch::isTextField(const AttributeValues &values)
{
    return values.string(ax::role) == ax::textFieldRole;
}

std::optional<AXElement> SubtreeSearch::findButton(const QString &title, const AXElement &start) const
{
    return findFirst(start, 0, kUnlimited, std::nullopt, {ax::role, ax::title},
                     [&](const AXElement &, const AttributeValues &values) { return matchIf(isButtonTitled(values, title)); });
}

std::optional<AXElement> SubtreeSearch::findButtonBeforeDeadline(const QString &title, const AXElement &start,
                                                                 Clock::TimePoint deadline) const
{
    return findFirst(start, 0, kFieldDepthLimit, deadline, {ax::role, ax::title},
                     [&](const AXElement &, const AttributeValues &values) { return matchIf(isButtonTitled(values, title)); });
}

void SubtreeSearch::collectButtonTitles(const AXElement &element, std::optional<Clock::TimePoint> deadline,
                                        QStringList &titles) const
{
    if (!beforeDeadline(deadline)) {
        return;
    }
    if (m_reader.stringAttribute(ax::role, element) == ax::buttonRole) {
        const QString title = m_reader.stringAttribute(ax::title, element);
        if (!title.isEmpty()) {
            titles.append(title);
        }
    }
    for (const AXElement &child : m_reader.children(element)) {
        collectButtonTitles(child, deadline, titles);
    }
}

QStringList SubtreeSearch::buttonTitles(const AXElement &start) const
{
    QStringList titles;
    collectButtonTitles(start, std::nullopt, titles);
    return titles;
}

QStringList SubtreeSearch::buttonTitlesBefore(const AXElement &start, Clock::TimePoint deadline) const
{
    QStringList titles;
    collectButtonTitles(start, deadline, titles);
    return titles;
}

std::optional<AXElement> SubtreeSearch::findTextField(const AXElement &start, Clock::TimePoint deadline) const
{
    return findFirst(start, 0, kFieldDepthLimit, deadline, {ax::role},
                     [](const AXElement &, const AttributeValues &values) { return matchIf(isTextField(values)); });
}

std::optional<AXElement> SubtreeSearch::findTextFieldByIdentifier(const QString &identifier, const AXElement &start) const
{
    return findFirst(start, 0, kFieldDepthLimit, std::nullopt, {ax::role, ax::identifier},
                     [&](const AXElement &, const AttributeValues &values) {
                         return matchIf(isTextField(values) && values.string(ax::identifier) == identifier);
                     });
}

std::optional<AXElement> SubtreeSearch::findTextFieldByDescription(const QString &text, const AXElement &start) const
{
    return findFirst(start, 0, kFieldDepthLimit, std::nullopt, {ax::role, ax::description},
                     [&](const AXElement &, const AttributeValues &values) {
                         if (!isTextField(values)) {
                             return Visit::Descend;
                         }
                         const auto description = values.optionalString(ax::description);
                         return matchIf(description && description->contains(text, Qt::CaseInsensitive));
                     });
}

std::optional<AXElement> SubtreeSearch::findTextFieldOutsideToolbar(const AXElement &start) const
{
    return findFirst(start, 0, kFieldDepthLimit, std::nullopt, {ax::role},
                     [](const AXElement &, const AttributeValues &values) {
                         const QString role = values.string(ax::role);
                         if (role == ax::toolbarRole) {
                             return Visit::SkipSubtree;
                         }
                         return matchIf(role == ax::textFieldRole);
                     });
}

std::optional<AXElement> SubtreeSearch::findSaveAsField(const AXElement &panel) const
{
    if (auto field = findTextFieldByIdentifier(QStringLiteral("saveAsNameTextField"), panel)) {
        log(QStringLiteral("[AX-SAVE] Save As field found via AXIdentifier 'saveAsNameTextField' (Strategy 0)"));
        return field;
    }
    log(QStringLiteral("[AX-SAVE] AXIdentifier strategy missed — trying AXDescription 'Save As'"));
    if (auto field = findTextFieldByDescription(QStringLiteral("Save As"), panel)) {
        log(QStringLiteral("[AX-SAVE] Save As field found via AXDescription label (Strategy 1)"));
        return field;
    }
    log(QStringLiteral("[AX-SAVE] AXDescription strategy missed — using toolbar-pruning DFS (Strategy 2)"));
    return findTextFieldOutsideToolbar(panel);
}

std::optional<AXElement> SubtreeSearch::searchTracksScrollArea(const AXElement &element, int depth) const
{
    return findFirst(element, depth, kTracksScrollAreaDepthLimit, std::nullopt, {ax::role},
                     [&](const AXElement &, const AttributeValues &values) {
                         if (values.string(ax::role) != ax::scrollAreaRole) {
                             return Visit::Descend;
                         }
                         for (const AXElement &child : values.elementList(ax::children)) {
                             if (m_reader.stringAttribute(ax::description, child) == QStringLiteral("Tracks header")) {
                                 return Visit::Match;
                             }
                         }
                         return Visit::Descend;
                     });
}

std::optional<AXElement> SubtreeSearch::findWherePopup(const AXElement &element, int depth) const
{
    return findFirst(element, depth, kWherePopupDepthLimit, std::nullopt,
                     {ax::role, ax::identifier, ax::title, ax::description},
                     [](const AXElement &, const AttributeValues &values) {
                         if (values.string(ax::role) != ax::popUpButtonRole) {
                             return Visit::Descend;
                         }
                         return matchIf(
                             values.string(ax::identifier).contains(QStringLiteral("where popup"), Qt::CaseInsensitive)
                             || values.string(ax::title).contains(QStringLiteral("Where:"), Qt::CaseInsensitive)
                             || values.string(ax::description).contains(QStringLiteral("where"), Qt::CaseInsensitive));
                     });
}

std::optional<QString> SubtreeSearch::wherePopupValue(const AXElement &element) const
{
    const auto popup = findWherePopup(element);
    return popup ? m_reader.optionalString(ax::value, *popup) : std::nullopt;
}

} // namespace qv
