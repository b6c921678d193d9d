#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "editor/duplicatenoticeview.h"
#include "editor/headerrowview.h"
#include "editor/stemgroupeditorview.h"
#include "model/stemgroupmanager.h"
#include "onboarding/widgettexts.h"
#include "platform/sim/simlogicpro.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Groups = QList<std::pair<QString, QStringList>>;

Groups shownGroups(AppState &state)
{
    Groups groups;
    for (const StemGroup &group : state.stemGroupManager().stemGroups()) {
        groups.append({group.name, group.trackNames});
    }
    return groups;
}

TEST(OneStemPerTrackJourney, OneGroupPerNameAfterAQuestionAndOneUndoBack)
{
    JourneyRig rig(QStringLiteral("one-stem-per-track"));
    StemGroupEditorView &editor = rig.launchToEditor();
    const Groups suggested = shownGroups(rig.state());
    ASSERT_GE(suggested.size(), 3);

    rig.alerts().answerWith(QStringLiteral("Replace Groups"));
    QTest::mouseClick(editor.oneStemPerTrackButton(), Qt::LeftButton);
    ASSERT_EQ(rig.alerts().alerts().size(), 1);
    const Alert &question = rig.alerts().alerts()[0];
    EXPECT_EQ(question.title, QStringLiteral("Replace %1 groups with one group per track?").arg(suggested.size()));
    EXPECT_EQ(question.buttons.value(0).title, QStringLiteral("Replace Groups"));

    // Muted and switched-off tracks stay out; a name several tracks share makes one group, which solos them all.
    Groups perName;
    for (const SimTrack &track : rig.logic().project().tracks) {
        const std::pair<QString, QStringList> group{track.name, {track.name}};
        if (track.on && !track.muted && !perName.contains(group)) {
            perName.append(group);
        }
    }
    ASSERT_TRUE(qv::test::waitUntil([&] { return shownGroups(rig.state()) != suggested; }));
    EXPECT_EQ(shownGroups(rig.state()), perName);
    EXPECT_FALSE(perName.contains(std::pair<QString, QStringList>{QStringLiteral("Room Mics"), {QStringLiteral("Room Mics")}}));
    rig.shot(QStringLiteral("one-group-per-track"));

    DuplicateNoticeView &notice = editor.duplicateNotice();
    ASSERT_TRUE(notice.isVisible());
    EXPECT_TRUE(visiblePlainTexts(notice).contains(QStringLiteral("1 track name shared by multiple tracks — grouped together.")))
        << visiblePlainTexts(notice).join(QLatin1Char('\n')).toStdString();
    QTest::mouseClick(notice.seeMoreButton(), Qt::LeftButton);
    ASSERT_NE(notice.popover(), nullptr);
    ASSERT_TRUE(qv::test::waitUntil([&] { return notice.popover()->isVisible(); }));
    EXPECT_TRUE(visiblePlainTexts(*notice.popover()).contains(QStringLiteral("BGV")))
        << visiblePlainTexts(*notice.popover()).join(QLatin1Char('\n')).toStdString();
    rig.shot(QStringLiteral("duplicate-names-notice"));
    rig.shot(*notice.popover(), QStringLiteral("duplicate-names-popover"));

    QTest::mouseClick(editor.headerRow().undoButton(), Qt::LeftButton);
    EXPECT_EQ(shownGroups(rig.state()), suggested);
    rig.shot(QStringLiteral("undone"));
}

} // namespace
} // namespace qv::test
