#include "automation/attributevalues.h"

namespace qv {

AttributeValues::AttributeValues(QStringList names, std::vector<AXResult<AXValue>> results)
    : m_names(std::move(names))
    , m_results(std::move(results))
{
    Q_ASSERT(std::size_t(m_names.size()) == m_results.size());
}

const AXResult<AXValue> &AttributeValues::result(const QString &name) const
{
    const qsizetype index = m_names.indexOf(name);
    Q_ASSERT(index >= 0);
    return m_results[std::size_t(index)];
}

std::optional<QString> AttributeValues::optionalString(const QString &name) const
{
    const QString *text = as<QString>(name);
    return text ? std::optional(*text) : std::nullopt;
}

QString AttributeValues::string(const QString &name) const
{
    return optionalString(name).value_or(QString());
}

QString AttributeValues::textOrNil(const QString &name) const
{
    const QString text = string(name);
    return text.isEmpty() ? QStringLiteral("<nil>") : text;
}

std::optional<AXElementList> AttributeValues::optionalElementList(const QString &name) const
{
    const AXElementList *list = as<AXElementList>(name);
    return list ? std::optional(*list) : std::nullopt;
}

AXElementList AttributeValues::elementList(const QString &name) const
{
    return optionalElementList(name).value_or(AXElementList());
}

std::optional<qint64> AttributeValues::integer(const QString &name) const
{
    const qint64 *number = as<qint64>(name);
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<bool> AttributeValues::boolean(const QString &name) const
{
    const bool *flag = as<bool>(name);
    return flag ? std::optional(*flag) : std::nullopt;
}

} // namespace qv
