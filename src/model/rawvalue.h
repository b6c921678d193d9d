#pragma once

#include <QStringView>

#include <array>
#include <optional>

namespace qv {

// The case of a string-valued enumeration whose raw value is exactly the given
// text (case-sensitive, untrimmed); nothing for any other text. Each enumeration
// supplies rawValue(E).
template <typename E, std::size_t N>
std::optional<E> caseWithRawValue(const std::array<E, N> &cases, QStringView raw)
{
    for (const E value : cases) {
        if (rawValue(value) == raw) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace qv
