#include "matrixjson.h"

#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "automation/logicversiondetector.h"
#include "pipeline/appstatesnapshot.h"
#include "pipeline/compatibilitymatrix.h"
#include "pipeline/compatibilityservice.h"
#include "pipeline/preflightchecker.h"
#include "platform/httpclient.h"
#include "platform/inlineexecutor.h"
#include "platform/strandexecutor.h"
#include "support/filecontents.h"
#include "support/holdingexecutor.h"
#include "support/logcapture.h"
#include "support/simworld.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

using qv::CheckStatus;
using qv::PreFlightCheck;
using qv::PreFlightChecker;
using qv::PreFlightError;
using qv::PreFlightResult;
using qv::ScriptRun;
using PreFlightKind = qv::PreFlightError::Kind;

namespace qv {

inline void PrintTo(const CheckStatus &status, std::ostream *out)
{
    *out << status.description().toStdString();
}

inline void PrintTo(const PreFlightError &error, std::ostream *out)
{
    *out << error.description().toStdString();
}

} // namespace qv

namespace {

const QString kProjectNameScript = QStringLiteral("tell application \"Logic Pro\"\n"
                                                  "    if (count of documents) > 0 then\n"
                                                  "        return name of document 1\n"
                                                  "    else\n"
                                                  "        return \"\"\n"
                                                  "    end if\n"
                                                  "end tell");
const QString kLogicProbe = QStringLiteral("tell application \"Logic Pro\"\n    return name\nend tell");
const QString kSystemEventsProbe = QStringLiteral("tell application \"System Events\"\n    return name of first process\nend tell");
const QString kGuiScriptingProbe = QStringLiteral("tell application \"System Events\"\n"
                                                  "    tell process \"Logic Pro\"\n"
                                                  "        return name of first menu bar item of menu bar 1\n"
                                                  "    end tell\n"
                                                  "end tell");
constexpr qint64 kPlentyOfRoom = 500'000'000'000;
// 24 bit, 48 kHz, one group: ceil(3 × 48000 × 1200) × 1.1.
constexpr qint64 kNeededForOneGroup = 190'080'000;

const char *const kCheckNames[] = {"logicRunning",      "projectOpen",      "accessibilityGranted",
                                   "axWindowFound",     "outputFolderReady", "appleScriptProbe"};

QString checkName(PreFlightCheck check)
{
    return QString::fromLatin1(kCheckNames[int(check)]);
}

// Answers chosen scripts with queued outcomes, once each, and passes every
// other script on to the simulated macOS.
class ScriptedAnswers : public qv::ScriptRunner {
public:
    explicit ScriptedAnswers(qv::ScriptRunner &next)
        : m_next(next)
    {
    }

    void answer(const QString &source, std::initializer_list<ScriptRun> outcomes)
    {
        for (const ScriptRun &outcome : outcomes) {
            m_answers[source].push_back(outcome);
        }
    }

    ScriptRun run(const QString &source) override
    {
        sent.append(source);
        threads.insert(std::this_thread::get_id());
        auto found = m_answers.find(source);
        if (found == m_answers.end() || found->empty()) {
            return m_next.run(source);
        }
        const ScriptRun outcome = found->front();
        found->pop_front();
        return outcome;
    }

    QStringList sent;
    std::set<std::thread::id> threads;

private:
    qv::ScriptRunner &m_next;
    QHash<QString, std::deque<ScriptRun>> m_answers;
};

// The backend's matrix download: serves the document it is given, or refuses.
class MatrixBackend : public qv::HttpClient {
public:
    qv::HttpResponse send(const qv::HttpRequest &) override
    {
        ++requests;
        if (document.isEmpty()) {
            return {0, {}, {}, QStringLiteral("Connection refused")};
        }
        return {200, {}, document, {}};
    }

    QByteArray document;
    int requests = 0;
};

// A matrix whose one entry fits the demo project's Logic 11.1.2 on macOS 14.5.
QByteArray matrix(const QString &generated, const QString &entryId, const QString &appMinVersion)
{
    QJsonValue document = qv::test::editedJson(qv::test::completeMatrix(), QStringLiteral("generated"), generated);
    document = qv::test::editedJson(document, QStringLiteral("entries.0.id"), entryId);
    document = qv::test::editedJson(document, QStringLiteral("entries.0.appMinVersion"), appMinVersion);
    return qv::test::toBytes(document);
}

// What the observable fields go through in a run on the demo project that passes.
QStringList passingTrace()
{
    return {
        QStringLiteral("isRunning=true"),
        QStringLiteral("logicRunning=running"),
        QStringLiteral("logicRunning=passed(\"Logic Pro\")"),
        QStringLiteral("projectOpen=running"),
        QStringLiteral("detectedProjectName=Midnight Drive"),
        QStringLiteral("projectOpen=passed(\"Midnight Drive\")"),
        QStringLiteral("accessibilityGranted=running"),
        QStringLiteral("accessibilityGranted=passed(\"Granted\")"),
        QStringLiteral("axWindowFound=running"),
        QStringLiteral("axWindowFound=passed(\"Window accessible\")"),
        QStringLiteral("outputFolderReady=running"),
        QStringLiteral("outputFolderReady=passed(\"500 GB free\")"),
        QStringLiteral("appleScriptProbe=running"),
        QStringLiteral("appleScriptProbe=passed(\"Logic communication verified\")"),
        QStringLiteral("lastResult=logic-11"),
        QStringLiteral("isRunning=false"),
    };
}

// The GUI thread of a test: posted tasks wait until the test thread runs them.
class TestGuiExecutor : public qv::Executor {
public:
    void post(std::function<void()> task) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_posted.notify_one();
    }
    bool runsOnCurrentThread() const override { return std::this_thread::get_id() == m_thread; }

