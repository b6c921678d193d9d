#pragma once

#include <QStringList>

namespace qv {

// File names around the save panel: the name as typed compared without
// blanks and audio extension, and the stem files already in a folder.
class StemFileNames {
public:
    // "wav", "aif", "aiff", "mp3", "m4a", "caf", in the order files are looked for.
    static const QStringList &audioExtensions();

    // The text without blanks and tabs at either end (line breaks stay).
    static QString trimmedBlanks(const QString &text);
    // The text without blanks and tabs at either end and without a known audio
    // extension (in any letter case).
    static QString normalizedBaseName(const QString &text);
    // folder/baseName.extension for each extension, in order, where such a file exists.
    static QStringList existingStemFiles(const QStringList &extensions, const QString &folderPath,
                                         const QString &baseName);
    // Whether the folder holds a stem of the file name under any audio
    // extension: Logic may save one with another than the one asked for.
    static bool stemFileExists(const QString &folderPath, const QString &fileName);
};

} // namespace qv
