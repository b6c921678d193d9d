#include "automation/applescriptbridge.h"
#include "platform/inlineexecutor.h"
#include "platform/strandexecutor.h"
#include "support/logcapture.h"
#include "support/simworld.h"

#include <gtest/gtest.h>

#include <condition_variable>

using namespace std::chrono_literals;
using qv::AppleScriptError;
using qv::ScriptRun;

namespace {

const QString kLogicName = QStringLiteral("tell application \"Logic Pro\"\n    return name\nend tell");

// Answers one made-up script with a fixed outcome.
class CannedScript : public qv::SimScriptHandler {
public:
    CannedScript(QString source, ScriptRun outcome)
        : m_source(std::move(source))
        , m_outcome(std::move(outcome))
    {
    }
    std::optional<ScriptRun> run(const qv::SimScript &script) override
    {
        return script.source() == m_source ? std::optional(m_outcome) : std::nullopt;
    }

private:
    QString m_source;
    ScriptRun m_outcome;
};

class AppleScriptBridgeTest : public ::testing::Test {
protected:
    qv::test::SimWorld world;
    qv::InlineExecutor queue;
    qv::AppleScriptBridge bridge{world.mac.scriptRunner(), queue, world.mac.workspace(), world.clock};
    qv::test::LogCapture logs{&world.clock};

    QString frontmost() { return world.mac.workspace().frontmostApplication()->name; }
};

TEST_F(AppleScriptBridgeTest, MapsEveryOutcomeOfTheScript)
{
    const QString source = QStringLiteral("tell application \"Logic Pro\"\n    canned\nend tell");
    const struct {
        ScriptRun outcome;
        QString text;
        std::optional<AppleScriptError> error;
    } cases[] = {
        {ScriptRun::succeeded(QStringLiteral("ok")), QStringLiteral("ok"), std::nullopt},
        {ScriptRun::succeeded(std::nullopt), QString(), std::nullopt},
        {ScriptRun::failed(-1728, QStringLiteral("Can’t get it.")), QString(), AppleScriptError::executionFailed(-1728, QStringLiteral("Can’t get it."))},
        {ScriptRun::failed(std::nullopt, QStringLiteral("m")), QString(), AppleScriptError::executionFailed(-1, QStringLiteral("m"))},
        {ScriptRun::failed(-50, std::nullopt), QString(), AppleScriptError::executionFailed(-50, QStringLiteral("Unknown error"))},
        {ScriptRun::invalid(), QString(), AppleScriptError::invalidScript()},
    };
    for (const auto &testCase : cases) {
        auto handler = std::make_shared<CannedScript>(source, testCase.outcome);
        world.mac.addScriptHandler(handler);
        const qv::AppleScriptResult result = bridge.execute(source);
        world.mac.removeScriptHandler(handler);
        EXPECT_EQ(result.text, testCase.text);
        EXPECT_EQ(result.error, testCase.error);
    }
    EXPECT_TRUE(logs.messages().isEmpty()) << "the bridge itself logs nothing";
}

TEST_F(AppleScriptBridgeTest, ErrorsPrintInTheirDefaultForm)
{
    world.mac.configure([](qv::SimKnobs &k) {
        k.automationRefusals.insert(QStringLiteral("Logic Pro"), {-1743, QStringLiteral("Not authorized to send Apple events to Logic Pro.")});
    });
    EXPECT_EQ(bridge.execute(kLogicName).error->description(),
              QStringLiteral("executionFailed(code: -1743, message: \"Not authorized to send Apple events to Logic Pro.\")"));
    EXPECT_EQ(AppleScriptError::invalidScript().description(), QStringLiteral("invalidScript"));
}

TEST_F(AppleScriptBridgeTest, FocusWaitsForLogicThenBringsQuaverlayBack)
{
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.activationDelay = 250ms; });
    world.mac.configure([](qv::SimKnobs &k) { k.scriptLatency = 0ms; });
    const auto start = world.clock.now();

    const qv::AppleScriptResult result = bridge.runWithLogicFocused(kLogicName);

    EXPECT_EQ(result.text, QStringLiteral("Logic Pro"));
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[Focus] Logic frontmost after 200 ms")});
    EXPECT_GE(world.clock.now() - start, 300ms);
    EXPECT_LT(world.clock.now() - start, 301ms);
    EXPECT_EQ(frontmost(), QStringLiteral("Quaverlay"));
}

