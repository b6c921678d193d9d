#pragma once

#include "platform/accessibility.h"

#include <optional>

namespace qv {

// The answers of one request for several attributes of one element, read the
// way ElementReader reads one: an attribute that failed, has no value or has
// another type counts as "no value".
class AttributeValues {
public:
    AttributeValues(QStringList names, std::vector<AXResult<AXValue>> results);

    // The answer for the attribute (which must have been asked for).
    const AXResult<AXValue> &result(const QString &name) const;
    std::optional<QString> optionalString(const QString &name) const;
    // The text, or the empty string.
    QString string(const QString &name) const;
    // The text when it is not empty, else "<nil>".
    QString textOrNil(const QString &name) const;
    std::optional<AXElementList> optionalElementList(const QString &name) const;
    AXElementList elementList(const QString &name) const;
    std::optional<qint64> integer(const QString &name) const;
    std::optional<bool> boolean(const QString &name) const;

private:
    template <typename T>
    const T *as(const QString &name) const
    {
        const AXResult<AXValue> &answer = result(name);
        return answer.ok() ? axValueAs<T>(answer.value) : nullptr;
    }

    QStringList m_names;
    std::vector<AXResult<AXValue>> m_results;
};

} // namespace qv
