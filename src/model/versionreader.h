#pragma once

#include "model/namepattern.h"
#include "model/tokencontext.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace qv {

// Reads back the version number a file-name template wrote into a name in a
// folder. The name is matched whole, as a batch saves it (the rendered name
// without an audio extension it ends in, " 2" to keep a batch's repeated
// names apart, " (incomplete)" on a cut-short file, the extension Logic
// wrote). Three readings are tried in turn, and the first that finds a
// version in the name counts:
// 1. the names the known groups write, rendered with this session's own
//    values and only the stem index, the date and the version left open, so
//    that a name the same project wrote reads exactly;
// 2. the same with any stem and any audio settings, for a group renamed since;
// 3. the free reading, where a token stands for any text it can put there.
// Where digits stand beside {Version}, a name may read two ways. Between the
// known groups the lower reading is the one written: with "{Stem}{Version}",
// "1000001" is the group "1000" at 1 or an unnamed group at 1000001, and the
// name of the batch's longest group reads only as its own. Where the text is
// not known, the higher counts: a skipped version is better than a repeated
// one.
class VersionReader {
public:
    // What a session knows of the names it writes.
    struct Known {
        // The values each group's names are rendered with: its stem name, the
        // artist, project, custom fields and audio settings; the stem index,
        // date and version do not count.
        QList<TokenContext> groups;
        // How a batch saves a rendered base name; as rendered when not given.
        std::function<QString(const QString &)> savedBaseName;
    };

    // Nothing when the template does not hold exactly one {Version}, or when
    // its names cannot show it.
    static std::optional<VersionReader> forTemplate(const QString &fileNameTemplate, const Known &known = {});

    // The version the template wrote into the name.
    std::optional<qint64> versionIn(const QString &entryName) const;

private:
    // A piece of a name a known group writes: its own text, or a value that
    // differs from one of its names to another.
    struct Part {
        enum class Kind { text, digits, version, sameVersion, stemIndex };
        Kind kind = Kind::text;
        QString text;
        qsizetype digits = 0;

        friend bool operator==(const Part &, const Part &) = default;
    };
    // A way the template writes a name where the text around the version is
    // not known: what comes before {Version} and what comes after it; every
    // place the version may stand is tried.
    struct Reading {
        NamePattern before;
        NamePattern after; // to the end of the name as a batch saves it

        friend bool operator==(const Reading &, const Reading &) = default;
    };

    VersionReader() = default;

    // Nothing when the rendering holds no version.
    static std::optional<QList<Part>> partsOf(const QString &rendering);
    // Whether the parts from index on match the rest of a name, which then
    // ends as a batch saves it; version holds the version read.
    static bool partsMatch(const QList<Part> &parts, qsizetype index, QStringView rest, QStringView &version);
    static std::optional<qint64> highestIn(const QString &name, const QList<Reading> &readings);

    // Matched by hand: a pattern compiles slower than the few names a group
    // wrote are read.
    QList<QList<Part>> m_groupNames;
    QList<Reading> m_anyStemNames;
    QList<Reading> m_freeNames;
};

} // namespace qv
