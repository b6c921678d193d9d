#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "editor/stemgroupeditorview.h"
#include "guisupport/namingsheetdriver.h"
#include "onboarding/widgettexts.h"
#include "platform/sim/simworkspace.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

QStringList buttonTitles(const Alert &alert)
{
    QStringList titles;
    for (const Alert::Button &button : alert.buttons) {
        titles.append(button.title);
    }
    return titles;
}

TEST(RefusalsJourney, AFolderWithAColonAndSystemEventsRefused)
{
    JourneyRig rig(QStringLiteral("refusals"));
    StemGroupEditorView &editor = rig.launchToEditor();
    QAbstractButton *bounce = visibleButton(editor, QStringLiteral("Bounce All Stems"));
    ASSERT_NE(bounce, nullptr);

    // A folder Logic's save panel cannot reach: asked to choose another, nothing else.
    const QString stems = QDir::homePath() + QStringLiteral("/Music/Stems");
    const QString colon = stems + QStringLiteral("/Mix:Final");
    ASSERT_TRUE(QDir().mkpath(colon));
    rig.folderChooser().answerWith(QUrl::fromLocalFile(colon));
    rig.alerts().answerWith(QStringLiteral("Choose Another Folder"));
    QTest::mouseClick(bounce, Qt::LeftButton);
    ASSERT_EQ(rig.alerts().alerts().size(), 1);
    const Alert &refused = rig.alerts().alerts()[0];
    EXPECT_EQ(refused.title, QStringLiteral("Folder Name Not Supported"));
    EXPECT_EQ(refused.message,
              QStringLiteral("\"Mix:Final\" contains a colon (\":\"), which Logic Pro's save dialog cannot navigate to — "
                             "the file would land in the wrong folder.\n\nPlease rename the folder or choose a "
                             "different destination."));
    EXPECT_EQ(buttonTitles(refused), QStringList{QStringLiteral("Choose Another Folder")});
    EXPECT_EQ(rig.batchStart().namingSheet(), nullptr);
    EXPECT_EQ(rig.state().currentSession().outputFolder, QUrl::fromLocalFile(stems)) << "the folder in force is kept";
    rig.shot(QStringLiteral("colon-folder-refused"));

    // System Events refuses to be controlled: the pre-flight alert, and its way to the Automation pane.
    rig.mac().configure([](SimKnobs &knobs) { knobs.automationRefusals[QStringLiteral("System Events")] = {-1743, "not allowed"}; });
    rig.folderChooser().answerWith(QUrl::fromLocalFile(stems));
    rig.alerts().answerWith(QStringLiteral("Open Settings"));
    QTest::mouseClick(bounce, Qt::LeftButton);
    ASSERT_NE(rig.batchStart().namingSheet(), nullptr);
    NamingSheetDriver(*rig.batchStart().namingSheet()).confirm();
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.alerts().alerts().size() == 2; }));
    const Alert &preflight = rig.alerts().alerts()[1];
    EXPECT_EQ(preflight.title, QStringLiteral("System Events Permission Required"));
    EXPECT_EQ(buttonTitles(preflight),
              (QStringList{QStringLiteral("Re-request Permission"), QStringLiteral("Open Settings"), QStringLiteral("OK")}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !rig.mac().workspace().openedUrls().isEmpty(); }));
    EXPECT_EQ(rig.mac().workspace().openedUrls().last(),
              QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation")));
    EXPECT_EQ(rig.batchStart().progressSheet(), nullptr);
    EXPECT_FALSE(rig.state().isBouncing());
    rig.shot(QStringLiteral("system-events-refused"));
}

} // namespace
} // namespace qv::test