    // Runs the tasks as they come until the condition holds; false when none
    // came for a few seconds.
    bool runUntil(const std::function<bool()> &done)
    {
        while (!done()) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_mutex);
                if (!m_posted.wait_for(lock, std::chrono::seconds(5), [this] { return !m_tasks.empty(); })) {
                    return false;
                }
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
        return true;
    }

private:
    const std::thread::id m_thread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_tasks;
};

class PreFlightCheckerTest : public ::testing::Test {
public:
    struct Services {
        qv::Executor &worker;
        qv::Executor &automation;
        qv::Executor &gui;
        qv::Executor &scriptQueue;
    };

    PreFlightCheckerTest()
    {
        world.mac.configure([this](qv::SimKnobs &knobs) {
            knobs.volumeCapacity = [this](const QString &path) {
                capacityAskedFor.append(path);
                return capacity;
            };
        });
        session.outputFolder = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Stems")));
    }

    // The checker is made on first use, so each test can set the session up first.
    PreFlightChecker &checker()
    {
        if (!m_checker) {
            makeChecker(inlineServices());
        }
        return *m_checker;
    }

    Services inlineServices() { return {m_inline, m_inline, m_inline, m_inline}; }

    // A new compatibility service (from the bundled matrix and any cache) and checker.
    void makeChecker(Services services)
    {
        const QString bundled = dir.filePath(QStringLiteral("bundled.json"));
        qv::test::writeFile(bundled, bundledMatrix);
        m_compatibility = std::make_unique<qv::CompatibilityService>(
            backend, world.mac.systemInfo(), [this] { return detector.logicVersion(); },
            [](const QString &name) { return name == QStringLiteral("SUPABASE_URL") ? QStringLiteral("http://matrix.test") : QString(); },
            qv::CompatibilityService::Sources{dir.filePath(QStringLiteral("cache/compat-matrix.json")), bundled});
        m_bridge = std::make_unique<qv::AppleScriptBridge>(scripts, services.scriptQueue, world.mac.workspace(), world.clock);
        m_checker = std::make_unique<PreFlightChecker>(
            PreFlightChecker::Dependencies{*m_bridge, detector, *m_compatibility, controller, world.mac.systemInfo(),
                                           world.mac.bundleInfo(), services.worker, services.automation, services.gui},
            session);
        record();
    }

    void destroyChecker() { m_checker.reset(); }

    PreFlightResult runPreFlight()
    {
        std::optional<PreFlightResult> result;
        checker().runPreFlight([&](const PreFlightResult &outcome) { result = outcome; });
        EXPECT_TRUE(result.has_value());
        return result.value_or(PreFlightResult::failure(PreFlightKind::dialogTimeout));
    }

    QStringList preFlightLog() const
    {
        return logs.messages().filter(QRegularExpression(QStringLiteral("^\\[PreFlight\\]")));
    }

    // The states a failing run leaves: the checks before the failed one passed
    // (whatever their detail), the failed one failed, the later ones idle.
    void expectStopsAt(PreFlightCheck failed, const PreFlightError &error)
    {
        for (const PreFlightCheck check : qv::allPreFlightChecks) {
            SCOPED_TRACE(checkName(check).toStdString());
            const CheckStatus &status = checker().checkStates().value(check);
            if (check < failed) {
                EXPECT_EQ(status.kind(), CheckStatus::Kind::passed);
            } else if (check == failed) {
                EXPECT_EQ(status, CheckStatus::failed(error));
            } else {
                EXPECT_EQ(status, CheckStatus::idle());
            }
        }
    }

    void setOutputFolder(const QString &path) { session.outputFolder = QUrl::fromLocalFile(path); }

    void setOwnVersion(const std::optional<QString> &version)
    {
        world.mac.configure([&](qv::SimKnobs &knobs) {
            if (version) {
                knobs.mainBundle.insert(QStringLiteral("CFBundleShortVersionString"), *version);
            } else {
                knobs.mainBundle.remove(QStringLiteral("CFBundleShortVersionString"));
            }
        });
    }

    static ScriptRun refused() { return ScriptRun::failed(-1743, QStringLiteral("Not authorized to send Apple events.")); }

