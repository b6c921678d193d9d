#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace qv {

// Reads back the version number a file-name template wrote into a name in a
// folder. The name is matched whole, as resolve writes it and as a batch
// saves it (a " 2" that keeps a batch's repeated names apart, the audio
// extension Logic wrote, " (incomplete)" on a cut-short file); the text a
// token stands for matches what that token can put there. Where the text
// around {Version} can also hold digits ("{Project}{Version}" with the
// project "2024"), the shortest version text that %03d can write is read.
class VersionReader {
public:
    // Nothing when the template does not hold exactly one {Version}.
    static std::optional<VersionReader> forTemplate(const QString &fileNameTemplate);

    // The largest version the template can have written into the name.
    std::optional<qint64> versionIn(const QString &entryName) const;

private:
    VersionReader(QRegularExpression before, QRegularExpression after);

    // What the template writes before {Version}, and after it to the end of the name.
    QRegularExpression m_before;
    QRegularExpression m_after;
};

} // namespace qv
