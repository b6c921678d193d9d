#include "pipeline/bouncedfileplacement.h"

#include "automation/debuglog.h"
#include "automation/stemfilenames.h"
#include "pipeline/filemove.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace qv {

namespace {

// Names " (incomplete) 2" and on are tried when a cut-short file of the stem is already aside.
constexpr int kMaxIncompleteNumber = 999;
const QString kTakenReason = QStringLiteral(" because a file with that name is already in your output folder.");
const QString kNotMovedReason = QStringLiteral(" because the file could not be moved to your output folder.");

bool samePlace(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath())) {
        return true;
    }
    const QString canonical = first.canonicalFilePath();
    return !canonical.isEmpty() && canonical == second.canonicalFilePath();
}

// Something is at the path, a dangling link included.
bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString savedTo(const QString &path, const QString &reason)
{
    return QStringLiteral("Saved to ") + path + reason;
}

// Gives the found file its final name in its own folder.
BouncedFilePlacement renameInPlace(const QString &found, const QString &finalName, const QString &reason,
                                   const QString &failureLine)
{
    const QString renamed = QFileInfo(found).absoluteDir().filePath(finalName);
    if (const auto error = renameWithoutReplacing(found, renamed)) {
        const QString note = savedTo(found, reason);
        log(failureLine + error->description + QStringLiteral(") -- ") + note);
        return {found, note};
    }
    log(QStringLiteral("[Bounce] in-place rename OK to '") + renamed + QStringLiteral("'"));
    return {renamed, savedTo(renamed, reason)};
}

} // namespace

BouncedFilePlacement placeBouncedFile(const FoundFile &found, const QString &baseName,
                                      const QString &effectiveBaseName, const QString &outputFolder)
{
    const QFileInfo foundInfo(found.path);
    log(QStringLiteral("[Bounce] file stabilized: '") + foundInfo.fileName() + QStringLiteral("'"));
    const QString extension = foundInfo.suffix();
    // A base name that ends in an audio extension keeps only the one Logic wrote.
    const QString bare = StemFileNames::normalizedBaseName(baseName);
    const QString finalName = extension.isEmpty() ? baseName : bare + QLatin1Char('.') + extension;
    const QString destination = QDir(outputFolder).filePath(finalName);
    if (samePlace(found.path, destination)) {
        return BouncedFilePlacement{found.path, std::nullopt};
    }
    const bool savedUnderName = effectiveBaseName == baseName;

    if (taken(destination)) {
        if (savedUnderName) {
            const QString note = savedTo(found.path, kTakenReason);
            log(QStringLiteral("[Bounce] conflict -- ") + note);
            return BouncedFilePlacement{found.path, note};
        }
        return renameInPlace(found.path, finalName, kTakenReason,
                             QStringLiteral("[Bounce] conflict and in-place rename failed ("));
    }

    std::optional<FileMoveError> error = renameWithoutReplacing(found.path, destination);
    if (error && error->code == EXDEV) {
        error = copyWithoutReplacing(found.path, destination);
    }
    if (!error) {
        log(QStringLiteral("[Bounce] file moved OK to '") + destination + QStringLiteral("'"));
        return BouncedFilePlacement{destination, std::nullopt};
    }
    if (savedUnderName) {
        const QString note = savedTo(found.path, kNotMovedReason);
        log(QStringLiteral("[Bounce] WARNING: file move failed (") + error->description + QStringLiteral(") -- ")
            + note);
        return BouncedFilePlacement{found.path, note};
    }
    return renameInPlace(found.path, finalName, kNotMovedReason,
                         QStringLiteral("[Bounce] in-place rename also failed ("));
}

std::variant<QString, FileMoveError> setAsideIncomplete(const QString &path, const QString &baseName)
{
    const QFileInfo file(path);
    const QString extension = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString bare = StemFileNames::normalizedBaseName(baseName) + QStringLiteral(" (incomplete)");
    for (int number = 1;; ++number) {
        const QString name = number == 1 ? bare : bare + QStringLiteral(" %1").arg(number);
        const QString target = file.absoluteDir().filePath(name + extension);
        const std::optional<FileMoveError> error = renameWithoutReplacing(path, target);
        if (!error) {
            return target;
        }
        if (error->code != EEXIST || number == kMaxIncompleteNumber) {
            return *error;
        }
    }
}

} // namespace qv