    qv::test::SimWorld world;
    qv::AccessibilityController controller{world.mac.accessibility(), world.mac.workspace(), world.mac.eventPoster(),
                                           world.mac.fileEvents(), world.clock};
    ScriptedAnswers scripts{world.mac.scriptRunner()};
    qv::LogicVersionDetector detector{world.mac.workspace(), world.mac.bundleInfo()};
    MatrixBackend backend;
    QTemporaryDir dir;
    // The matrix delivered with the application, the one in force at first.
    QByteArray bundledMatrix = matrix(QStringLiteral("2024-10-01T00:00:00Z"), QStringLiteral("logic-11"), QStringLiteral("1.0.0"));
    qv::Session session = qv::Session::makeDefault(world.clock.wallNow());
    std::optional<qint64> capacity = kPlentyOfRoom;
    QStringList capacityAskedFor;
    qv::test::LogCapture logs{&world.clock};
    // What the observable fields went through, one line per change, and on which threads.
    QStringList trace;
    std::set<std::thread::id> changeThreads;

private:
    void record()
    {
        PreFlightChecker *checker = m_checker.get();
        const auto note = [this](QString line) {
            changeThreads.insert(std::this_thread::get_id());
            trace.append(std::move(line));
        };
        QObject::connect(checker, &PreFlightChecker::isRunningChanged,
                         [=] { note(QStringLiteral("isRunning=%1").arg(checker->isRunning() ? "true" : "false")); });
        QObject::connect(checker, &PreFlightChecker::checkStatesChanged, [=, previous = checker->checkStates()]() mutable {
            const PreFlightChecker::CheckStates &states = checker->checkStates();
            for (const PreFlightCheck check : qv::allPreFlightChecks) {
                if (states.value(check) != previous.value(check)) {
                    note(checkName(check) + QLatin1Char('=') + states.value(check).description());
                }
            }
            previous = states;
        });
        QObject::connect(checker, &PreFlightChecker::detectedProjectNameChanged,
                         [=] { note(QStringLiteral("detectedProjectName=") + checker->detectedProjectName().value_or(QString())); });
        QObject::connect(checker, &PreFlightChecker::lastResultChanged, [=] {
            const PreFlightResult &result = *checker->lastResult();
            note(QStringLiteral("lastResult=") + (result.entry() ? result.entry()->id : result.error()->description()));
        });
        QObject::connect(checker, &PreFlightChecker::currentSessionChanged,
                         [=] { note(QStringLiteral("currentSession=") + checker->currentSession().name); });
    }

    qv::InlineExecutor m_inline;
    std::unique_ptr<qv::CompatibilityService> m_compatibility;
    std::unique_ptr<qv::AppleScriptBridge> m_bridge;
    std::unique_ptr<PreFlightChecker> m_checker;
};

TEST_F(PreFlightCheckerTest, AllSixChecksPassOnTheDemoProject)
{
    EXPECT_FALSE(checker().isRunning());
    EXPECT_FALSE(checker().lastResult());
    EXPECT_FALSE(checker().detectedProjectName());
    const QString folder = dir.filePath(QStringLiteral("Stems"));
    ASSERT_FALSE(QFileInfo::exists(folder));

    const PreFlightResult result = runPreFlight();

    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.entry()->id, QStringLiteral("logic-11"));
    EXPECT_EQ(checker().lastResult(), result);
    EXPECT_FALSE(checker().isRunning());
    EXPECT_EQ(checker().detectedProjectName(), QStringLiteral("Midnight Drive"));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the missing output folder is created";
    EXPECT_EQ(capacityAskedFor, QStringList{folder});
    EXPECT_EQ(backend.requests, 0);
    EXPECT_EQ(scripts.sent, (QStringList{kProjectNameScript, kLogicProbe, kSystemEventsProbe, kGuiScriptingProbe}));

    EXPECT_EQ(trace, passingTrace());
    EXPECT_EQ(preFlightLog(),
              (QStringList{
                  QStringLiteral("[PreFlight] === runPreFlight started ==="),
                  QStringLiteral("[PreFlight] check 1/6: logicRunning"),
                  QStringLiteral("[PreFlight] check 1/6: PASS — Logic running"),
                  QStringLiteral("[PreFlight] check 2/6: projectOpen — trying AppleScript first"),
                  QStringLiteral("[PreFlight] check 2/6: AppleScript returned 'Midnight Drive'"),
                  QStringLiteral("[PreFlight] check 2/6: PASS via AppleScript — project 'Midnight Drive'"),
                  QStringLiteral("[PreFlight] check 3/6: accessibilityGranted (AX probe raw error=0)"),
                  QStringLiteral("[PreFlight] check 3/6: PASS — Accessibility granted"),
                  QStringLiteral("[PreFlight] check 4/6: axWindowFound"),
                  QStringLiteral("[PreFlight] check 4/6: PASS — Logic AX main window found"),
                  QStringLiteral("[PreFlight] check 5/6: outputFolderReady — '") + folder + QStringLiteral("'"),
                  QStringLiteral("[PreFlight] check 5/6: PASS — 500 GB free"),
                  QStringLiteral("[PreFlight] check 6/6: appleScriptProbe"),
                  QStringLiteral("[PreFlight] check 6/6: probe result='Logic Pro'"),
                  QStringLiteral("[PreFlight] check 6/6: PASS — Logic communication verified"),
                  QStringLiteral("[PreFlight] check 6/6: probing System Events Automation authorization"),
                  QStringLiteral("[PreFlight] check 6/6: System Events Automation probe OK — 'Finder'"),
                  QStringLiteral("[PreFlight] check 6/6: probing System Events GUI-scripting (Accessibility) authorization"),
                  QStringLiteral("[PreFlight] check 6/6: System Events GUI-scripting probe OK — 'Apple'"),
                  QStringLiteral("[PreFlight] === ALL CHECKS PASSED — entry=logic-11 ==="),
              }));
}

