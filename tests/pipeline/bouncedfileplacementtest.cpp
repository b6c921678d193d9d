#include "pipeline/bouncedfileplacement.h"
#include "pipeline/filemove.h"
#include "support/filecontents.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using qv::BouncedFilePlacement;
using qv::FoundFile;

namespace {

const QString kTaken = QStringLiteral(" because a file with that name is already in your output folder.");
const QString kNotMoved = QStringLiteral(" because the file could not be moved to your output folder.");
const QString kTempName = QStringLiteral("Drums_qvTMP0a3fe1");

// An output folder and the folder Logic saved into, on real files.
class BouncedFilePlacementTest : public testing::Test {
protected:
    BouncedFilePlacementTest()
        : m_output(m_root.filePath(QStringLiteral("Stems")))
        , m_saved(m_root.filePath(QStringLiteral("Bounces")))
    {
        QDir().mkpath(m_output);
        QDir().mkpath(m_saved);
    }

    static QString write(const QString &path, const QByteArray &content)
    {
        qv::test::writeFile(path, content);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QStringList names(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static BouncedFilePlacement placement(const QString &path, const std::optional<QString> &note = std::nullopt)
    {
        return {path, note};
    }

    BouncedFilePlacement place(const QString &found, const QString &effective, const QString &output)
    {
        return qv::placeBouncedFile(FoundFile{found}, QStringLiteral("Drums"), effective, output);
    }

    QTemporaryDir m_root;
    qv::test::LogCapture m_log;
    QString m_output;
    QString m_saved;
};

TEST_F(BouncedFilePlacementTest, MovesIntoTheOutputFolderKeepingTheWrittenExtension)
{
    const QString found = write(m_saved + QStringLiteral("/Drums.aif"), "bounce");
    const QString destination = m_output + QStringLiteral("/Drums.aif");
    EXPECT_EQ(place(found, QStringLiteral("Drums"), m_output), placement(destination));
    EXPECT_EQ(read(destination), "bounce");
    EXPECT_EQ(names(m_saved), QStringList());
    EXPECT_EQ(m_log.messages(), QStringList({QStringLiteral("[Bounce] file stabilized: 'Drums.aif'"),
                                             QStringLiteral("[Bounce] file moved OK to '") + destination + "'"}));
}

TEST_F(BouncedFilePlacementTest, AFileAlreadyInPlaceStays)
{
    const QString found = write(m_output + QStringLiteral("/Drums.wav"), "bounce");
    EXPECT_EQ(place(found, QStringLiteral("Drums"), m_output + QStringLiteral("/")),
              placement(found));
    EXPECT_EQ(read(found), "bounce");

    // A rendered name that ends in the extension gets no second one.
    for (const QString &baseName : {QStringLiteral("Drums.wav"), QStringLiteral("Drums.WAV")}) {
        EXPECT_EQ(qv::placeBouncedFile(FoundFile{found}, baseName, baseName, m_output),
                  placement(found));
    }
    EXPECT_EQ(names(m_output), QStringList{"Drums.wav"});
}

TEST_F(BouncedFilePlacementTest, ConflictsNeverOverwriteTheFileInTheOutputFolder)
{
    const QString existing = write(m_output + QStringLiteral("/Drums.wav"), "older");

    // Saved elsewhere under the rendered name: it stays where it is.
    const QString elsewhere = write(m_saved + QStringLiteral("/Drums.wav"), "new");
    EXPECT_EQ(place(elsewhere, QStringLiteral("Drums"), m_output),
              placement(elsewhere, QStringLiteral("Saved to ") + elsewhere + kTaken));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[Bounce] conflict -- Saved to ") + elsewhere + kTaken));

    // Saved under the temporary name, and the final name is taken there too.
    const QString temporary = write(m_saved + "/" + kTempName + ".wav", "newer");
    EXPECT_EQ(place(temporary, kTempName, m_output),
              placement(temporary, QStringLiteral("Saved to ") + temporary + kTaken));
    EXPECT_TRUE(m_log.messages().last().startsWith(QStringLiteral("[Bounce] conflict and in-place rename failed (")));
    EXPECT_TRUE(m_log.messages().last().endsWith(QStringLiteral(") -- Saved to ") + temporary + kTaken));

    // Once the name is free where Logic saved, the file is renamed there.
    QFile::remove(elsewhere);
    EXPECT_EQ(place(temporary, kTempName, m_output),
              placement(elsewhere, QStringLiteral("Saved to ") + elsewhere + kTaken));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[Bounce] in-place rename OK to '") + elsewhere + "'"));

    EXPECT_EQ(read(existing), "older");
    EXPECT_EQ(read(elsewhere), "newer");
    EXPECT_EQ(names(m_saved), QStringList(QStringLiteral("Drums.wav")));
}

TEST_F(BouncedFilePlacementTest, AFailedMoveLeavesTheFileNamedWhereLogicSavedIt)
{
    // A folder below a plain file cannot be written to, not even by root.
    const QString blocked = write(m_root.filePath(QStringLiteral("plain")), "") + QStringLiteral("/Stems");

    const QString named = write(m_saved + QStringLiteral("/Drums.wav"), "one");
    EXPECT_EQ(place(named, QStringLiteral("Drums"), blocked),
              placement(named, QStringLiteral("Saved to ") + named + kNotMoved));
    EXPECT_TRUE(m_log.messages().last().startsWith(QStringLiteral("[Bounce] WARNING: file move failed (")));
    EXPECT_TRUE(m_log.messages().last().endsWith(QStringLiteral(") -- Saved to ") + named + kNotMoved));

    const QString temporary = write(m_saved + "/" + kTempName + ".wav", "two");
    EXPECT_EQ(place(temporary, kTempName, blocked),
              placement(temporary, QStringLiteral("Saved to ") + temporary + kNotMoved));
    EXPECT_TRUE(m_log.messages().last().startsWith(QStringLiteral("[Bounce] in-place rename also failed (")));

    QFile::rename(named, m_saved + QStringLiteral("/Other.wav"));
    EXPECT_EQ(place(temporary, kTempName, blocked),
              placement(named, QStringLiteral("Saved to ") + named + kNotMoved));
    EXPECT_TRUE(m_log.contains(QStringLiteral("[Bounce] in-place rename OK to '") + named + "'"));
    EXPECT_EQ(names(m_saved), QStringList({QStringLiteral("Drums.wav"), QStringLiteral("Other.wav")}));
    EXPECT_EQ(read(named), "two");
    EXPECT_EQ(read(m_saved + QStringLiteral("/Other.wav")), "one");
}

TEST_F(BouncedFilePlacementTest, AcrossFileSystemsTheFileIsCopiedWithItsTimeAndTheSourceRemoved)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/quaverlay-placement-XXXXXX"));
    struct stat here {};
    struct stat there {};
    if (!other.isValid() || ::stat(QFile::encodeName(m_output).constData(), &here) != 0
        || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system";
    }
    const QByteArray content(3 << 20, 'a');
    const QString growing = write(other.filePath(QStringLiteral("Drums.wav")), content);
    const QDateTime modified = QFileInfo(growing).lastModified();
    const QString destination = m_output + QStringLiteral("/Drums.wav");
    EXPECT_EQ(place(growing, QStringLiteral("Drums"), m_output), placement(destination));
    EXPECT_EQ(read(destination), content);
    EXPECT_EQ(QFileInfo(destination).lastModified(), modified);
    EXPECT_FALSE(QFile::exists(growing));
}

TEST_F(BouncedFilePlacementTest, ACutShortFileGoesAsideNumberedWhileEarlierOnesAreThere)
{
    for (const char *aside : {"Drums (incomplete).aif", "Drums (incomplete) 2.aif", "Drums (incomplete) 3.aif"}) {
        const QString partial = write(m_output + QStringLiteral("/Drums.aif"), aside);
        // The base name as rendered, with the format's extension, which Logic's own replaces.
        const auto result = qv::setAsideIncomplete(partial, QStringLiteral("Drums.wav"));
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), m_output + "/" + QString::fromUtf8(aside));
    }
    EXPECT_EQ(names(m_output), QStringList({"Drums (incomplete) 2.aif", "Drums (incomplete) 3.aif", "Drums (incomplete).aif"}));
    for (const QString &name : names(m_output)) {
        EXPECT_EQ(read(m_output + "/" + name), name.toUtf8()) << "each kept what it held";
    }

