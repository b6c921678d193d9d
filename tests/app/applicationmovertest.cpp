#include "app/applicationmover.h"
#include "platform/linux/filesystembundlefiles.h"
#include "platform/sim/simmacos.h"
#include "platform/virtualclock.h"
#include "support/filecontents.h"
#include "support/recordingalertpresenter.h"
#include "support/recordingprocesslauncher.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <filesystem>

namespace qv {
namespace {

namespace fs = std::filesystem;

const QString kPathLine = QStringLiteral("[ApplicationMover] Bundle path at runtime: ");

fs::path toPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Each entry of a folder tree with its kind, mode and content or link target,
// so two trees compare equal only when links stayed links and modes stayed.
QStringList treeOf(const QString &folder)
{
    QStringList entries;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(toPath(folder))) {
        const fs::file_status status = fs::symlink_status(entry.path());
        const QString relative = QString::fromStdString(fs::relative(entry.path(), toPath(folder)).string());
        const QString mode = QString::number(static_cast<int>(status.permissions()), 8);
        if (fs::is_symlink(status)) {
            entries.append(relative + QStringLiteral(" link ") + QString::fromStdString(fs::read_symlink(entry.path()).string()));
        } else if (fs::is_directory(status)) {
            entries.append(relative + QStringLiteral(" folder ") + mode);
        } else {
            entries.append(relative + QStringLiteral(" file ") + mode + u' '
                           + QString::fromUtf8(test::readFile(QString::fromStdString(entry.path().string()))));
        }
    }
    entries.sort();
    return entries;
}

// Everything in the folder, hidden entries included.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Copies part of the tree and then fails, as a full disk would.
class FailingCopyBundleFiles : public FileSystemBundleFiles {
public:
    std::optional<QString> copyTree(const QString &, const QString &destination) override
    {
        test::writeFile(destination + QStringLiteral("/Contents/Info.plist"), "half");
        return QStringLiteral("No space left on device");
    }
};

class ApplicationMoverTest : public testing::Test {
protected:
    ApplicationMoverTest()
    {
        QDir().mkpath(applicationsFolder);
    }

    // A bundle with an executable, a plain file and a relative link, in the
    // folder under the test's root; Quaverlay runs from it.
    QString placeBundle(const QString &folder)
    {
        const QString bundle = root.filePath(folder) + QStringLiteral("/Quaverlay.app");
        test::writeFile(bundle + QStringLiteral("/Contents/MacOS/Quaverlay"), "program");
        test::writeFile(bundle + QStringLiteral("/Contents/Info.plist"), "information");
        QDir().mkpath(bundle + QStringLiteral("/Contents/Resources"));
        fs::permissions(toPath(bundle + QStringLiteral("/Contents/MacOS/Quaverlay")), fs::perms(0755));
        fs::permissions(toPath(bundle + QStringLiteral("/Contents/Info.plist")), fs::perms(0640));
        fs::permissions(toPath(bundle + QStringLiteral("/Contents/Resources")), fs::perms(0750));
        fs::create_symlink("../MacOS/Quaverlay", toPath(bundle + QStringLiteral("/Contents/Resources/launcher")));
        mac.configure([&](SimKnobs &knobs) { knobs.mainBundlePath = bundle; });
        return bundle;
    }

    QString destination() const { return applicationsFolder + QStringLiteral("/Quaverlay.app"); }

    ApplicationMover::Outcome move(BundleFiles &files)
    {
        ApplicationMover mover({mac.bundleInfo(), alerts, launcher, mac.workspace(), files, mac.diskImages(),
                                applicationsFolder, [this](const QString &line) { lines.append(line); }});
        return mover.moveToApplicationsIfNeeded();
    }
    ApplicationMover::Outcome move() { return move(bundleFiles); }

