#include "app/diagnosticreport.h"
#include "app/reporterworld.h"
#include "support/filecontents.h"
#include "support/recordinghttpclient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace qv {
namespace {

class DiagnosticReportTest : public testing::Test {
protected:
    DiagnosticReport report() const { return DiagnosticReport({world.clock, world.system, world.bundle, world.logPath()}); }
    QStringList lines() const { return report().text().split(u'\n'); }

    test::ReporterWorld world;
};

TEST_F(DiagnosticReportTest, GoldenReport)
{
    test::writeFile(world.logPath(), "2025-01-15 10:00:00 +0000: [Bounce] started\n2025-01-15 10:00:01 +0000: [Bounce] done");
    const QStringList expected = {
        QStringLiteral("Quaverlay Diagnostic Report"),
        QStringLiteral("Generated: 2025-01-15T10:20:30Z"),
        QString(),
        QStringLiteral("=== System ==="),
        QStringLiteral("macOS:              Version 14.5 (Build 23F79)"),
        QStringLiteral("Hardware Arch:      x86_64"),
        QStringLiteral("Rosetta:            no"),
        QString(),
        QStringLiteral("=== Application ==="),
        QStringLiteral("Quaverlay Version:  1.4.0 (42)"),
        QString(),
        QStringLiteral("=== Logic Pro ==="),
        QStringLiteral("Logic Pro Version:  11.1.2"),
        QString(),
        QStringLiteral("=== Log (last 500 lines of %1) ===").arg(world.logPath()),
        QStringLiteral("2025-01-15 10:00:00 +0000: [Bounce] started"),
        QStringLiteral("2025-01-15 10:00:01 +0000: [Bounce] done"),
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_FALSE(report().text().endsWith(u'\n'));
}

TEST_F(DiagnosticReportTest, MissingValuesAndTranslation)
{
    world.system.translated = true;
    world.bundle.values.clear();
    world.bundle.installedVersions.clear();
    const QStringList text = lines();
    EXPECT_EQ(text[6], QStringLiteral("Rosetta:            yes"));
    EXPECT_EQ(text[9], QStringLiteral("Quaverlay Version:  unknown (unknown)"));
    EXPECT_EQ(text[12], QStringLiteral("Logic Pro Version:  Not found at /Applications/Logic Pro.app"));
    EXPECT_EQ(text[15], QStringLiteral("Log file not found at ") + world.logPath());
    EXPECT_EQ(text.size(), 16);
}

TEST_F(DiagnosticReportTest, LongLogKeepsTheLast500PiecesCountingTheEmptyOneAfterTheFinalNewline)
{
    QByteArray log;
    for (int i = 1; i <= 1200; ++i) {
        log += "line " + QByteArray::number(i) + '\n';
    }
    test::writeFile(world.logPath(), log);
    const QStringList tail = lines().mid(15);
    ASSERT_EQ(tail.size(), 500);
    EXPECT_EQ(tail.first(), QStringLiteral("line 702"));
    EXPECT_EQ(tail[498], QStringLiteral("line 1200"));
    EXPECT_EQ(tail.last(), QString());
}

TEST_F(DiagnosticReportTest, LogThatIsNoPlainReadableFileReadsAsNotFound)
{
    const QString elsewhere = world.folder.filePath(QStringLiteral("secret.txt"));
    test::writeFile(elsewhere, "not for upload\n");
    const struct {
        const char *name;
        std::function<void(const QString &path)> make;
    } cases[] = {
        {"missing", [](const QString &) {}},
        {"symbolic link", [&](const QString &path) { QFile::link(elsewhere, path); }},
        // Opening a FIFO for reading would wait for a writer forever.
        {"fifo", [](const QString &path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }},
        {"folder", [](const QString &path) { QDir().mkpath(path); }},
        {"not UTF-8", [](const QString &path) { test::writeFile(path, "ok\n\xc3\x28\n"); }},
    };
    for (const auto &row : cases) {
        QFile::remove(world.logPath());
        QDir(world.logPath()).removeRecursively();
        row.make(world.logPath());
        EXPECT_EQ(report().logTail(500), QStringLiteral("Log file not found at ") + world.logPath()) << row.name;
    }
}

TEST_F(DiagnosticReportTest, MissingLogicIsReportedAndSent)
{
    world.bundle.installedVersions.clear();
    test::RecordingHttpClient http;
    world.environment = {{QStringLiteral("SUPABASE_URL"), QStringLiteral("https://backend.example")}};
    world.reporter(http)->submit(QStringLiteral("id"));
    ASSERT_EQ(http.requests().size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(http.requests().first().body).object();
    EXPECT_EQ(body.value(QStringLiteral("logic_version")).toString(), QStringLiteral("Not found at /Applications/Logic Pro.app"));
    EXPECT_EQ(body.value(QStringLiteral("report")).toString().split(u'\n').value(12),
              QStringLiteral("Logic Pro Version:  Not found at /Applications/Logic Pro.app"));
    EXPECT_EQ(http.requests().first().timeout, std::chrono::seconds(30));
}

} // namespace
} // namespace qv
