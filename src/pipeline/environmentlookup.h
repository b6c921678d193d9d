#pragma once

#include <QString>

#include <functional>

namespace qv {

// Reads an environment variable: its value, or an empty text when it is unset.
// Injected so that tests need not change the process environment.
using EnvironmentLookup = std::function<QString(const QString &name)>;

EnvironmentLookup processEnvironment();

} // namespace qv
