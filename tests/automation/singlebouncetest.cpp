#include "platform/sim/simbounce.h"
#include "support/bouncescenario.h"
#include "support/logcapture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using qv::test::BounceScenario;

class SingleBounceTest : public testing::Test {
protected:
    BounceScenario scenario;
    qv::test::LogCapture logs{&scenario.world.clock};

    // The flags of the events under the folder after the id, without the first.
    std::vector<quint32> eventsSince(quint64 id, const QString &folder)
    {
        std::vector<quint32> flags;
        const auto stream = scenario.world.mac.fileEvents().startStream(
            {folder}, id, [&flags](const qv::FileEvent &event) { flags.push_back(event.flags); });
        if (flags.empty() || flags.front() != (qv::FileEvents::ItemCreated | qv::FileEvents::ItemIsFile)) {
            ADD_FAILURE() << "the file's creation comes first after the id taken before Bounce";
            return flags;
        }
        flags.erase(flags.begin());
        return flags;
    }

    void configure(const std::function<void(qv::SimBounceKnobs &)> &change)
    {
        scenario.world.logic.configure([&](qv::SimLogicKnobs &knobs) { change(knobs.bounce); });
    }
};

TEST_F(SingleBounceTest, EachNavigationWayEndsWithTheSoloedTracksInTheOutputFolder)
{
    const struct {
        const char *way;
        qv::SimPanelUrl url;
        bool intoBouncesFolder;
        QString confirmation;
    } cases[] = {
        {"Where shortcut", qv::SimPanelUrl::honoured, true,
         QStringLiteral("[AX-SAVE] Where: already shows target, skipping navigation")},
        {"AXURL", qv::SimPanelUrl::honoured, false,
         QStringLiteral("[AX-SAVE] AXURL navigation confirmed — skipping Cmd+Shift+G")},
        {"go-to-folder sheet", qv::SimPanelUrl::ignored, false, QStringLiteral("[AX-SAVE] Cmd+Shift+G navigation confirmed")},
    };
    scenario.solo({QStringLiteral("Kick"), QStringLiteral("Snare")});
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.way);
        configure([&](qv::SimBounceKnobs &knobs) { knobs.panelUrl = testCase.url; });
        qv::test::SingleBounceRequest request;
        request.outputFolder =
            testCase.intoBouncesFolder ? scenario.world.logic.bounce().defaultFolder() : scenario.outputFolder();
        const qv::test::SingleBounceRun run = scenario.bounce(request);

        ASSERT_FALSE(run.failure);
        ASSERT_TRUE(run.panel);
        EXPECT_TRUE(run.panel->navigationConfirmed);
        EXPECT_EQ(run.panel->actualSaveDir, QUrl::fromLocalFile(request.outputFolder));
        EXPECT_EQ(run.panel->effectiveBaseName, QStringLiteral("Drums"));
        EXPECT_TRUE(logs.contains(testCase.confirmation));
        ASSERT_TRUE(run.file);
        EXPECT_EQ(*run.file, QDir(request.outputFolder).filePath(QStringLiteral("Drums.wav")));
        EXPECT_EQ(scenario.tonesIn(*run.file), scenario.tonesOf({QStringLiteral("Kick"), QStringLiteral("Snare")}));
        EXPECT_EQ(eventsSince(run.panel->eventIdBeforeBounce, request.outputFolder),
                  std::vector<quint32>(7, qv::FileEvents::ItemModified | qv::FileEvents::ItemIsFile))
            << "after the creation (counted below), one event per chunk written";
        QFile::remove(*run.file);
    }
}

} // namespace
