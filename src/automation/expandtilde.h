#pragma once

#include <QString>

namespace qv {

// Expands a leading tilde: "~" is the home folder, "~/x" lies in it, "~name/x"
// in that user's home folder; an unknown user and any other path stay as they
// are. Every use of the output folder goes through this one expansion, so the
// version lookup, the save panel and the placement agree on the folder.
QString expandTilde(const QString &path);

} // namespace qv
