#include "pipeline/bouncedfileplacement.h"
#include "pipeline/outputfolderfault.h"
#include "platform/sim/simmacos.h"
#include "platform/virtualclock.h"
#include "support/filecontents.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool writeProcFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0) {
        ::close(fd);
    }
    return written;
}

// Mounts 256 KiB of memory at the folder where this process alone sees it:
// root in a mount namespace of its own, anyone else in a user namespace too.
bool mountTinyDisk(const QByteArray &folder)
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(::getuid());
        const std::string gid = std::to_string(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1")) {
            return false;
        }
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=256k") == 0;
}

// Whether a child of this process can mount such a disk.
bool tinyDisksMountHere(const QByteArray &folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(mountTinyDisk(folder) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// On a real full disk: the first problem found, or nothing.
std::string problemOnAFullDisk(const QString &big, const QString &output)
{
    qv::test::LogCapture log;
    // A stem Logic saved on another disk does not fit: the copy is removed, no
    // empty or partial file is left under the stem's name.
    const QString found = QDir(big).filePath(QStringLiteral("Drums.wav"));
    qv::test::writeFile(found, QByteArray(1 << 20, 'a'));
    const qv::BouncedFilePlacement placed =
        qv::placeBouncedFile(qv::FoundFile{found}, QStringLiteral("Drums"), QStringLiteral("Drums"), output);
    if (placed.finalPath != found || !placed.note || !placed.note->startsWith(QStringLiteral("Saved to ") + found)) {
        return "the stem was not left where it was saved, with its note";
    }
    if (!qv::test::fileNames(output).isEmpty()) {
        return "something is left in the output folder after the failed copy";
    }
    if (!log.messages().last().contains(QStringLiteral("No space left on device"))) {
        return "the log does not give the reason: " + log.messages().last().toStdString();
    }

    // A writer that fills the disk is told so, and the folder then reads as full.
    QFile filler(QDir(output).filePath(QStringLiteral("Keys.wav")));
    if (!filler.open(QIODevice::WriteOnly)) {
        return "the filler cannot be made";
    }
    const QByteArray chunk(64 << 10, 'k');
    while (filler.write(chunk) == chunk.size() && filler.flush()) {
    }
    if (filler.error() != QFileDevice::ResourceError && filler.error() != QFileDevice::WriteError) {
        return "a full disk is not reported as a write error";
    }
    filler.close();
    qv::VirtualClock clock;
    qv::SimMacOS mac(clock);
    if (qv::outputFolderFault(output, mac.systemInfo()) != qv::BounceError(qv::BounceError::Kind::outputFolderFull)) {
        return "the folder does not read as full";
    }

    // Renaming needs no room: the cut-short file goes aside even now.
    const auto aside = qv::setAsideIncomplete(filler.fileName(), QStringLiteral("Keys"));
    if (!std::holds_alternative<QString>(aside)
        || qv::test::fileNames(output) != QStringList{QStringLiteral("Keys (incomplete).wav")}) {
        return "the cut-short file did not go aside";
    }
    return {};
}

} // namespace

TEST(RealDiskFull, NothingIsLeftUnderAStemsNameAndTheFolderReadsAsFull)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir root;
    const QString big = root.filePath(QStringLiteral("Bounces"));
    const QString tiny = root.filePath(QStringLiteral("Tiny"));
    QDir().mkpath(big);
    QDir().mkpath(tiny);
    if (!tinyDisksMountHere(QFile::encodeName(tiny))) {
        GTEST_SKIP() << "no small disk can be mounted here";
    }
    EXPECT_EXIT(
        {
            if (!mountTinyDisk(QFile::encodeName(tiny))) {
                std::fputs("cannot mount the disk", stderr);
                ::_exit(2);
            }
            const QString output = QDir(tiny).filePath(QStringLiteral("Stems"));
            QDir().mkpath(output);
            const std::string problem = problemOnAFullDisk(big, output);
            std::fputs(problem.c_str(), stderr);
            ::_exit(problem.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
