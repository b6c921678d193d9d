#pragma once

#include "platform/systeminfo.h"

namespace qv::test {

class FakeSystemInfo : public SystemInfo {
public:
    OperatingSystemVersion version{14, 5, 0};
    QString versionString = QStringLiteral("Version 14.5 (Build 23F79)");
    bool translated = false;
    // Free bytes on every volume; absent: unreadable.
    std::optional<qint64> capacity;

    OperatingSystemVersion operatingSystemVersion() const override { return version; }
    QString operatingSystemVersionString() const override { return versionString; }
    QString languageCode() const override { return QStringLiteral("en"); }
    std::optional<qint64> volumeAvailableCapacity(const QString &) const override { return capacity; }
    bool isTranslated() const override { return translated; }
};

} // namespace qv::test
