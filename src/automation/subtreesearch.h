#pragma once

#include "automation/elementreader.h"
#include "platform/clock.h"

#include <functional>
#include <optional>

namespace qv {

// Depth-first, pre-order searches below one element: an element is examined
// before its children, and each child's whole subtree before the next child.
// The start element has depth 0. A depth-limited search examines depths below
// its limit only; a search with a deadline examines elements only while the
// clock is before it. Roles, titles and identifiers compare exactly.
class SubtreeSearch {
public:
    // Depths 0 to 7 for the text-field and deadline-bound button searches.
    static constexpr int kFieldDepthLimit = 8;
    static constexpr int kTracksScrollAreaDepthLimit = 10;
    static constexpr int kWherePopupDepthLimit = 7;

    SubtreeSearch(const ElementReader &reader, const Clock &clock);

    std::optional<AXElement> findButton(const QString &title, const AXElement &start) const;
    std::optional<AXElement> findButtonBeforeDeadline(const QString &title, const AXElement &start,
                                                      Clock::TimePoint deadline) const;
    // The non-empty titles of all buttons, in search order, repeats kept.
    QStringList buttonTitles(const AXElement &start) const;
    QStringList buttonTitlesBefore(const AXElement &start, Clock::TimePoint deadline) const;

    std::optional<AXElement> findTextField(const AXElement &start, Clock::TimePoint deadline) const;
    std::optional<AXElement> findTextFieldByIdentifier(const QString &identifier, const AXElement &start) const;
    // A text field whose description contains the text, ignoring case.
    std::optional<AXElement> findTextFieldByDescription(const QString &text, const AXElement &start) const;
    // The first text field not inside a toolbar: a toolbar ends its branch.
    std::optional<AXElement> findTextFieldOutsideToolbar(const AXElement &start) const;
    // The save panel's file-name field, by identifier, by description, or as
    // the first text field outside the toolbar; logs which way found it.
    std::optional<AXElement> findSaveAsField(const AXElement &panel) const;

    // The scroll area that holds the "Tracks header" group among its children.
    std::optional<AXElement> searchTracksScrollArea(const AXElement &element, int depth = 0) const;
    // The save panel's destination pop-up ("Where:").
    std::optional<AXElement> findWherePopup(const AXElement &element, int depth = 0) const;
    std::optional<QString> wherePopupValue(const AXElement &element) const;

    // What a search does with one element.
    enum class Visit { Match, Descend, SkipSubtree };
    static constexpr int kUnlimited = -1;

    // Given an element and the attributes the search asked for.
    using Visitor = std::function<Visit(const AXElement &, const AttributeValues &)>;

    // The first element the visitor matches, searching below depthLimit
    // (kUnlimited for no limit) and, when given, before the deadline. Each
    // element's attributes and its children come in one request.
    std::optional<AXElement> findFirst(const AXElement &element, int depth, int depthLimit,
                                       std::optional<Clock::TimePoint> deadline, const QStringList &attributes,
                                       const Visitor &visit) const;

private:
    void collectButtonTitles(const AXElement &element, std::optional<Clock::TimePoint> deadline,
                             QStringList &titles) const;
    static bool isButtonTitled(const AttributeValues &values, const QString &title);
    static bool isTextField(const AttributeValues &values);
    bool beforeDeadline(std::optional<Clock::TimePoint> deadline) const;

    const ElementReader &m_reader;
    const Clock &m_clock;
};

} // namespace qv
