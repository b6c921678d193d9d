#include "model/bouncejobstatus.h"

#include "model/jsonreader.h"

#include <array>
#include <utility>

namespace qv {

namespace {

constexpr std::array<std::pair<BounceJobStatus::Kind, QStringView>, 7> kTags{{
    {BounceJobStatus::Kind::pending, u"pending"},
    {BounceJobStatus::Kind::soling, u"soling"},
    {BounceJobStatus::Kind::bouncing, u"bouncing"},
    {BounceJobStatus::Kind::completing, u"completing"},
    {BounceJobStatus::Kind::done, u"done"},
    {BounceJobStatus::Kind::skipped, u"skipped"},
    {BounceJobStatus::Kind::failed, u"failed"},
}};

QString tagOf(BounceJobStatus::Kind kind)
{
    for (const auto &[candidate, tag] : kTags) {
        if (candidate == kind) {
            return tag.toString();
        }
    }
    Q_UNREACHABLE();
}

std::optional<BounceJobStatus::Kind> kindWithTag(const QJsonValue &value)
{
    for (const auto &[kind, tag] : kTags) {
        if (value.isString() && value.toString() == tag) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace

BounceJobStatus::BounceJobStatus(Kind kind)
    : m_kind(kind)
{
}

BounceJobStatus::BounceJobStatus(Kind kind, QString errorCode)
    : m_kind(kind)
    , m_errorCode(std::move(errorCode))
{
}

bool BounceJobStatus::isUnderWay() const
{
    switch (m_kind) {
    case Kind::soling:
    case Kind::bouncing:
    case Kind::completing:
        return true;
    case Kind::pending:
    case Kind::done:
    case Kind::skipped:
    case Kind::failed:
        return false;
    }
    Q_UNREACHABLE();
}

QJsonObject BounceJobStatus::toJson() const
{
    QJsonObject object{{QStringLiteral("tag"), tagOf(m_kind)}};
    if (m_kind == Kind::failed) {
        object.insert(QStringLiteral("errorCode"), m_errorCode);
    }
    return object;
}

std::optional<BounceJobStatus> BounceJobStatus::fromJson(const QJsonValue &value)
{
    JsonReader reader(value);
    const Kind kind = reader.field("tag", kindWithTag);
    if (!reader.result(kind)) {
        return std::nullopt;
    }
    if (kind != Kind::failed) {
        return BounceJobStatus(kind);
    }
    return reader.result(failed(reader.field("errorCode", json::readString)));
}

} // namespace qv
