#include "app/diagnosticreport.h"
#include "app/diagnosticupload.h"
#include "app/reporterworld.h"
#include "platform/eventloopexecutor.h"
#include "platform/linux/curlhttpclient.h"
#include "platform/strandexecutor.h"
#include "support/filecontents.h"
#include "support/loopbackhttpserver.h"
#include "support/recordinghttpclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

#include <gmock/gmock.h>

namespace qv {
namespace {

using test::LoopbackHttpServer;

const QString kPrefix = QStringLiteral("[DiagnosticReporter] ");
const QString kObjectPath = QStringLiteral("2025-01/2025-01-15T10-20-30Z_unknown_00000000.txt");
const QByteArray kEdgeTarget = "/functions/v1/submit-diagnostic";
const QByteArray kStorageTarget = "/storage/v1/object/diagnostic-reports/" + kObjectPath.toUtf8();

// Where the backend's address and key come from.
enum class Backend { environment, userDefaults, none };
// What stands at the Desktop's place: a folder, nothing, a file (the write
// fails; tests run as root), or a folder with a folder in the report's place.
enum class Desktop { folder, missing, aFile, reportPathTaken };

struct UploadCase {
    const char *name;
    QList<LoopbackHttpServer::Answer> answers = {};
    QList<QByteArray> targets = {};
    UploadResult::Kind kind = UploadResult::Kind::uploaded;
    // For savedToDesktop the Desktop file's path is expected.
    QString text = {};
    // "<error>" stands for a transport error's text, which comes from the HTTP library.
    QStringList lines = {};
    Backend backend = Backend::environment;
    bool serverClosed = false;
    Desktop desktop = Desktop::folder;
};

LoopbackHttpServer::Answer answer(int status, const QByteArray &body = {})
{
    return {status, {}, body, false};
}

void PrintTo(const UploadCase &row, std::ostream *out)
{
    *out << row.name;
}

class DiagnosticUploadTest : public testing::TestWithParam<UploadCase> {
protected:
    void SetUp() override
    {
        QDir(desktop()).removeRecursively();
        QFile::remove(desktop());
        test::writeFile(world.logPath(), "12:00: [Bounce] started\n");
    }

    static QString desktop() { return QDir::home().filePath(QStringLiteral("Desktop")); }
    static QString desktopFile() { return desktop() + u'/' + kObjectPath.section(u'/', -1); }

    test::ReporterWorld world;
    LoopbackHttpServer server;
    CurlHttpClient http;
};

TEST_P(DiagnosticUploadTest, DeliversTheReportOrFallsBack)
{
    const UploadCase &row = GetParam();
    for (const LoopbackHttpServer::Answer &scripted : row.answers) {
        server.enqueue(scripted);
    }
    if (row.backend == Backend::environment) {
        world.environment = {{QStringLiteral("SUPABASE_URL"), server.origin()},
                             {QStringLiteral("SUPABASE_ANON_KEY"), QStringLiteral("environment-key")}};
        // The environment wins over the user defaults.
        world.defaults.setValue(DiagnosticReporter::baseUrlKey(), QStringLiteral("http://192.0.2.1"));
        world.defaults.setValue(DiagnosticReporter::anonKeyKey(), QStringLiteral("defaults-key"));
    } else if (row.backend == Backend::userDefaults) {
        world.environment = {{QStringLiteral("SUPABASE_URL"), QString()}};
        world.defaults.setValue(DiagnosticReporter::baseUrlKey(), server.origin());
        world.defaults.setValue(DiagnosticReporter::anonKeyKey(), QStringLiteral("defaults-key"));
    }
    if (row.serverClosed) {
        server.close();
    }
    switch (row.desktop) {
    case Desktop::folder:
        QDir().mkpath(desktop());
        break;
    case Desktop::missing:
        break;
    case Desktop::aFile:
        test::writeFile(desktop(), "not a folder");
        break;
    case Desktop::reportPathTaken:
        QDir().mkpath(desktopFile());
        break;
    }
    const QByteArray key = row.backend == Backend::userDefaults ? "defaults-key" : "environment-key";
    const QByteArray report = DiagnosticReport({world.clock, world.system, world.bundle, world.logPath()}).text().toUtf8();

    const auto reporter = world.reporter(http);
    std::optional<UploadResult> completed;
    reporter->submit(QStringLiteral("fingerprint-1"), [&](const UploadResult &result) { completed = result; });

    const UploadResult expected = row.kind == UploadResult::Kind::savedToDesktop ? UploadResult::savedToDesktop(desktopFile())
                                  : row.kind == UploadResult::Kind::uploaded     ? UploadResult::uploaded(row.text)
                                                                                 : UploadResult::failed(QString(row.text).replace(QStringLiteral("<desktop>"), desktop()));
    EXPECT_EQ(reporter->lastResult(), expected);
    EXPECT_EQ(completed, expected);

    const QList<LoopbackHttpServer::Request> requests = server.requests();
    QList<QByteArray> targets;
    for (const LoopbackHttpServer::Request &request : requests) {
        targets.append(request.target);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("Authorization"), "Bearer " + key);
        if (request.target == kEdgeTarget) {
            EXPECT_EQ(request.header("Content-Type"), "application/json");
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            EXPECT_EQ(body, QJsonObject({{QStringLiteral("report"), QString::fromUtf8(report)},
                                         {QStringLiteral("app_version"), QStringLiteral("1.4.0")},
                                         {QStringLiteral("logic_version"), QStringLiteral("11.1.2")},
                                         {QStringLiteral("macos_version"), QStringLiteral("Version 14.5 (Build 23F79)")},
                                         {QStringLiteral("machine_fingerprint"), QStringLiteral("fingerprint-1")}}));
        } else {
            EXPECT_EQ(request.header("Content-Type"), "text/plain");
            EXPECT_EQ(request.body, report);
        }
    }
    EXPECT_EQ(targets, row.targets);

