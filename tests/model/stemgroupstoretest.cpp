#include "managerfixture.h"

#include "support/filecontents.h"
#include "support/testdata.h"
#include "support/utf8text.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using StemGroupStore = qv::test::ManagerTest;

class StemGroupStoreFixture : public qv::test::ManagerTest {
protected:
    void placeFixture(const char *name) const
    {
        ASSERT_TRUE(QFile::copy(qv::test::testDataPath(QStringLiteral("store/") + s(name)), storeFile()));
    }
    QStringList folderEntries() const
    {
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(StemGroupStore, NoFileLeavesTheListsEmptyAndWritesNothing)
{
    const QString folder = m_folder.filePath(QStringLiteral("Quaverlay"));
    qv::StemGroupManager manager{qv::StemGroupStore(folder)};
    manager.load();
    EXPECT_TRUE(manager.stemGroups().isEmpty());
    EXPECT_TRUE(manager.importedTracks().isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(StemGroupStore, LivesInApplicationSupport)
{
    EXPECT_EQ(qv::StemGroupStore().filePath(),
              qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quaverlay/stemgroups.json"));
    // With nowhere to store, nothing is read or written.
    qv::StemGroupStore nowhere{QString()};
    EXPECT_TRUE(nowhere.filePath().isEmpty());
    EXPECT_FALSE(nowhere.read());
}

using StemGroupStoreMerge = StemGroupStoreFixture;

TEST_F(StemGroupStoreMerge, GroupsOfOneNameAreMergedOnLoad)
{
    const QString decomposed = QStringLiteral("Cafe\u0301");
    const struct {
        const char *fixture;
        QStringList names;
        QList<qsizetype> trackCounts;
        // The last digits of each winner's id.
        QList<int> ids;
    } cases[] = {
        // A (2 names), B, A (3 names): the bigger A wins and takes the first place.
        {"merge.json", {s("A"), s("B")}, {3, 1}, {3, 2}},
        // Each holds tracks the other lacks: both stay, in file order.
        {"tie.json", {s("A"), s("A")}, {3, 3}, {1, 2}},
        // A group whose track names another of its name holds merges into the
        // largest such one (the first of equals); one that adds a track stays.
        {"nested.json", {s("New Group"), s("Vox"), s("New Group")}, {2, 1, 1}, {3, 2, 5}},
        {"empty-duplicates.json", {s("New Group"), s("Keys")}, {0, 0}, {1, 2}},
        // Case counts; canonically equivalent spellings are one name.
        {"case-and-canonical.json", {s("Drums"), s("drums"), decomposed}, {1, 1, 1}, {1, 2, 4}},
    };
    for (const auto &[fixture, names, trackCounts, ids] : cases) {
        SCOPED_TRACE(fixture);
        removeStore();
        resetManager();
        placeFixture(fixture);
        manager().load();
        EXPECT_EQ(groupNames(), names);
        EXPECT_TRUE(numbered());
        for (qsizetype i = 0; i < manager().stemGroups().size() && i < ids.size(); ++i) {
            EXPECT_EQ(manager().stemGroups()[i].trackNames.size(), trackCounts[i]);
            EXPECT_TRUE(manager().stemGroups()[i].id.toString().endsWith(QString::number(ids[i]) + QLatin1Char('}')));
        }
        EXPECT_EQ(storedGroupNames(), names);
        EXPECT_EQ(m_changes, 1);
    }
}

TEST_F(StemGroupStoreMerge, WinnerKeepsAllItsFields)
{
    placeFixture("merge.json");
    manager().load();
    EXPECT_EQ(group(s("A")).notes, s("winner"));
    EXPECT_EQ(group(s("A")).trackNames, QStringList({s("Kick"), s("Snare"), s("Hat")}));
    EXPECT_EQ(manager().importedTracks().size(), 3);
    EXPECT_TRUE(manager().undoStack().isEmpty());
}

TEST_F(StemGroupStoreMerge, UnknownKeysAreIgnoredAndDroppedByTheRewrite)
{
    placeFixture("extra-keys.json");
    manager().load();
    ASSERT_EQ(groupNames(), QStringList{s("A")});
    EXPECT_EQ(manager().stemGroups()[0].order, 0);
    EXPECT_EQ(manager().importedTracks().size(), 1);
    EXPECT_EQ(stored().keys(), QStringList({s("importedTracks"), s("stemGroups")}));
    EXPECT_FALSE(storedBytes().contains("colour"));
}

using StemGroupStoreUnreadable = StemGroupStoreFixture;

TEST_F(StemGroupStoreUnreadable, IsSetAsideBeforeTheNextSave)
{
    const struct {
        const char *fixture;
        QByteArray content;
    } cases[] = {
        {"no-tracks-key.json", {}},
        {"group-without-order.json", {}},
        {nullptr, "not json at all"},
        {nullptr, "[]"},
        {nullptr, ""},
    };
    for (const auto &[fixture, content] : cases) {
        SCOPED_TRACE(fixture ? fixture : content.constData());
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
        resetManager();
        if (fixture) {
            placeFixture(fixture);
        } else {
            qv::test::writeFile(storeFile(), content);
        }
        const QByteArray original = storedBytes();

        manager().load();
        EXPECT_TRUE(manager().stemGroups().isEmpty());
        EXPECT_TRUE(manager().importedTracks().isEmpty());
        EXPECT_EQ(storedBytes(), original);
        EXPECT_EQ(m_changes, 0);

        // The next save keeps the unreadable file under a dated name and then writes.
        m_clock.advance(std::chrono::hours(30));
        manager().setImportedTracks({track(s("Kick"), 1)});
        QFile aside(storeFile() + QStringLiteral(".unreadable-")
                    + m_clock.wallNow().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), original);
        EXPECT_EQ(stored().value(QStringLiteral("importedTracks")).toArray().size(), 1);

        // Only once: the file now reads.
        manager().createGroup(s("Drums"));
        EXPECT_EQ(folderEntries().size(), 2);
    }
}

TEST_F(StemGroupStoreUnreadable, PipeInPlaceOfTheFileDoesNotHang)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(storeFile()).constData(), 0600), 0);
    manager().load();
    EXPECT_TRUE(manager().stemGroups().isEmpty());
    manager().createGroup(s("Drums"));
    EXPECT_EQ(storedGroupNames(), QStringList{s("Drums")});
    EXPECT_TRUE(QFileInfo(storeFile() + QStringLiteral(".unreadable-20260314-100000")).exists());
}

TEST_F(StemGroupStoreUnreadable, FolderInPlaceOfTheFileIsSetAside)
{
    ASSERT_TRUE(QDir().mkpath(storeFile() + QStringLiteral("/kept")));
    manager().load();
    manager().createGroup(s("Drums"));
    EXPECT_EQ(storedGroupNames(), QStringList{s("Drums")});
    EXPECT_TRUE(QFileInfo(storeFile() + QStringLiteral(".unreadable-20260314-100000/kept")).isDir());
}

using StemGroupStoreWrite = StemGroupStoreFixture;

TEST_F(StemGroupStoreWrite, RoundTripKeepsTheListsAndTheNames)
{
    qv::StemGroup odd = groupWith(s("Vox \"Lead\" / Dbl \\ \u00E9 \U0001F3A4"), {s("Lead \"A\""), s("Gtr/DI")}, true);
    odd.notes = s("line\nbreak");
    odd.exportSettings = qv::ExportSettings();
    qv::ImportedTrack tracked = track(s("Lead \"A\""), 4, true);
    tracked.stackParent = s("Stack / 1");
    manager().setImportedTracks({tracked, track(s("Gtr/DI"), 5)});
    manager().replaceGroups({odd, groupWith(s("Empty"), {})});
    const QList<qv::StemGroup> groups = manager().stemGroups();
    const QList<qv::ImportedTrack> tracks = manager().importedTracks();

    resetManager();
    manager().load();
    EXPECT_EQ(manager().stemGroups(), groups);
    EXPECT_EQ(manager().importedTracks(), tracks);
}

TEST_F(StemGroupStoreWrite, CompactWithUpperCaseIdsAndBothKeys)
{
    manager().save();
    EXPECT_EQ(storedBytes(), QByteArray(R"({"importedTracks":[],"stemGroups":[]})"));
    const QUuid id = manager().createGroup(s("Drums"));
    const QByteArray bytes = storedBytes();
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains(id.toString(QUuid::WithoutBraces).toUpper().toUtf8()));
    const QJsonObject stored = this->stored().value(QStringLiteral("stemGroups")).toArray().first().toObject();
    EXPECT_EQ(stored.keys(), QStringList({s("id"), s("name"), s("order"), s("requiresRealTimeBounce"),
                                          s("trackNames")}));
}

TEST_F(StemGroupStoreWrite, FailedWriteLeavesTheOldFileIntact)
{
    manager().createGroup(s("Drums"));
    const QByteArray before = storedBytes();

    // Writes beyond the limit fail with EFBIG, even for root.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = static_cast<rlim_t>(before.size());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    manager().createGroup(s("Keys with a much longer name than the file can take"));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(folderEntries(), QStringList{s("stemgroups.json")});
    // Memory stays the truth, and the next save writes it.
    EXPECT_EQ(manager().stemGroups().size(), 2);
    manager().save();
    EXPECT_EQ(storedGroupNames().size(), 2);
}
