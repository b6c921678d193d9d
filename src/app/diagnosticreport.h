#pragma once

#include <QString>

namespace qv {

class BundleInfo;
class Clock;
class SystemInfo;

// The plain-text diagnostic report: the system, Quaverlay, Logic Pro and the
// tail of the debug log. Reads only; safe on any thread whose ports allow it.
class DiagnosticReport {
public:
    struct Sources {
        const Clock &clock;
        const SystemInfo &system;
        const BundleInfo &bundle;
        // The debug log whose tail the report carries.
        QString logPath;
    };

    static constexpr int kLogLines = 500;

    explicit DiagnosticReport(Sources sources);

    // The report's lines joined by "\n", without a final newline.
    QString text() const;
    // Quaverlay's short version, "unknown" when the information list lacks it.
    QString appVersion() const;
    // Logic Pro's installed version, or the text saying it was not found.
    QString logicProVersion() const;
    QString operatingSystemVersion() const;
    // The last lines of the debug log, or the text saying it was not found.
    // A log ending in a newline has an empty last piece, which counts.
    QString logTail(int lines) const;

private:
    Sources m_sources;
};

} // namespace qv
