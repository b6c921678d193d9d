#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace qv {

// The failures an import reports. Nothing throws it; readers match on the kind.
class AppError {
public:
    enum class Kind {
        appleScriptFailed,
        insufficientDiskSpace,
        appUpdateRequired,
        logicNotRunning,
        noProjectOpen,
        accessibilityDenied,
        axWindowNotFound,
        outputFolderNotWritable,
        appleScriptProbeFailed,
        dialogTimeout,
    };

    // The script failure behind appleScriptFailed, kept as code and message so
    // the model does not depend on the script bridge.
    struct ScriptFailure {
        qint64 code = 0;
        QString message;
        friend bool operator==(const ScriptFailure &, const ScriptFailure &) = default;
    };
    struct DiskSpace {
        qint64 needed = 0;
        qint64 available = 0;
        friend bool operator==(const DiskSpace &, const DiskSpace &) = default;
    };

    // For the kinds without a payload.
    AppError(Kind kind);
    static AppError appleScriptFailed(qint64 code, QString message);
    static AppError insufficientDiskSpace(qint64 needed, qint64 available);
    static AppError appUpdateRequired(QString requiredVersion);

    Kind kind() const { return m_kind; }
    std::optional<ScriptFailure> scriptFailure() const;
    std::optional<DiskSpace> diskSpace() const;
    std::optional<QString> requiredVersion() const;

    friend bool operator==(const AppError &, const AppError &) = default;

private:
    using Payload = std::variant<std::monostate, ScriptFailure, DiskSpace, QString>;

    AppError(Kind kind, Payload payload);

    template <typename T>
    std::optional<T> payloadAs() const
    {
        if (const T *value = std::get_if<T>(&m_payload)) {
            return *value;
        }
        return std::nullopt;
    }

    Kind m_kind;
    Payload m_payload;
};

} // namespace qv
