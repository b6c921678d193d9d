#pragma once

#include "platform/bundleinfo.h"

#include <QHash>

namespace qv::test {

class FakeBundleInfo : public BundleInfo {
public:
    QHash<QString, QString> values;

    std::optional<QString> mainBundleValue(const QString &key) const override
    {
        return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
    }
    std::optional<QString> shortVersionOfBundle(const QString &) const override { return std::nullopt; }
};

} // namespace qv::test
