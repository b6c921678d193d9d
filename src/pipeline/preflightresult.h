#pragma once

#include "pipeline/matrixentry.h"
#include "pipeline/preflighterror.h"

#include <variant>

namespace qv {

// The outcome of a pre-flight run: the matrix entry the batch will run with,
// or the first failure.
class PreFlightResult {
public:
    static PreFlightResult success(MatrixEntry entry) { return PreFlightResult(std::move(entry)); }
    static PreFlightResult failure(PreFlightError error) { return PreFlightResult(std::move(error)); }

    bool isSuccess() const { return std::holds_alternative<MatrixEntry>(m_outcome); }
    // Null unless the run succeeded.
    const MatrixEntry *entry() const { return std::get_if<MatrixEntry>(&m_outcome); }
    // Null unless the run failed.
    const PreFlightError *error() const { return std::get_if<PreFlightError>(&m_outcome); }

    friend bool operator==(const PreFlightResult &, const PreFlightResult &) = default;

private:
    explicit PreFlightResult(std::variant<MatrixEntry, PreFlightError> outcome)
        : m_outcome(std::move(outcome))
    {
    }

    std::variant<MatrixEntry, PreFlightError> m_outcome;
};

} // namespace qv