TEST_F(AppleScriptBridgeTest, FocusGivesUpAfterTwoSecondsAndRunsTheScriptAnyway)
{
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.activationDelay = 2500ms; });
    const auto start = world.clock.now();
    EXPECT_TRUE(bridge.runWithLogicFocused(kLogicName).ok());
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[Focus] WARNING — Logic never became frontmost (2 s timeout)")});
    EXPECT_GE(world.clock.now() - start, 2s);

    // Logic in front at the first look.
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.activationDelay = 0ms; });
    bridge.runWithLogicFocused(kLogicName);
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[Focus] Logic frontmost after 0 ms"));
}

TEST_F(AppleScriptBridgeTest, StoppedWaitsDoNotStopTheFocusPoll)
{
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.comesToFront = false; });
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(bridge.runWithLogicFocused(kLogicName, stop.get_token()).ok());
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[Focus] WARNING — Logic never became frontmost (2 s timeout)")});
}

TEST_F(AppleScriptBridgeTest, FailedScriptLeavesLogicInFront)
{
    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.activationDelay = 0ms; });
    const QString playing = QStringLiteral("tell application \"Logic Pro\"\n    return playing of front document\nend tell");
    world.logic.closeProject();
    const qv::AppleScriptResult result = bridge.runWithLogicFocused(playing);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code(), -1728);
    EXPECT_EQ(frontmost(), QStringLiteral("Logic Pro"));
}

TEST_F(AppleScriptBridgeTest, WithoutLogicTheScriptRunsAtOnceAndQuaverlayComesForward)
{
    world.logic.quit();
    world.mac.bringToFront(world.mac.finderPid());
    world.mac.configure([](qv::SimKnobs &k) { k.scriptLatency = 30ms; });
    const auto start = world.clock.now();
    const qv::AppleScriptResult result =
        bridge.runWithLogicFocused(QStringLiteral("tell application \"System Events\"\n    return name of first process\nend tell"));
    EXPECT_EQ(result.text, QStringLiteral("Finder"));
    EXPECT_EQ(world.clock.now() - start, 30ms) << "no focus poll";
    EXPECT_EQ(logs.messages(), QStringList{QStringLiteral("[Focus] Logic Pro not found in running applications")});
    EXPECT_EQ(frontmost(), QStringLiteral("Quaverlay"));
}

// Records the scripts in the order they run; "hold" blocks until released.
class GatedRunner : public qv::ScriptRunner {
public:
    ScriptRun run(const QString &source) override
    {
        std::unique_lock lock(m_mutex);
        m_started.append(source);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return source != QStringLiteral("hold") || m_released; });
        return ScriptRun::succeeded(source);
    }
    void waitUntilStarted(qsizetype count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_started.size() >= count; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    QStringList started()
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_started;
    bool m_released = false;
};

TEST(AppleScriptBridgeQueue, RunsScriptsOneAtATimeInSubmissionOrder)
{
    GatedRunner runner;
    qv::StrandExecutor queue;
    qv::test::SimWorld world;
    qv::AppleScriptBridge bridge(runner, queue, world.mac.workspace(), world.clock);

    auto held = bridge.submit(QStringLiteral("hold"));
    runner.waitUntilStarted(1);
    auto second = bridge.submit(QStringLiteral("second"));
    auto third = bridge.submit(QStringLiteral("third"));
    EXPECT_EQ(second.wait_for(20ms), std::future_status::timeout) << "a script waits behind the running one";
    EXPECT_EQ(runner.started(), QStringList{QStringLiteral("hold")});

    runner.release();
    EXPECT_EQ(third.get().text, QStringLiteral("third"));
    EXPECT_EQ(second.get().text, QStringLiteral("second"));
    EXPECT_EQ(held.get().text, QStringLiteral("hold"));
    EXPECT_EQ(runner.started(), (QStringList{QStringLiteral("hold"), QStringLiteral("second"), QStringLiteral("third")}));
}

} // namespace