    const auto gone = qv::setAsideIncomplete(m_output + QStringLiteral("/Gone.wav"), QStringLiteral("Gone"));
    ASSERT_TRUE(std::holds_alternative<qv::FileMoveError>(gone));
    EXPECT_EQ(std::get<qv::FileMoveError>(gone).code, ENOENT);
}

TEST(FileMove, ACopyNeverReplacesAndRemovesWhatItCopiedWhenItFails)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.wav"));
    qv::test::writeFile(target, "kept");
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    QFile::copy(target, source);

    const auto refused = qv::copyWithoutReplacing(source, target);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, EEXIST);
    EXPECT_TRUE(QFile::exists(source));
    const auto renamed = qv::renameWithoutReplacing(source, target);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->code, EEXIST);
    EXPECT_EQ(qv::test::readFile(target), "kept");

    // Reading this process's memory from offset 0 fails after the target was made.
    const QString partial = dir.filePath(QStringLiteral("partial.wav"));
    const auto failed = qv::copyWithoutReplacing(QStringLiteral("/proc/self/mem"), partial);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(QFile::exists(partial));
}

TEST(FileMove, ASourceThatChangesWhileCopiedStaysAndTheCopyIsRemoved)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    const QString target = dir.filePath(QStringLiteral("target.wav"));
    const int fd = ::open(QFile::encodeName(source).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray bulk(64 << 20, 'a');
    ASSERT_EQ(::write(fd, bulk.constData(), bulk.size()), bulk.size());

    // A writer that goes on appending, as Logic does after a pause.
    std::atomic<bool> done = false;
    std::atomic<int> appended = 0;
    std::thread writer([&] {
        while (!done) {
            if (::write(fd, "b", 1) == 1) {
                ++appended;
            }
        }
    });
    while (appended == 0) {
        std::this_thread::yield();
    }
    const auto failed = qv::copyWithoutReplacing(source, target);
    done = true;
    writer.join();
    ::close(fd);

    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, ETXTBSY);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QFileInfo(source).size(), bulk.size() + appended);
}

} // namespace
