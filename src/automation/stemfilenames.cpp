#include "automation/stemfilenames.h"

#include <QDir>
#include <QFileInfo>

namespace qv {

namespace {

// Blanks of every kind and tabs, but not line breaks.
bool isBlank(QChar character)
{
    return character == QLatin1Char('\t') || character.category() == QChar::Separator_Space;
}

} // namespace

QString StemFileNames::trimmedBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

const QStringList &StemFileNames::audioExtensions()
{
    static const QStringList extensions{QStringLiteral("wav"), QStringLiteral("aif"), QStringLiteral("aiff"),
                                        QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("caf")};
    return extensions;
}

QString StemFileNames::normalizedBaseName(const QString &text)
{
    const QString trimmed = trimmedBlanks(text);
    const QString lastComponent = trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = lastComponent.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) {
        return trimmed;
    }
    const QString extension = lastComponent.mid(dot + 1);
    if (!audioExtensions().contains(extension.toLower())) {
        return trimmed;
    }
    return trimmed.left(trimmed.size() - extension.size() - 1);
}

QStringList StemFileNames::existingStemFiles(const QStringList &extensions, const QString &folderPath,
                                             const QString &baseName)
{
    QStringList found;
    const QDir folder(folderPath);
    for (const QString &extension : extensions) {
        const QString path = folder.filePath(baseName + QLatin1Char('.') + extension);
        if (QFileInfo::exists(path)) {
            found.append(path);
        }
    }
    return found;
}

bool StemFileNames::stemFileExists(const QString &folderPath, const QString &fileName)
{
    return !existingStemFiles(audioExtensions(), folderPath, normalizedBaseName(fileName)).isEmpty();
}

} // namespace qv