    const QStringList printed = world.printedLines();
    ASSERT_EQ(printed.size(), row.lines.size()) << printed.join(u'\n').toStdString();
    for (qsizetype i = 0; i < printed.size(); ++i) {
        QStringList pieces = (kPrefix + row.lines[i]).split(QStringLiteral("<error>"));
        for (QString &piece : pieces) {
            piece = QRegularExpression::escape(piece);
        }
        const QString pattern = pieces.join(QStringLiteral(".+"));
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(printed[i]).hasMatch())
            << printed[i].toStdString();
    }
    EXPECT_EQ(test::readFile(desktopFile()), expected.kind() == UploadResult::Kind::savedToDesktop ? report : QByteArray());
    for (const QString &line : printed) {
        EXPECT_FALSE(line.contains(QString::fromUtf8(key))) << "the key is never printed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DiagnosticUploadTest,
    testing::Values(
        UploadCase{"EdgeNamesThePath", {answer(200, R"({"data":{"path":"2025-01/abc.txt"}})")}, {kEdgeTarget},
                   UploadResult::Kind::uploaded, QStringLiteral("2025-01/abc.txt"), {}},
        UploadCase{"EdgeEmptyObject", {answer(200, "{}")}, {kEdgeTarget}, UploadResult::Kind::uploaded,
                   QStringLiteral("uploaded"), {}},
        UploadCase{"EdgeNullData", {answer(200, R"({"data":null})")}, {kEdgeTarget}, UploadResult::Kind::uploaded,
                   QStringLiteral("uploaded"), {}},
        UploadCase{"EdgeBodyNotJson", {answer(200, "<html>ok</html>")}, {kEdgeTarget}, UploadResult::Kind::uploaded,
                   QStringLiteral("uploaded"), {}},
        // A name that shows nothing, or could disguise itself, is no name.
        UploadCase{"EdgeEmptyPath", {answer(200, R"({"data":{"path":""}})")}, {kEdgeTarget},
                   UploadResult::Kind::uploaded, QStringLiteral("uploaded"), {}},
        UploadCase{"EdgeBlankPath", {answer(200, R"({"data":{"path":" \t "}})")}, {kEdgeTarget},
                   UploadResult::Kind::uploaded, QStringLiteral("uploaded"), {}},
        UploadCase{"EdgeUnprintablePath", {answer(200, R"({"data":{"path":"\u0007\u200b"}})")}, {kEdgeTarget},
                   UploadResult::Kind::uploaded, QStringLiteral("uploaded"), {}},
        UploadCase{"EdgePathWithABidiOverride", {answer(200, R"({"data":{"path":"2025-01/a\u202etxt.exe"}})")},
                   {kEdgeTarget}, UploadResult::Kind::uploaded, QStringLiteral("uploaded"), {}},
        UploadCase{"EdgeCreatedStillFallsBackToStorage", {answer(201), answer(201)}, {kEdgeTarget, kStorageTarget},
                   UploadResult::Kind::uploaded, kObjectPath,
                   {QStringLiteral("submit-diagnostic: HTTP 201 — using fallback")}},
        UploadCase{"BothRefusedGoesToTheDesktop",
                   {answer(500), answer(403, "denied: no such bucket")},
                   {kEdgeTarget, kStorageTarget},
                   UploadResult::Kind::savedToDesktop,
                   {},
                   {QStringLiteral("submit-diagnostic: HTTP 500 — using fallback"),
                    QStringLiteral("fallback upload failed — HTTP 403: denied: no such bucket"),
                    QStringLiteral("fallback upload threw: bad server response")}},
        UploadCase{"StorageBodyNotUtf8",
                   {answer(500), answer(400, "\xff\xfe")},
                   {kEdgeTarget, kStorageTarget},
                   UploadResult::Kind::savedToDesktop,
                   {},
                   {QStringLiteral("submit-diagnostic: HTTP 500 — using fallback"),
                    QStringLiteral("fallback upload failed — HTTP 400: <non-UTF8 body>"),
                    QStringLiteral("fallback upload threw: bad server response")}},
        UploadCase{.name = "NoNetwork",
                   .kind = UploadResult::Kind::savedToDesktop,
                   .lines = {QStringLiteral("submit-diagnostic: <error> — using fallback"),
                             QStringLiteral("fallback upload threw: <error>")},
                   .serverClosed = true},
        // Tests run as root, so only a file in the Desktop's place stops the write.
        UploadCase{.name = "DesktopNotWritableReportsTheStorageError",
                   .answers = {answer(500), answer(403, "denied")},
                   .targets = {kEdgeTarget, kStorageTarget},
                   .kind = UploadResult::Kind::failed,
                   .text = QStringLiteral("bad server response"),
                   .lines = {QStringLiteral("submit-diagnostic: HTTP 500 — using fallback"),
                             QStringLiteral("fallback upload failed — HTTP 403: denied"),
                             QStringLiteral("fallback upload threw: bad server response")},
                   .desktop = Desktop::aFile},
        UploadCase{.name = "NothingConfigured",
                   .kind = UploadResult::Kind::savedToDesktop,
                   .lines = {QStringLiteral("submit-diagnostic: bad URL"), QStringLiteral("fallback upload threw: bad URL")},
                   .backend = Backend::none},
        // Nothing was sent, so the missing Desktop is what ended the send.
        UploadCase{.name = "NothingConfiguredAndNoDesktop",
                   .kind = UploadResult::Kind::failed,
                   .text = QStringLiteral("the Desktop folder <desktop> is missing"),
                   .lines = {QStringLiteral("submit-diagnostic: bad URL"), QStringLiteral("fallback upload threw: bad URL")},
                   .backend = Backend::none,
                   .desktop = Desktop::missing},
        UploadCase{.name = "NothingConfiguredAndTheDesktopNotWritable",
                   .kind = UploadResult::Kind::failed,
                   .text = QStringLiteral("the report could not be written to <desktop>"),
                   .lines = {QStringLiteral("submit-diagnostic: bad URL"), QStringLiteral("fallback upload threw: bad URL")},
                   .backend = Backend::none,
                   .desktop = Desktop::reportPathTaken},
        UploadCase{.name = "ConfiguredInTheUserDefaults",
                   .answers = {answer(200, R"({"data":{"path":"2025-01/d.txt"}})")},
                   .targets = {kEdgeTarget},
                   .kind = UploadResult::Kind::uploaded,
                   .text = QStringLiteral("2025-01/d.txt"),
                   .backend = Backend::userDefaults}),
    [](const testing::TestParamInfo<UploadCase> &info) { return std::string(info.param.name); });

TEST(DiagnosticReporterTest, TheBackendsNameShowsSomethingOnOneLineOrCountsAsAbsent)
{
    const struct {
        const char *name;
        QString path;
        bool kept;
    } cases[] = {
        {"a plain path", QStringLiteral("2025-01/abc.txt"), true},
        {"Hangul", QStringLiteral("보고서/2025.txt"), true},
        {"a braille dot", QStringLiteral("\u2801"), true},
        {"an emoji with its variation selector", QStringLiteral("\u2764\uFE0F"), true},
        {"a combining accent", QStringLiteral("re\u0301sume\u0301.txt"), true},
        {"a filler beside a name", QStringLiteral("abc\u3164.txt"), true},
        {"beyond the basic plane", QStringLiteral("\U0001F600.txt"), true},
        {"Hangul filler", QStringLiteral("\u3164"), false},
        {"Hangul choseong and jungseong fillers", QStringLiteral("\u115F\u1160"), false},
        {"halfwidth Hangul filler", QStringLiteral("\uFFA0"), false},
        {"braille blank", QStringLiteral("\u2800\u2800"), false},
        {"a variation selector", QStringLiteral("\uFE0F"), false},
        {"supplementary variation selectors", QStringLiteral("\U000E0100\U000E01EF"), false},
        {"combining grapheme joiner", QStringLiteral("\u034F"), false},
        {"Khmer inherent vowels", QStringLiteral("\u17B4\u17B5"), false},
        {"Mongolian free variation selector", QStringLiteral("\u180B"), false},
        {"blanks of every width", QStringLiteral("\u00A0\u2003\u3000\u205F"), false},
        {"fillers among blanks", QStringLiteral(" \u3164\u2800\uFE0F\u3000"), false},
        {"a line separator", QStringLiteral("2025-01/a\u2028b.txt"), false},
        {"a paragraph separator", QStringLiteral("2025-01/a\u2029b.txt"), false},
        {"a line separator alone", QStringLiteral("\u2028"), false},
        {"a next line", QStringLiteral("a\u0085b"), false},
        {"a line feed", QStringLiteral("a\nb"), false},
        {"a carriage return", QStringLiteral("a\rb"), false},
        {"a vertical tab", QStringLiteral("a\u000Bb"), false},
        {"a form feed", QStringLiteral("a\u000Cb"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingHttpClient http;
        const QJsonObject data{{QStringLiteral("path"), c.path}};
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson();
        http.setAnswer([body](const HttpRequest &) { return HttpResponse{200, {}, body, {}}; });
        VirtualClock clock;
        const DiagnosticUpload upload({http, clock, [](const QString &) {}},
                                      {QStringLiteral("http://backend.test"), QStringLiteral("key")});

        const UploadResult result = upload.deliver({}, "report");

        EXPECT_EQ(result, UploadResult::uploaded(c.kept ? c.path : QStringLiteral("uploaded")));
        EXPECT_EQ(http.requests().size(), 1);
    }
}

TEST(DiagnosticReporterTest, AddressesWithoutAWebSchemeOrHostAreBadUrls)
{
    for (const QString &base : {QStringLiteral("ftp://example.com"), QStringLiteral("file:///etc"),
                                QStringLiteral("example.com"), QStringLiteral("http://")}) {
        test::ReporterWorld world;
        world.environment = {{QStringLiteral("SUPABASE_URL"), base}};
        CurlHttpClient http;
        world.reporter(http)->submit(QStringLiteral("id"));
        EXPECT_EQ(world.printedLines().value(0), kPrefix + QStringLiteral("submit-diagnostic: bad URL")) << base.toStdString();
        EXPECT_EQ(world.printedLines().value(1), kPrefix + QStringLiteral("fallback upload threw: bad URL")) << base.toStdString();
    }
}

TEST(DiagnosticReporterTest, SendsOffTheGuiThreadAndSetsTheResultOnItBeforeTheCompletion)
{
    test::ReporterWorld world;
    LoopbackHttpServer server;
    server.enqueue(answer(200, R"({"data":{"path":"2025-01/t.txt"}})"));
    world.environment = {{QStringLiteral("SUPABASE_URL"), server.origin()}};
    CurlHttpClient http;
    StrandExecutor worker;
    QObject context;
    EventLoopExecutor gui(context);
    const auto reporter = world.reporter(http, worker, gui);
    QSignalSpy changed(reporter.get(), &DiagnosticReporter::lastResultChanged);

    bool onGuiThread = false;
    std::optional<UploadResult> seenByCompletion;
    std::optional<UploadResult> lastResultAtCompletion;
    reporter->submit(QStringLiteral("id"), [&](const UploadResult &result) {
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        seenByCompletion = result;
        lastResultAtCompletion = reporter->lastResult();
    });
    EXPECT_FALSE(reporter->lastResult()) << "submit returns before the request is answered";
    ASSERT_TRUE(changed.wait(5000));

    EXPECT_TRUE(onGuiThread);
    EXPECT_EQ(seenByCompletion, UploadResult::uploaded(QStringLiteral("2025-01/t.txt")));
    EXPECT_EQ(lastResultAtCompletion, seenByCompletion);
}

} // namespace
} // namespace qv
