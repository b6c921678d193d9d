#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace qv {

// Why the pre-flight checks refused a batch. It has no texts of its own: the
// screens give each kind its title and message.
class PreFlightError {
public:
    enum class Kind {
        insufficientDiskSpace,
        appUpdateRequired,
        logicNotRunning,
        noProjectOpen,
        accessibilityNotGranted,
        axWindowNotFound,
        outputFolderNotWritable,
        // Also stands for any failure the checks did not expect.
        appleScriptProbeFailed,
        systemEventsNotAuthorized,
        systemEventsAccessibilityNotGranted,
        dialogTimeout,
    };

    struct DiskSpace {
        qint64 needed = 0;
        qint64 available = 0;
        friend bool operator==(const DiskSpace &, const DiskSpace &) = default;
    };

    // For the kinds without a payload.
    PreFlightError(Kind kind);
    static PreFlightError insufficientDiskSpace(qint64 needed, qint64 available);
    static PreFlightError appUpdateRequired(QString requiredVersion);

    Kind kind() const { return m_kind; }
    std::optional<DiskSpace> diskSpace() const;
    std::optional<QString> requiredVersion() const;

    // The form log lines print: the case name with its payload, as
    // insufficientDiskSpace(needed: 10, available: 5).
    QString description() const;

    friend bool operator==(const PreFlightError &, const PreFlightError &) = default;

private:
    using Payload = std::variant<std::monostate, DiskSpace, QString>;

    PreFlightError(Kind kind, Payload payload);

    Kind m_kind;
    Payload m_payload;
};

} // namespace qv
