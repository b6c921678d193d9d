#pragma once

#include <QString>

namespace qv {

// The application's own folder for its files: the user's data folder (the XDG
// data home on Linux) followed by "Quaverlay". Empty when the platform names no
// data folder, in which case nothing is stored.
QString applicationSupportPath();

} // namespace qv
