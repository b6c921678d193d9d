#pragma once

#include <QString>

#include <optional>

namespace qv {

// Information-list values of Quaverlay's own bundle and of installed applications.
class BundleInfo {
public:
    virtual ~BundleInfo() = default;
    // A text value of Quaverlay's information list ("CFBundleShortVersionString",
    // "CFBundleVersion", "CFBundleName", "SentryEnvironment"); absent when the
    // key is missing or not a text.
    virtual std::optional<QString> mainBundleValue(const QString &key) const = 0;
    // "CFBundleShortVersionString" of the application bundle at the path; absent
    // when there is no bundle there or it has no such text.
    virtual std::optional<QString> shortVersionOfBundle(const QString &bundlePath) const = 0;
    // The folder of the application bundle this process runs from; absent when
    // it does not run from a bundle (as on Linux).
    virtual std::optional<QString> mainBundlePath() const = 0;
};

} // namespace qv
