#pragma once

#include "model/tokencontext.h"

#include <QString>

namespace qv {

// Turns a file-name template such as "{Project}_{Stem}_{StemIndex}_{Date}_v{Version}"
// into the base name of one bounced stem, and finds the next free version
// number for a template in a folder. Stateless; safe on any thread.
class FileNameTokenEngine {
public:
    // "/", ":" and "\" become "-": a name cannot hold them.
    static QString withUnsafeCharactersReplaced(QString text);

    // The base name, never empty and free of "/", ":" and "\". Dates are local
    // time, Gregorian, with ASCII digits.
    static QString resolve(const QString &fileNameTemplate, const TokenContext &context);

    // One more than the largest version number the template wrote into the
    // names in the folder; 1 when there is none or the template does not hold
    // exactly one {Version}.
    static qint64 resolveVersion(const QString &folderPath, const QString &fileNameTemplate);
};

} // namespace qv