    QTemporaryDir root;
    QString applicationsFolder = root.filePath(QStringLiteral("Applications"));
    VirtualClock clock;
    SimMacOS mac{clock};
    test::RecordingAlertPresenter alerts;
    test::RecordingProcessLauncher launcher;
    FileSystemBundleFiles bundleFiles;
    QStringList lines;
};

struct StayingCase {
    const char *name;
    QString bundleFolder;
    // The Applications folder is a link to the bundle's own folder.
    bool applicationsIsBundleFolder = false;
};

class ApplicationMoverStaysTest : public ApplicationMoverTest, public testing::WithParamInterface<StayingCase> {};

TEST_P(ApplicationMoverStaysTest, NoOffer)
{
    const StayingCase &row = GetParam();
    if (row.applicationsIsBundleFolder) {
        applicationsFolder = root.filePath(QStringLiteral("Linked"));
        fs::create_symlink(toPath(root.filePath(row.bundleFolder)), toPath(applicationsFolder));
    }
    const QString bundle = placeBundle(row.bundleFolder);
    const QStringList before = treeOf(bundle);

    EXPECT_EQ(move(), ApplicationMover::Outcome::continueLaunch);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_EQ(lines, QStringList{kPathLine + bundle});
    EXPECT_TRUE(launcher.launches().isEmpty());
    EXPECT_EQ(treeOf(bundle), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationMoverStaysTest,
    testing::Values(StayingCase{"InApplications", QStringLiteral("Applications")},
                    StayingCase{"BelowApplications", QStringLiteral("Applications/Utilities")},
                    StayingCase{"DerivedData", QStringLiteral("Library/Developer/DerivedData/Build/Products/Debug")},
                    StayingCase{"Xcode", QStringLiteral("Xcode/Build")},
                    StayingCase{"ApplicationsLinksToTheBundleFolder", QStringLiteral("Downloads"), true}),
    [](const testing::TestParamInfo<StayingCase> &info) { return std::string(info.param.name); });

TEST_F(ApplicationMoverTest, NotRunningFromABundleDoesNothing)
{
    EXPECT_EQ(move(), ApplicationMover::Outcome::continueLaunch);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

TEST_F(ApplicationMoverTest, OffersTheMoveFromTheUsersOwnApplicationsFolderAndDeclining)
{
    const QString bundle = placeBundle(QStringLiteral("home/Applications"));
    const QStringList before = treeOf(bundle);
    // "Don't Move", then Esc.
    for (const QString &answer : {QStringLiteral("Don't Move"), QStringLiteral("no such button")}) {
        alerts.answerWith(answer);
        EXPECT_EQ(move(), ApplicationMover::Outcome::continueLaunch);
    }

    ASSERT_EQ(alerts.alerts().size(), 2);
    const Alert &offer = alerts.alerts().first();
    EXPECT_EQ(offer.style, Alert::Style::informational);
    EXPECT_EQ(offer.title, QStringLiteral("Move Quaverlay to Applications folder?"));
    EXPECT_EQ(offer.message, QStringLiteral("Quaverlay needs to run from your Applications folder so macOS can reliably "
                                            "grant Accessibility permission. You can move it automatically now."));
    ASSERT_EQ(offer.buttons.size(), 2);
    EXPECT_EQ(offer.buttons[0].title, QStringLiteral("Move to Applications"));
    EXPECT_EQ(offer.buttons[0].role, Alert::Button::Role::normal);
    EXPECT_EQ(offer.buttons[1].title, QStringLiteral("Don't Move"));
    EXPECT_TRUE(entriesOf(applicationsFolder).isEmpty());
    EXPECT_EQ(treeOf(bundle), before);
    EXPECT_TRUE(launcher.launches().isEmpty());
}

TEST_F(ApplicationMoverTest, NameComesFromTheInformationListOrIsQuaverlay)
{
    placeBundle(QStringLiteral("Downloads"));
    alerts.answerWith(QStringLiteral("Don't Move"));
    mac.configure([](SimKnobs &knobs) { knobs.mainBundle.remove(QStringLiteral("CFBundleName")); });
    move();
    alerts.answerWith(QStringLiteral("Don't Move"));
    mac.configure([](SimKnobs &knobs) { knobs.mainBundle[QStringLiteral("CFBundleName")] = QStringLiteral("Stems Beta"); });
    move();

    ASSERT_EQ(alerts.alerts().size(), 2);
    EXPECT_EQ(alerts.alerts()[0].title, QStringLiteral("Move Quaverlay to Applications folder?"));
    EXPECT_EQ(alerts.alerts()[1].title, QStringLiteral("Move Stems Beta to Applications folder?"));
    EXPECT_TRUE(alerts.alerts()[1].message.startsWith(QStringLiteral("Stems Beta needs to run")));
}

TEST_F(ApplicationMoverTest, MovesClearsQuarantineRevealsAndQuits)
{
    const QString bundle = placeBundle(QStringLiteral("Downloads"));
    test::writeFile(destination() + QStringLiteral("/Contents/Info.plist"), "older version");

    EXPECT_EQ(move(), ApplicationMover::Outcome::quit);

    EXPECT_EQ(treeOf(destination()), treeOf(bundle)) << "links and modes kept";
    EXPECT_EQ(entriesOf(applicationsFolder), QStringList{QStringLiteral("Quaverlay.app")}) << "nothing temporary left";
    ASSERT_EQ(launcher.launches().size(), 1) << "not on a disk image: no shell";
    EXPECT_EQ(launcher.launches()[0].program, QStringLiteral("/usr/bin/xattr"));
    EXPECT_EQ(launcher.launches()[0].arguments,
              (QStringList{QStringLiteral("-dr"), QStringLiteral("com.apple.quarantine"), destination()}));
    EXPECT_FALSE(launcher.launches()[0].detached);
    EXPECT_EQ(mac.workspace().revealedFiles(), QStringList{destination()});
    ASSERT_EQ(alerts.alerts().size(), 2);
    const Alert &ready = alerts.alerts()[1];
    EXPECT_EQ(ready.style, Alert::Style::informational);
    EXPECT_EQ(ready.title, QStringLiteral("Quaverlay is ready!"));
    EXPECT_EQ(ready.message, QStringLiteral("Quaverlay has been moved to your Applications folder. Click it there to launch."));
    ASSERT_EQ(ready.buttons.size(), 1);
    EXPECT_EQ(ready.buttons[0].title, QStringLiteral("OK"));
}

TEST_F(ApplicationMoverTest, FailedCopyKeepsTheOldCopyAndLeavesNothingBehind)
{
    placeBundle(QStringLiteral("Downloads"));
    test::writeFile(destination() + QStringLiteral("/Contents/Info.plist"), "older version");
    const QStringList before = treeOf(destination());
    FailingCopyBundleFiles failing;

    EXPECT_EQ(move(failing), ApplicationMover::Outcome::continueLaunch);

    ASSERT_EQ(alerts.alerts().size(), 2);
    const Alert &failure = alerts.alerts()[1];
    EXPECT_EQ(failure.style, Alert::Style::warning);
    EXPECT_EQ(failure.title, QStringLiteral("Couldn't move Quaverlay"));
    EXPECT_EQ(failure.message, QStringLiteral("Please drag Quaverlay into your Applications folder manually, then "
                                              "relaunch. (No space left on device)"));
    ASSERT_EQ(failure.buttons.size(), 1);
    EXPECT_EQ(failure.buttons[0].title, QStringLiteral("OK"));
    EXPECT_EQ(treeOf(destination()), before);
    EXPECT_EQ(entriesOf(applicationsFolder), QStringList{QStringLiteral("Quaverlay.app")});
    EXPECT_TRUE(launcher.launches().isEmpty());
    EXPECT_TRUE(mac.workspace().revealedFiles().isEmpty());
}

TEST_F(ApplicationMoverTest, DetachesOnlyTheDiskImageItCameFrom)
{
    const QString bundle = placeBundle(QStringLiteral("Volumes/Quaverlay 1.4"));
    const QString volume = QFileInfo(bundle).path();
    mac.configure([&](SimKnobs &knobs) { knobs.attachedDiskImages = {volume}; });
    launcher.failDetachedStarts(QStringLiteral("execve failed"));

    EXPECT_EQ(move(), ApplicationMover::Outcome::quit);

    ASSERT_EQ(launcher.launches().size(), 2);
    const test::RecordingProcessLauncher::Launch &detach = launcher.launches()[1];
    EXPECT_TRUE(detach.detached);
    EXPECT_EQ(detach.program, QStringLiteral("/bin/sh"));
    ASSERT_EQ(detach.arguments.size(), 4);
    EXPECT_EQ(detach.arguments[0], QStringLiteral("-c"));
    EXPECT_FALSE(detach.arguments[1].contains(volume)) << "the folder is never part of the script";
    EXPECT_EQ(detach.arguments[2], QStringLiteral("quaverlay-detach"));
    EXPECT_EQ(detach.arguments[3], volume);
    EXPECT_EQ(lines, (QStringList{kPathLine + bundle,
                                  QStringLiteral("[ApplicationMover] Failed to spawn detach process: execve failed")}));
}

// The detach script, run for real by /bin/sh with stand-ins for sleep,
// hdiutil and logger that record what they were given.
TEST_F(ApplicationMoverTest, DetachScriptPassesTheFolderUninterpretedAndLogsHdiutilsOwnStatus)
{
    const QString volume = root.filePath(QStringLiteral("a \"$(touch x)\" `id` $HOME"));
    placeBundle(QFileInfo(volume).fileName());
    mac.configure([&](SimKnobs &knobs) { knobs.attachedDiskImages = {volume}; });
    ASSERT_EQ(move(), ApplicationMover::Outcome::quit);
    const QStringList arguments = launcher.launches().last().arguments;

    const QString stubs = root.filePath(QStringLiteral("stubs"));
    const auto stub = [&](const QString &name, const QByteArray &body) {
        test::writeFile(stubs + u'/' + name, "#!/bin/sh\n" + body);
        fs::permissions(toPath(stubs + u'/' + name), fs::perms(0755));
    };
    stub(QStringLiteral("sleep"), "printf '%s\\n' \"$*\" >> \"$RECORD/sleep\"\n");
    stub(QStringLiteral("hdiutil"), "printf '%s\\0' \"$@\" > \"$RECORD/hdiutil\"\necho \"volume busy\"\nexit \"$HDIUTIL_STATUS\"\n");
    stub(QStringLiteral("logger"),
         "if [ \"$#\" -gt 2 ]; then printf '%s|%s\\n' \"$2\" \"$3\" >> \"$RECORD/logger\"\n"
         "else while IFS= read -r line; do printf '%s|%s\\n' \"$2\" \"$line\" >> \"$RECORD/logger\"; done; fi\n");

    for (const auto &[status, verdict] : {std::pair{1, "failed"}, std::pair{0, "succeeded"}}) {
        QTemporaryDir record;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), stubs + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("RECORD"), record.path());
        environment.insert(QStringLiteral("HDIUTIL_STATUS"), QString::number(status));
        QProcess shell;
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(record.path());
        shell.start(QStringLiteral("/bin/sh"), arguments);
        ASSERT_TRUE(shell.waitForFinished(10000));

        EXPECT_EQ(test::readFile(record.filePath(QStringLiteral("sleep"))), "2\n");
        EXPECT_EQ(test::readFile(record.filePath(QStringLiteral("hdiutil"))),
                  "detach\0-force\0"_qba + QFile::encodeName(volume) + '\0');
        EXPECT_EQ(QString::fromUtf8(test::readFile(record.filePath(QStringLiteral("logger")))),
                  QStringLiteral("Quaverlay-dmg|hdiutil detach starting: %1\n"
                                 "Quaverlay-dmg|volume busy\n"
                                 "Quaverlay-dmg|hdiutil detach %2\n")
                      .arg(volume, QLatin1String(verdict)));
        EXPECT_FALSE(QFile::exists(record.filePath(QStringLiteral("x")))) << "nothing in the folder name ran";
        EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("x"))));
    }
}

} // namespace
} // namespace qv
