#include "editor/coachmarkoverlay.h"
#include "editor/duplicatenoticeview.h"
#include "editor/headerrowview.h"
#include "editor/stemgroupeditormodel.h"
#include "guisupport/editordriver.h"
#include "guisupport/shotrecorder.h"
#include "support/appworld.h"
#include "support/filecontents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using Groups = QList<std::pair<QString, QStringList>>;

class EditorJourney : public testing::Test {
protected:
    EditorJourney()
    {
        m_editor.resize(1100, 700);
        m_editor.show();
        QApplication::processEvents();
    }

    Groups groups()
    {
        Groups result;
        for (const StemGroup &group : m_world.app().stemGroupManager().stemGroups()) {
            result.append({group.name, group.trackNames});
        }
        return result;
    }
    QStringList groupNames()
    {
        QStringList names;
        for (const auto &group : groups()) {
            names.append(group.first);
        }
        return names;
    }
    void settle() { QApplication::processEvents(); }
    void shot(const QString &step)
    {
        settle();
        m_shots.shot(m_editor, step);
    }

    AppWorld m_world;
    StemGroupEditorView m_editor{m_world.app(), EditorServices{m_world.alerts, m_world.defaults}};
    EditorDriver m_driver{m_editor};
    ShotRecorder m_shots{QStringLiteral("editor")};
};

TEST_F(EditorJourney, ArrangesTheDemoProject)
{
    // Before any import: the empty states and the guide's first hint.
    ASSERT_NE(m_editor.coachMarkOverlay(), nullptr);
    shot("empty-with-first-hint");

    m_editor.refreshButton()->click();
    settle();
    EXPECT_THAT(groupNames(), testing::Contains("Drums"));

    auto *overlay = static_cast<CoachMarkOverlay *>(m_editor.coachMarkOverlay());
    for (int hint = 2; hint <= 6; ++hint) {
        overlay->mainButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->isMoving(); }));
        shot(QStringLiteral("hint-%1").arg(hint));
    }
    EXPECT_EQ(overlay->mainButton()->text(), "Done");
    const QPointer<QWidget> fading(overlay);
    overlay->mainButton()->click();
    settle();
    EXPECT_EQ(m_editor.coachMarkOverlay(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fading.isNull(); }));
    EXPECT_EQ(m_world.defaults.value("hasSeenCoachMarks"), QVariant(true));
    shot("suggested-groups");

    // Start from an empty arrangement and build it by hand.
    m_world.app().stemGroupManager().replaceGroups({});
    settle();
    m_driver.selectRows({"Rhythm Gtr L", "Rhythm Gtr R", "Acoustic Gtr"});
    shot("guitars-selected");
    m_driver.dropOnList(m_editor.model().dragNames("Rhythm Gtr R"));
    settle();
    EXPECT_EQ(groups(), (Groups{{"Rhythm Gtr L", {"Rhythm Gtr L", "Rhythm Gtr R", "Acoustic Gtr"}}}));
    EXPECT_TRUE(m_editor.model().selection().isEmpty());

    m_editor.headerRow().addButton()->click();
    settle();
    m_driver.dropOnCard("Stem Group", {"Kick", "Snare", "Hi-Hat"});
    settle();
    EXPECT_EQ(groups()[1], (std::pair<QString, QStringList>{"Stem Group", {"Kick", "Snare", "Hi-Hat"}}));
    shot("two-groups");

    // A chip to another card and back, then out to the track list.
    m_driver.dropOnCard("Rhythm Gtr L", {"Hi-Hat"});
    settle();
    EXPECT_EQ(groups()[0].second, (QStringList{"Rhythm Gtr L", "Rhythm Gtr R", "Acoustic Gtr", "Hi-Hat"}));
    m_driver.dropOnCard("Stem Group", {"Hi-Hat"});
    settle();
    EXPECT_EQ(groups(), (Groups{{"Rhythm Gtr L", {"Rhythm Gtr L", "Rhythm Gtr R", "Acoustic Gtr"}},
                                {"Stem Group", {"Kick", "Snare", "Hi-Hat"}}}));
    m_driver.dropOnTrackList({"Hi-Hat"});
    settle();
    EXPECT_EQ(groups(), (Groups{{"Rhythm Gtr L", {"Rhythm Gtr L", "Rhythm Gtr R", "Acoustic Gtr"}},
                                {"Stem Group", {"Kick", "Snare"}}}));

    // Rename both cards in place.
    StemGroupCardView *drums = m_driver.card("Stem Group");
    drums->beginRename();
    drums->nameField()->selectAll();
    QTest::keyClicks(drums->nameField(), "  Drums ");
    shot("renaming");
    QTest::keyClick(drums->nameField(), Qt::Key_Return);
    settle();
    StemGroupCardView *guitars = m_driver.card("Rhythm Gtr L");
    guitars->beginRename();
    guitars->nameField()->selectAll();
    QTest::keyClicks(guitars->nameField(), "Guitars");
    QTest::keyClick(guitars->nameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(groupNames(), (QStringList{"Guitars", "Drums"}));
    shot("renamed");

    // Undo and Redo through the header row.
    m_editor.headerRow().undoButton()->click();
    settle();
    EXPECT_EQ(groupNames(), (QStringList{"Rhythm Gtr L", "Drums"}));
    m_editor.headerRow().redoButton()->click();
    settle();
    EXPECT_EQ(groupNames(), (QStringList{"Guitars", "Drums"}));

    // A drop named like an existing group asks first.
    m_world.app().stemGroupManager().renameGroup(m_driver.card("Drums")->groupId(), "Bass DI");
    m_world.alerts.answerWith("Add to Existing Group");
    m_driver.dropOnList({"Bass DI"});
    settle();
    EXPECT_EQ(groups()[1], (std::pair<QString, QStringList>{"Bass DI", {"Kick", "Snare", "Bass DI"}}));
    EXPECT_EQ(m_world.alerts.alerts().last().title, QStringLiteral("A group named \u201cBass DI\u201d already exists."));
    shot("added-to-existing");

    // One Stem per Track over the groups.
    m_world.alerts.answerWith("Replace Groups");
    m_editor.oneStemPerTrackButton()->click();
    settle();
    EXPECT_EQ(m_world.alerts.alerts().last().title, "Replace 2 groups with one group per track?");
    EXPECT_EQ(groupNames().first(), "Drums");
    EXPECT_TRUE(m_editor.duplicateNotice().isVisible());
    shot("one-stem-per-track");
    m_editor.duplicateNotice().seeMoreButton()->click();
    settle();
    ASSERT_NE(m_editor.duplicateNotice().popover(), nullptr);
    m_shots.shot(*m_editor.duplicateNotice().popover(), "duplicate-names-popover");
    m_editor.duplicateNotice().popover()->close();

    m_editor.resize(900, 600);
    shot("smallest-window");

    const QJsonObject stored =
        QJsonDocument::fromJson(readFile(m_world.app().stemGroupManager().storePath())).object();
    QStringList storedNames;
    for (const QJsonValue &group : stored.value("stemGroups").toArray()) {
        storedNames.append(group.toObject().value("name").toString());
    }
    EXPECT_EQ(storedNames, groupNames());
}

} // namespace
} // namespace qv::test
