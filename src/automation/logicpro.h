#pragma once

#include <QString>

namespace qv {

// Where Logic Pro is found and how it is told apart from other applications.
struct LogicPro {
    static inline const QString bundleIdentifier = QStringLiteral("com.apple.logic10");
    static inline const QString bundlePath = QStringLiteral("/Applications/Logic Pro.app");
    static inline const QString finderBundleIdentifier = QStringLiteral("com.apple.finder");
};

} // namespace qv
