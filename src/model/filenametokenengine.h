#pragma once

#include "model/tokencontext.h"
#include "model/versionreader.h"

#include <QMap>
#include <QString>

namespace qv {

// Turns a file-name template such as "{Project}_{Stem}_{StemIndex}_{Date}_v{Version}"
// into the base name of one bounced stem, and finds the next free version
// number for a template in a folder. Stateless; safe on any thread.
class FileNameTokenEngine {
public:
    // "/", ":" and "\" become "-": a name cannot hold them.
    static QString withUnsafeCharactersReplaced(QString text);

    // Texts written in place of standard tokens' values, keyed by the token
    // ("{Date}"): a name rendered with them shows where those values go.
    using StandIns = QMap<QString, QString>;

    // The base name, never empty and free of "/", ":" and "\". Dates are local
    // time, Gregorian, with ASCII digits.
    static QString resolve(const QString &fileNameTemplate, const TokenContext &context,
                           const StandIns &standIns = {});

    // What {Version} writes: at least three digits, zero-padded.
    static QString versionText(qint64 version);

    // One more than the largest version number the template wrote into the
    // names in the folder; 1 when there is none or the template does not hold
    // exactly one {Version}. A name the known groups wrote is read exactly.
    static qint64 resolveVersion(const QString &folderPath, const QString &fileNameTemplate,
                                 const VersionReader::Known &known = {});
};

} // namespace qv
