#pragma once

#include <QString>

namespace qv {

// Expands a leading tilde: "~" is the home folder, "~/x" lies in it, "~name/x"
// in that user's home folder; an unknown user and any other path stay as they
// are. The output folder is expanded once, where it is chosen or read; the
// pipeline downstream takes the absolute path.
QString expandTilde(const QString &path);

} // namespace qv
