#pragma once

#include <QString>

#include <optional>

namespace qv {

struct OperatingSystemVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    // "14.5.0": all three parts joined by dots.
    QString toString() const
    {
        return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    }
    friend bool operator==(const OperatingSystemVersion &, const OperatingSystemVersion &) = default;
};

// Facts about the machine: the (simulated) macOS version the compatibility
// matrix resolves against, the long OS string for reports, the locale's
// language, free space on a volume and whether the process runs translated.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual OperatingSystemVersion operatingSystemVersion() const = 0;
    // The long human-readable form, as "Version 14.5 (Build 23F79)".
    virtual QString operatingSystemVersionString() const = 0;
    // The current locale's language code ("de"), empty when the locale has none.
    virtual QString languageCode() const = 0;
    // Bytes available to the user on the volume holding the path; absent when unreadable.
    virtual std::optional<qint64> volumeAvailableCapacity(const QString &path) const = 0;
    // Whether this process runs translated from another processor architecture;
    // false also when that cannot be told.
    virtual bool isTranslated() const = 0;
};

} // namespace qv
