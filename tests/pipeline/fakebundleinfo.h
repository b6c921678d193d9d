#pragma once

#include "platform/bundleinfo.h"

#include <QHash>

namespace qv::test {

class FakeBundleInfo : public BundleInfo {
public:
    QHash<QString, QString> values;
    QHash<QString, QString> installedVersions;
    std::optional<QString> bundlePath;

    std::optional<QString> mainBundleValue(const QString &key) const override
    {
        return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
    }
    std::optional<QString> shortVersionOfBundle(const QString &path) const override
    {
        return installedVersions.contains(path) ? std::optional<QString>(installedVersions.value(path)) : std::nullopt;
    }
    std::optional<QString> mainBundlePath() const override { return bundlePath; }
};

} // namespace qv::test
