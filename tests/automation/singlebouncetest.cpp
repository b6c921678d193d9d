#include "model/qtprinters.h"
#include "platform/sim/simbounce.h"
#include "support/bouncescenario.h"
#include "support/logcapture.h"
#include "support/tonespectrum.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sndfile.h>

namespace {

using qv::test::BounceScenario;

class SingleBounceTest : public testing::Test {
protected:
    BounceScenario scenario;
    qv::test::LogCapture logs{&scenario.world.clock};

    void configure(const std::function<void(qv::SimBounceKnobs &)> &change)
    {
        scenario.world.logic.configure([&](qv::SimLogicKnobs &knobs) { change(knobs.bounce); });
    }
};

} // namespace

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
        QFile::remove(*run.file);
    }
}