struct FailureCase {
    const char *name;
    std::function<void(PreFlightCheckerTest &)> arrange;
    PreFlightCheck failedCheck;
    PreFlightError error;
    // The run's last lines before its summary, with <dir> for the test's folder.
    QStringList lastLines;
    // Every script the run sent, so that nothing after the failure was probed.
    qsizetype scriptsSent;
};

void PrintTo(const FailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

class PreFlightFailureTest : public PreFlightCheckerTest, public ::testing::WithParamInterface<FailureCase> {};

const FailureCase kFailureCases[] = {
    {"Logic not running", [](PreFlightCheckerTest &t) { t.world.logic.quit(); }, PreFlightCheck::logicRunning,
     PreFlightKind::logicNotRunning,
     {QStringLiteral("[PreFlight] check 1/6: logicRunning"), QStringLiteral("[PreFlight] check 1/6: FAIL — Logic not running")},
     0},
    {"no project open", [](PreFlightCheckerTest &t) { t.world.logic.closeProject(); }, PreFlightCheck::projectOpen,
     PreFlightKind::noProjectOpen,
     {QStringLiteral("[PreFlight] check 2/6: projectOpen — trying AppleScript first"),
      QStringLiteral("[PreFlight] check 2/6: AppleScript returned empty — falling back to AX window title"),
      QStringLiteral("[PreFlight] check 2/6: AX window title returned '<empty>'"),
      QStringLiteral("[PreFlight] check 2/6: FAIL — both AppleScript and AX found no open project")},
     1},
    {"accessibility not trusted", [](PreFlightCheckerTest &t) { t.world.mac.configure([](qv::SimKnobs &k) { k.trusted = false; }); },
     PreFlightCheck::accessibilityGranted, PreFlightKind::accessibilityNotGranted,
     {QStringLiteral("[PreFlight] check 3/6: accessibilityGranted (AX probe raw error=-25211)"),
      QStringLiteral("[PreFlight] check 3/6: FAIL — AX probe denied (raw error=-25211)")},
     1},
    {"no main window",
     [](PreFlightCheckerTest &t) { t.world.mac.configureApplication(t.world.logicPid(), [](qv::SimApplication &a) { a.mainWindow = 0; }); },
     PreFlightCheck::axWindowFound, PreFlightKind::axWindowNotFound,
     {QStringLiteral("[PreFlight] check 4/6: axWindowFound"),
      QStringLiteral("[PreFlight] check 4/6: FAIL — kAXMainWindowAttribute not found for Logic")},
     1},
    {"folder that cannot be made",
     [](PreFlightCheckerTest &t) {
         QFile file(t.dir.filePath(QStringLiteral("file")));
         file.open(QIODevice::WriteOnly);
         t.setOutputFolder(file.fileName() + QStringLiteral("/Stems"));
     },
     PreFlightCheck::outputFolderReady, PreFlightKind::outputFolderNotWritable,
     {QStringLiteral("[PreFlight] check 5/6: outputFolderReady — '<dir>/file/Stems'"),
      QStringLiteral("[PreFlight] check 5/6: FAIL — output folder not writable: '<dir>/file/Stems'")},
     1},
    {"a file where the folder should be",
     [](PreFlightCheckerTest &t) {
         QFile file(t.dir.filePath(QStringLiteral("Stems.wav")));
         file.open(QIODevice::WriteOnly);
         t.setOutputFolder(file.fileName());
     },
     PreFlightCheck::outputFolderReady, PreFlightKind::outputFolderNotWritable,
     {QStringLiteral("[PreFlight] check 5/6: outputFolderReady — '<dir>/Stems.wav'"),
      QStringLiteral("[PreFlight] check 5/6: FAIL — output folder not writable: '<dir>/Stems.wav'")},
     1},
    {"free space exactly the estimate", [](PreFlightCheckerTest &t) { t.capacity = kNeededForOneGroup; },
     PreFlightCheck::outputFolderReady, PreFlightError::insufficientDiskSpace(kNeededForOneGroup, kNeededForOneGroup),
     {QStringLiteral("[PreFlight] check 5/6: outputFolderReady — '<dir>/Stems'"),
      QStringLiteral("[PreFlight] check 5/6: FAIL — insufficient disk space (need 190080000, have 190080000)")},
     1},
    {"unreadable free space", [](PreFlightCheckerTest &t) { t.capacity.reset(); }, PreFlightCheck::outputFolderReady,
     PreFlightError::insufficientDiskSpace(kNeededForOneGroup, 0),
     {QStringLiteral("[PreFlight] check 5/6: outputFolderReady — '<dir>/Stems'"),
      QStringLiteral("[PreFlight] check 5/6: FAIL — insufficient disk space (need 190080000, have 0)")},
     1},
    {"Logic refuses Automation",
     [](PreFlightCheckerTest &t) {
         t.world.mac.configure([](qv::SimKnobs &k) { k.automationRefusals.insert(QStringLiteral("Logic Pro"), {-1743, QStringLiteral("Not authorized")}); });
     },
     PreFlightCheck::appleScriptProbe, PreFlightKind::appleScriptProbeFailed,
     {QStringLiteral("[PreFlight] check 6/6: appleScriptProbe"),
      QStringLiteral("[PreFlight] check 6/6: FAIL — Automation permission denied (-1743)")},
     2},
    {"System Events refuses Automation",
     [](PreFlightCheckerTest &t) {
         t.world.mac.configure([](qv::SimKnobs &k) { k.automationRefusals.insert(QStringLiteral("System Events"), {-1743, QStringLiteral("Not authorized")}); });
     },
     PreFlightCheck::appleScriptProbe, PreFlightKind::systemEventsNotAuthorized,
     {QStringLiteral("[PreFlight] check 6/6: probing System Events Automation authorization"),
      QStringLiteral("[PreFlight] check 6/6: FAIL — System Events Automation not authorized (-1743)")},
     3},
    {"System Events lacks assistive access",
     [](PreFlightCheckerTest &t) {
         t.world.mac.configure([](qv::SimKnobs &k) { k.guiScriptingRefusal = qv::SimScriptRefusal{-1743, QStringLiteral("Not allowed assistive access")}; });
     },
     PreFlightCheck::appleScriptProbe, PreFlightKind::systemEventsAccessibilityNotGranted,
     {QStringLiteral("[PreFlight] check 6/6: System Events Automation probe OK — 'Finder'"),
      QStringLiteral("[PreFlight] check 6/6: probing System Events GUI-scripting (Accessibility) authorization"),
      QStringLiteral("[PreFlight] check 6/6: FAIL — System Events Accessibility not granted (-1743)")},
     4},
};

TEST_P(PreFlightFailureTest, StopsTheRunAtTheFailingCheck)
{
    const FailureCase &failure = GetParam();
    failure.arrange(*this);

    const PreFlightResult result = runPreFlight();

    ASSERT_FALSE(result.isSuccess());
    EXPECT_EQ(*result.error(), failure.error);
    EXPECT_EQ(checker().lastResult(), result);
    expectStopsAt(failure.failedCheck, failure.error);
    EXPECT_EQ(trace.mid(trace.size() - 3),
              (QStringList{checkName(failure.failedCheck) + QStringLiteral("=") + CheckStatus::failed(failure.error).description(),
                           QStringLiteral("lastResult=") + failure.error.description(), QStringLiteral("isRunning=false")}));
    QStringList expected = failure.lastLines;
    expected.replaceInStrings(QStringLiteral("<dir>"), dir.path());
    expected.append(QStringLiteral("[PreFlight] === FAILED: ") + failure.error.description() + QStringLiteral(" ==="));
    const QStringList lines = preFlightLog();
    EXPECT_EQ(lines.mid(lines.size() - expected.size()), expected) << lines.join(u'\n').toStdString();
    EXPECT_EQ(scripts.sent.size(), failure.scriptsSent);
    EXPECT_EQ(backend.requests, 0) << "only a failing Logic probe refreshes the matrix";
}

INSTANTIATE_TEST_SUITE_P(Checks, PreFlightFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase> &info) {
                             std::string name;
                             bool upper = true;
                             for (const char *c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                                 }
                                 upper = *c == ' ';
                             }
                             return name;
                         });

