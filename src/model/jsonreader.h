#pragma once

#include "model/jsonvalues.h"

#include <type_traits>

namespace qv {

// Reads the fields of one JSON object strictly. A missing required key, a null
// in its place or a value of the wrong form makes the whole object unreadable;
// an optional key that is absent or null reads as nothing, and keys the type
// does not know are ignored. Fields are read in turn and result() says at the
// end whether all of them were good.
class JsonReader {
public:
    explicit JsonReader(const QJsonValue &value)
        : m_object(value.toObject())
        , m_ok(value.isObject())
    {
    }

    // read is one of the json::read functions (or T::fromJson).
    template <typename Read>
    auto field(const char *key, Read read) -> typename std::invoke_result_t<Read, const QJsonValue &>::value_type
    {
        auto value = read(m_object.value(QLatin1String(key)));
        if (!value) {
            m_ok = false;
            return {};
        }
        return std::move(*value);
    }

    template <typename Read>
    auto optionalField(const char *key, Read read) -> std::invoke_result_t<Read, const QJsonValue &>
    {
        const QJsonValue raw = m_object.value(QLatin1String(key));
        if (raw.isUndefined() || raw.isNull()) {
            return std::nullopt;
        }
        auto value = read(raw);
        if (!value) {
            m_ok = false;
        }
        return value;
    }

    template <typename T>
    std::optional<T> result(T value) const
    {
        if (!m_ok) {
            return std::nullopt;
        }
        return value;
    }

private:
    QJsonObject m_object;
    bool m_ok;
};

} // namespace qv
