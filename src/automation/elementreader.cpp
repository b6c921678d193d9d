#include "automation/elementreader.h"

#include "automation/debuglog.h"
#include "platform/axnames.h"

#include <algorithm>

namespace qv {

ElementReader::ElementReader(Accessibility &accessibility)
    : m_accessibility(accessibility)
{
}

AttributeValues ElementReader::attributes(const AXElement &element, const QStringList &names) const
{
    return AttributeValues(names, m_accessibility.copyAttributes(element, names));
}

std::optional<QString> ElementReader::optionalString(const QString &attribute, const AXElement &element) const
{
    const AXResult<AXValue> read = m_accessibility.copyAttribute(element, attribute);
    const QString *text = read.ok() ? axValueAs<QString>(read.value) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

QString ElementReader::stringAttribute(const QString &attribute, const AXElement &element) const
{
    return optionalString(attribute, element).value_or(QString());
}

std::optional<AXElementList> ElementReader::optionalElementList(const QString &attribute,
                                                               const AXElement &element) const
{
    const AXResult<AXValue> read = m_accessibility.copyAttribute(element, attribute);
    const AXElementList *list = read.ok() ? axValueAs<AXElementList>(read.value) : nullptr;
    return list ? std::optional(*list) : std::nullopt;
}

AXElementList ElementReader::elementList(const QString &attribute, const AXElement &element) const
{
    return optionalElementList(attribute, element).value_or(AXElementList());
}

std::optional<qint64> ElementReader::integerAttribute(const QString &attribute, const AXElement &element) const
{
    const AXResult<AXValue> read = m_accessibility.copyAttribute(element, attribute);
    const qint64 *number = read.ok() ? axValueAs<qint64>(read.value) : nullptr;
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<bool> ElementReader::boolAttribute(const QString &attribute, const AXElement &element) const
{
    const AXResult<AXValue> read = m_accessibility.copyAttribute(element, attribute);
    const bool *flag = read.ok() ? axValueAs<bool>(read.value) : nullptr;
    return flag ? std::optional(*flag) : std::nullopt;
}

bool ElementReader::isTracksWindow(const AXElement &window) const
{
    return stringAttribute(ax::title, window).contains(QStringLiteral("- Tracks"));
}

std::optional<AXElement> ElementReader::windowWithTitlePrefix(const AXElementList &windows, const QString &prefix) const
{
    for (const AXElement &window : windows) {
        if (stringAttribute(ax::title, window).startsWith(prefix)) {
            return window;
        }
    }
    return std::nullopt;
}

bool ElementReader::isSheet(const AXElement &element) const
{
    return stringAttribute(ax::role, element) == ax::sheetRole;
}

bool ElementReader::isSheetOrPopover(const AXElement &element) const
{
    const QString role = stringAttribute(ax::role, element);
    return role == ax::sheetRole || role == ax::popoverRole;
}

AXElementList ElementReader::sheetChildren(const AXElement &element) const
{
    return sheets(children(element));
}

AXElementList ElementReader::sheets(const AXElementList &elements) const
{
    AXElementList found;
    for (const AXElement &element : elements) {
        if (isSheet(element)) {
            found.push_back(element);
        }
    }
    return found;
}

std::optional<AXElement> ElementReader::firstSheet(const AXElement &element) const
{
    for (const AXElement &child : children(element)) {
        if (isSheet(child)) {
            return child;
        }
    }
    return std::nullopt;
}

QString ElementReader::titleText(const AXElement &element) const
{
    return stringAttribute(ax::title, element);
}

QString ElementReader::attributeTextOrNil(const QString &attribute, const AXElement &element) const
{
    return attributes(element, {attribute}).textOrNil(attribute);
}

QString ElementReader::focusedElementSummary(ProcessId pid) const
{
    const AXElement application = m_accessibility.applicationElement(pid);
    const AXResult<AXValue> read = m_accessibility.copyAttribute(application, ax::focusedUIElement);
    if (!read.ok()) {
        return QStringLiteral("unavailable (AX error %1)").arg(axErrorCode(read.error));
    }
    const AXElement *focused = axValueAs<AXElement>(read.value);
    if (!focused) {
        return QStringLiteral("unavailable (unexpected type)");
    }
    const AttributeValues values = attributes(*focused, {ax::role, ax::description, ax::title});
    const QString role = values.string(ax::role);
    const QString description = values.string(ax::description);
    const QString title = values.string(ax::title);
    QStringList parts{role.isEmpty() ? QStringLiteral("?") : role};
    if (!description.isEmpty()) {
        parts.append(QStringLiteral("desc=") + description);
    }
    if (!title.isEmpty()) {
        parts.append(QStringLiteral("title=") + title);
    }
    return parts.join(QLatin1Char(' '));
}

void ElementReader::logSaveAsFieldAttributes(const AXElement &field) const
{
    const AttributeValues values = attributes(field, {ax::identifier, ax::description, ax::placeholderValue});
    log(QStringLiteral("[AX-SAVE] Save As field attrs — id=") + values.textOrNil(ax::identifier)
        + QStringLiteral(" desc=") + values.textOrNil(ax::description) + QStringLiteral(" placeholder=")
        + values.textOrNil(ax::placeholderValue));
}

bool ElementReader::containsElement(const AXElementList &list, const AXElement &element)
{
    return std::find(list.begin(), list.end(), element) != list.end();
}

} // namespace qv
