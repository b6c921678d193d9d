#pragma once

#include "pipeline/preflighterror.h"

#include <QString>

#include <optional>

namespace qv {

// Where one pre-flight check stands in the current run.
class CheckStatus {
public:
    enum class Kind { passed, failed, idle, running };

    // Not run (yet) in this run.
    CheckStatus() = default;
    // The detail is a short text describing what the check found.
    static CheckStatus passed(QString detail) { return {Kind::passed, std::move(detail), std::nullopt}; }
    static CheckStatus failed(PreFlightError error) { return {Kind::failed, {}, std::move(error)}; }
    static CheckStatus idle() { return {}; }
    static CheckStatus running() { return {Kind::running, {}, std::nullopt}; }

    Kind kind() const { return m_kind; }
    // Empty unless the check passed.
    const QString &detail() const { return m_detail; }
    // Absent unless the check failed.
    const std::optional<PreFlightError> &error() const { return m_error; }

    // The case with its payload: idle, running, passed("Granted"), failed(noProjectOpen).
    QString description() const;

    friend bool operator==(const CheckStatus &, const CheckStatus &) = default;

private:
    CheckStatus(Kind kind, QString detail, std::optional<PreFlightError> error)
        : m_kind(kind)
        , m_detail(std::move(detail))
        , m_error(std::move(error))
    {
    }

    Kind m_kind = Kind::idle;
    QString m_detail;
    std::optional<PreFlightError> m_error;
};

} // namespace qv