TEST_F(PreFlightCheckerTest, AnEmptyScriptAnswerFallsBackToTheTracksWindowTitle)
{
    scripts.answer(kProjectNameScript, {ScriptRun::succeeded(QString())});

    ASSERT_TRUE(runPreFlight().isSuccess());

    EXPECT_EQ(checker().checkStates().value(PreFlightCheck::projectOpen), CheckStatus::passed(QStringLiteral("Midnight Drive")));
    EXPECT_EQ(checker().detectedProjectName(), QStringLiteral("Midnight Drive"));
    const QStringList lines = preFlightLog();
    const qsizetype start = lines.indexOf(QStringLiteral("[PreFlight] check 2/6: projectOpen — trying AppleScript first"));
    EXPECT_EQ(lines.mid(start, 4),
              (QStringList{QStringLiteral("[PreFlight] check 2/6: projectOpen — trying AppleScript first"),
                           QStringLiteral("[PreFlight] check 2/6: AppleScript returned empty — falling back to AX window title"),
                           QStringLiteral("[PreFlight] check 2/6: AX window title returned 'Midnight Drive'"),
                           QStringLiteral("[PreFlight] check 2/6: PASS via AX — project 'Midnight Drive'")}));
}

TEST_F(PreFlightCheckerTest, ALaterRunResetsTheStatesAndKeepsTheDetectedProjectName)
{
    ASSERT_TRUE(runPreFlight().isSuccess());
    trace.clear();
    world.logic.quit();

    const PreFlightResult result = runPreFlight();

    EXPECT_EQ(result, PreFlightResult::failure(PreFlightKind::logicNotRunning));
    EXPECT_EQ(checker().detectedProjectName(), QStringLiteral("Midnight Drive"));
    EXPECT_EQ(trace, (QStringList{
                         QStringLiteral("isRunning=true"),
                         QStringLiteral("logicRunning=idle"),
                         QStringLiteral("projectOpen=idle"),
                         QStringLiteral("accessibilityGranted=idle"),
                         QStringLiteral("axWindowFound=idle"),
                         QStringLiteral("outputFolderReady=idle"),
                         QStringLiteral("appleScriptProbe=idle"),
                         QStringLiteral("logicRunning=running"),
                         QStringLiteral("logicRunning=failed(logicNotRunning)"),
                         QStringLiteral("lastResult=logicNotRunning"),
                         QStringLiteral("isRunning=false"),
                     }));
}

