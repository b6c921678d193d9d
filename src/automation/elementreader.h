#pragma once

#include "automation/attributevalues.h"
#include "platform/accessibility.h"
#include "platform/axnames.h"

#include <optional>

namespace qv {

// Typed reads of accessibility attributes and small tests on elements. A read
// that fails, gives no value or gives another type counts as "no value": the
// empty string, no elements, absent. Nothing here waits, retries or (except
// the attribute log line) logs.
class ElementReader {
public:
    explicit ElementReader(Accessibility &accessibility);

    Accessibility &accessibility() const { return m_accessibility; }

    // Several attributes of the element in one request.
    AttributeValues attributes(const AXElement &element, const QStringList &names) const;
    // The attribute's text, or the empty string.
    QString stringAttribute(const QString &attribute, const AXElement &element) const;
    // The attribute's text when it is one, also when it is empty.
    std::optional<QString> optionalString(const QString &attribute, const AXElement &element) const;
    // The attribute's list of elements; absent when it cannot be read as one.
    std::optional<AXElementList> optionalElementList(const QString &attribute, const AXElement &element) const;
    // The attribute's list of elements, or none.
    AXElementList elementList(const QString &attribute, const AXElement &element) const;
    AXElementList children(const AXElement &element) const { return elementList(ax::children, element); }
    std::optional<qint64> integerAttribute(const QString &attribute, const AXElement &element) const;
    std::optional<bool> boolAttribute(const QString &attribute, const AXElement &element) const;

    // The window's title contains "- Tracks" (case-sensitive).
    bool isTracksWindow(const AXElement &window) const;
    // The first window whose title begins with the prefix; a missing title is empty.
    std::optional<AXElement> windowWithTitlePrefix(const AXElementList &windows, const QString &prefix) const;
    bool isSheet(const AXElement &element) const;
    bool isSheetOrPopover(const AXElement &element) const;
    // The direct children that are sheets, in order.
    AXElementList sheetChildren(const AXElement &element) const;
    // The elements of the list that are sheets, in order.
    AXElementList sheets(const AXElementList &elements) const;
    std::optional<AXElement> firstSheet(const AXElement &element) const;
    QString titleText(const AXElement &element) const;
    // The attribute's text when it is a non-empty text, else "<nil>".
    QString attributeTextOrNil(const QString &attribute, const AXElement &element) const;

    // One line on the application's focused element, for log lines:
    // "AXTextField desc=Path title=Go", "unavailable (AX error -25204)".
    QString focusedElementSummary(ProcessId pid) const;
    // Logs the identifier, description and placeholder of the save panel's name field.
    void logSaveAsFieldAttributes(const AXElement &field) const;

    static bool containsElement(const AXElementList &list, const AXElement &element);

private:
    Accessibility &m_accessibility;
};

} // namespace qv