TEST_F(PreFlightCheckerTest, AFailedLogicProbeIsRetriedOnceAfterAMatrixUpdate)
{
    const ScriptRun notFound = ScriptRun::failed(-1728, QStringLiteral("Can’t get application."));
    struct Case {
        const char *name;
        std::vector<ScriptRun> probes;
        // The document the backend serves; none: the download fails.
        QByteArray served;
        PreFlightResult result;
        CheckStatus status;
        QStringList lines;
    };
    const QByteArray updated = matrix(QStringLiteral("2025-01-01T00:00:00Z"), QStringLiteral("logic-11-updated"), QStringLiteral("1.0.0"));
    const QByteArray needsNewerApp = matrix(QStringLiteral("2025-01-01T00:00:00Z"), QStringLiteral("logic-11-1.5"), QStringLiteral("1.5"));
    const auto entryOf = [](const QByteArray &document) {
        return qv::CompatibilityMatrix::decode(document).matrix->entryFor(QStringLiteral("11.1.2"), QStringLiteral("14.5.0")).withSafeTimings();
    };
    const Case cases[] = {
        {"an error, then the answer",
         {notFound},
         updated,
         PreFlightResult::success(entryOf(updated)),
         CheckStatus::passed(QStringLiteral("Updated for Logic 11.1.2")),
         {QStringLiteral("[PreFlight] check 6/6: appleScriptProbe"),
          QStringLiteral("[PreFlight] check 6/6: probe error executionFailed(code: -1728, message: \"Can’t get application.\") — triggering matrix refresh and retry"),
          QStringLiteral("[PreFlight] check 6/6: retry result='Logic Pro'"),
          QStringLiteral("[PreFlight] check 6/6: PASS after refresh — Logic 11.1.2"),
          QStringLiteral("[PreFlight] === ALL CHECKS PASSED — entry=logic-11-updated ===")}},
        {"another application's name twice",
         {ScriptRun::succeeded(QStringLiteral("Finder")), ScriptRun::succeeded(QStringLiteral("Finder"))},
         updated,
         PreFlightResult::failure(PreFlightKind::appleScriptProbeFailed),
         CheckStatus::failed(PreFlightKind::appleScriptProbeFailed),
         {QStringLiteral("[PreFlight] check 6/6: appleScriptProbe"),
          QStringLiteral("[PreFlight] check 6/6: probe result='Finder'"),
          QStringLiteral("[PreFlight] check 6/6: probe error executionFailed(code: -1, message: \"Unexpected probe result: Finder\") — triggering matrix refresh and retry"),
          QStringLiteral("[PreFlight] check 6/6: retry result='Finder'"),
          QStringLiteral("[PreFlight] check 6/6: FAIL — retry also failed"),
          QStringLiteral("[PreFlight] === FAILED: appleScriptProbeFailed ===")}},
        {"an error, then a refusal, with no update to be had",
         {notFound, refused()},
         {},
         PreFlightResult::failure(PreFlightKind::appleScriptProbeFailed),
         CheckStatus::failed(PreFlightKind::appleScriptProbeFailed),
         {QStringLiteral("[PreFlight] check 6/6: appleScriptProbe"),
          QStringLiteral("[PreFlight] check 6/6: probe error executionFailed(code: -1728, message: \"Can’t get application.\") — triggering matrix refresh and retry"),
          QStringLiteral("[PreFlight] check 6/6: retry result='<nil>'"),
          QStringLiteral("[PreFlight] check 6/6: FAIL — retry also failed"),
          QStringLiteral("[PreFlight] === FAILED: appleScriptProbeFailed ===")}},
        {"an answer after an update that needs a newer Quaverlay",
         {notFound},
         needsNewerApp,
         PreFlightResult::failure(PreFlightError::appUpdateRequired(QStringLiteral("1.5"))),
         CheckStatus::passed(QStringLiteral("Updated for Logic 11.1.2")),
         {QStringLiteral("[PreFlight] check 6/6: retry result='Logic Pro'"),
          QStringLiteral("[PreFlight] check 6/6: PASS after refresh — Logic 11.1.2"),
          QStringLiteral("[PreFlight] appMinVersion check: FAIL — need 1.5, running 1.0.0"),
          QStringLiteral("[PreFlight] === FAILED: appUpdateRequired(requiredVersion: \"1.5\") ===")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripts.sent.clear();
        backend.requests = 0;
        backend.document = c.served;
        QFile::remove(dir.filePath(QStringLiteral("cache/compat-matrix.json")));
        for (const ScriptRun &probe : c.probes) {
            scripts.answer(kLogicProbe, {probe});
        }
        makeChecker(inlineServices());
        qv::test::LogCapture caseLogs;

        EXPECT_EQ(runPreFlight(), c.result);

        EXPECT_EQ(checker().checkStates().value(PreFlightCheck::appleScriptProbe), c.status);
        EXPECT_EQ(backend.requests, 1);
        EXPECT_EQ(scripts.sent.count(kLogicProbe), 2);
        EXPECT_FALSE(scripts.sent.contains(kSystemEventsProbe)) << "the retry's path skips the System Events probes";
        const QStringList lines = caseLogs.messages().filter(QRegularExpression(QStringLiteral("^\\[PreFlight\\]")));
        EXPECT_EQ(lines.mid(lines.size() - c.lines.size()), c.lines) << lines.join(u'\n').toStdString();
    }
}

TEST_F(PreFlightCheckerTest, ARetryWithoutAKnownLogicVersionPassesForAnUnknownVersion)
{
    world.mac.removeBundle(qv::SimLogicPro::kBundlePath);
    bundledMatrix = qv::test::toBytes(qv::test::editedJson(QJsonDocument::fromJson(bundledMatrix).object(),
                                                           QStringLiteral("fallback.appMinVersion"), std::nullopt));
    scripts.answer(kLogicProbe, {ScriptRun::failed(-1728, QStringLiteral("Can’t get application."))});

    const PreFlightResult result = runPreFlight();

    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.entry()->id, QStringLiteral("remote-fallback")) << "no entry fits Logic 0.0.0";
    EXPECT_EQ(checker().checkStates().value(PreFlightCheck::appleScriptProbe), CheckStatus::passed(QStringLiteral("Updated for Logic unknown")));
    EXPECT_TRUE(logs.contains(QStringLiteral("[PreFlight] check 6/6: PASS after refresh — Logic unknown")));
}

TEST_F(PreFlightCheckerTest, OtherSystemEventsErrorsAreLoggedAndTheRunGoesOn)
{
    const ScriptRun timedOut = ScriptRun::failed(-1712, QStringLiteral("AppleEvent timed out."));
    scripts.answer(kSystemEventsProbe, {timedOut});
    scripts.answer(kGuiScriptingProbe, {ScriptRun::invalid()});

    ASSERT_TRUE(runPreFlight().isSuccess());

    EXPECT_EQ(checker().checkStates().value(PreFlightCheck::appleScriptProbe),
              CheckStatus::passed(QStringLiteral("Logic communication verified")));
    const QStringList lines = preFlightLog();
    EXPECT_EQ(lines.mid(lines.size() - 5),
              (QStringList{
                  QStringLiteral("[PreFlight] check 6/6: probing System Events Automation authorization"),
                  QStringLiteral("[PreFlight] check 6/6: System Events Automation probe non-fatal error: executionFailed(code: -1712, message: \"AppleEvent timed out.\")"),
                  QStringLiteral("[PreFlight] check 6/6: probing System Events GUI-scripting (Accessibility) authorization"),
                  QStringLiteral("[PreFlight] check 6/6: System Events GUI-scripting probe non-fatal error: invalidScript"),
                  QStringLiteral("[PreFlight] === ALL CHECKS PASSED — entry=logic-11 ==="),
              }));
}

TEST_F(PreFlightCheckerTest, TheEntrysMinimumVersionIsComparedWithQuaverlaysOwn)
{
    struct Case {
        const char *name;
        const char *minimum;
        std::optional<QString> own;
        // The log line of a refusal; none when the run passes.
        const char *refusal;
    };
    const Case cases[] = {
        {"newer minimum", "1.2.0", QStringLiteral("1.0.0"), "[PreFlight] appMinVersion check: FAIL — need 1.2.0, running 1.0.0"},
        {"equal but for a trailing zero", "1.2", QStringLiteral("1.2.0"), nullptr},
        {"older minimum", "1.9.9", QStringLiteral("1.10"), nullptr},
        {"no own version counts as 1.0.0", "1.0.1", std::nullopt, "[PreFlight] appMinVersion check: FAIL — need 1.0.1, running ?"},
        {"no own version meets 1.0.0", "1.0", std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bundledMatrix = matrix(QStringLiteral("2024-10-01T00:00:00Z"), QStringLiteral("logic-11"), QString::fromLatin1(c.minimum));
        setOwnVersion(c.own);
        makeChecker(inlineServices());
        qv::test::LogCapture caseLogs;

        const PreFlightResult result = runPreFlight();

        if (c.refusal) {
            EXPECT_EQ(result, PreFlightResult::failure(PreFlightError::appUpdateRequired(QString::fromLatin1(c.minimum))));
            EXPECT_TRUE(caseLogs.contains(QString::fromUtf8(c.refusal))) << caseLogs.messages().join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(result.isSuccess());
        }
        // A refusal leaves every check passed: the run fails after them.
        for (const PreFlightCheck check : qv::allPreFlightChecks) {
            EXPECT_EQ(checker().checkStates().value(check).kind(), CheckStatus::Kind::passed) << checkName(check).toStdString();
        }
    }
}

TEST_F(PreFlightCheckerTest, TheOutputFolderIsTheOneTheBatchWritesTo)
{
    const QString folder = QDir::homePath() + QStringLiteral("/Music/Bounces");
    session.outputFolder = QUrl::fromLocalFile(folder);
    ASSERT_FALSE(QFileInfo::exists(folder));

    ASSERT_TRUE(runPreFlight().isSuccess());

    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(capacityAskedFor, QStringList{folder});
    EXPECT_TRUE(
        logs.contains(QStringLiteral("[PreFlight] check 5/6: outputFolderReady — '") + folder + QStringLiteral("'")));
    EXPECT_EQ(qv::AppStateSnapshot(session, {}).outputFolderPath(), folder);
}

TEST_F(PreFlightCheckerTest, TheSpaceNeededIsTenStereoMinutesPerGroupAndATenth)
{
    struct Case {
        qv::BitDepth depth;
        qv::SampleRate rate;
        int groups;
        qint64 needed;
    };
    const Case cases[] = {
        {qv::BitDepth::twentyFour, qv::SampleRate::sr48000, 0, 190'080'000},
        {qv::BitDepth::sixteen, qv::SampleRate::sr44100, 1, 116'424'000},
        {qv::BitDepth::twentyFour, qv::SampleRate::sr48000, 5, 950'400'000},
        {qv::BitDepth::thirtyTwo, qv::SampleRate::sr96000, 2, 2 * 506'880'000},
        {qv::BitDepth::sixteen, qv::SampleRate::sr88200, 3, 3 * 232'848'000},
    };
    for (const Case &c : cases) {
        qv::Session estimated = session;
        estimated.exportSettings.bitDepth = c.depth;
        estimated.exportSettings.sampleRate = c.rate;
        for (int index = 0; index < c.groups; ++index) {
            estimated.stemGroups.append(qv::StemGroup::withName(QStringLiteral("Stem %1").arg(index), index));
        }
        EXPECT_EQ(PreFlightChecker::estimatedBytesNeeded(estimated), c.needed)
            << qv::rawValue(c.depth).toStdString() << " bit, " << qv::rawValue(c.rate).toStdString() << " Hz, " << c.groups;
    }

    // The estimate follows the session the checker was last given.
    qv::Session large = session;
    large.stemGroups = {qv::StemGroup::withName(QStringLiteral("Drums"), 0), qv::StemGroup::withName(QStringLiteral("Bass"), 1)};
    capacity = 2 * kNeededForOneGroup;
    ASSERT_TRUE(runPreFlight().isSuccess());
    checker().setCurrentSession(large);
    EXPECT_EQ(checker().currentSession(), large);
    EXPECT_EQ(runPreFlight(), PreFlightResult::failure(PreFlightError::insufficientDiskSpace(2 * kNeededForOneGroup, 2 * kNeededForOneGroup)));
}

TEST_F(PreFlightCheckerTest, TheChecksRunOffTheGuiThreadAndTheFieldsChangeOnIt)
{
    TestGuiExecutor gui;
    qv::StrandExecutor worker;
    qv::StrandExecutor automation;
    qv::StrandExecutor scriptQueue;
    makeChecker({worker, automation, gui, scriptQueue});
    qv::Session renamed = session;
    renamed.name = QStringLiteral("Renamed");
    std::optional<PreFlightResult> result;
    std::thread::id completedOn;

    int completions = 0;
    checker().setCurrentSession(renamed);
    checker().runPreFlight([&](const PreFlightResult &outcome) {
        result = outcome;
        completedOn = std::this_thread::get_id();
        ++completions;
    });
    // Called on the GUI thread, the run shows at once; a second call while it
    // runs (a double click) is dropped.
    EXPECT_EQ(trace, QStringList({QStringLiteral("currentSession=Renamed"), QStringLiteral("isRunning=true")}));
    EXPECT_TRUE(checker().isRunning());
    checker().runPreFlight([&](const PreFlightResult &) { ++completions; });

    ASSERT_TRUE(gui.runUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isSuccess());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(changeThreads, std::set{std::this_thread::get_id()});
    EXPECT_FALSE(scripts.threads.contains(std::this_thread::get_id())) << "no script runs on the GUI thread";
    EXPECT_EQ(trace, QStringList{QStringLiteral("currentSession=Renamed")} + passingTrace());
    EXPECT_EQ(checker().lastResult(), result);
    EXPECT_EQ(completions, 1) << "the second call queued nothing";
    EXPECT_EQ(preFlightLog().count(QStringLiteral("[PreFlight] === runPreFlight started ===")), 1);

    // From another thread the run starts when the GUI executor gets to it.
    trace.clear();
    std::thread([&] { checker().runPreFlight([&](const PreFlightResult &) { ++completions; }); }).join();
    EXPECT_TRUE(trace.isEmpty());
    ASSERT_TRUE(gui.runUntil([&] { return completions == 2; }));
    // The passed checks are reset first; the project name found stays the same.
    QStringList again = passingTrace();
    again.removeOne(QStringLiteral("detectedProjectName=Midnight Drive"));
    for (const char *check : {"appleScriptProbe", "outputFolderReady", "axWindowFound", "accessibilityGranted",
                              "projectOpen", "logicRunning"}) {
        again.insert(1, QString::fromLatin1(check) + QStringLiteral("=idle"));
    }
    EXPECT_EQ(trace, again);
}

TEST_F(PreFlightCheckerTest, WhatARunSendsBackAfterTheCheckerHasGoneIsDropped)
{
    qv::test::HoldingExecutor gui;
    qv::test::HoldingExecutor worker;
    const Services inlined = inlineServices();
    makeChecker({worker, inlined.automation, gui, inlined.scriptQueue});
    int completions = 0;

    worker.hold();
    checker().runPreFlight([&](const PreFlightResult &) { ++completions; });
    gui.hold();
    worker.release();
    // Every road back: twelve check states, the project name, the run's end
    // and its completion; then a session and a run asked for as from another
    // thread.
    EXPECT_EQ(gui.heldCount(), 15u);
    checker().setCurrentSession(session);
    checker().runPreFlight([&](const PreFlightResult &) { ++completions; });
    EXPECT_EQ(gui.heldCount(), 17u);
    destroyChecker();
    gui.release();

    EXPECT_EQ(completions, 0);
}

} // namespace
