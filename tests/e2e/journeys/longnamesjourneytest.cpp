#include "journeyrig.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "editor/headerrowview.h"
#include "batch/jobrowview.h"
#include "editor/stemgroupcardview.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/stemgroupeditorview.h"
#include "editor/stemgrouplistview.h"
#include "editor/trackpaneview.h"
#include "editor/trackrowview.h"
#include "guisupport/editordriver.h"
#include "guisupport/namingsheetdriver.h"
#include "model/stemgroupmanager.h"
#include "onboarding/widgettexts.h"
#include "pipeline/bounceorchestrator.h"
#include "support/bouncescenario.h"
#include "ui/elidedlabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

QString repeatedTo(const QString &text, qsizetype length)
{
    return text.repeated(length / text.size() + 1).left(length);
}

// Three hundred letters without a space: one joins the vocals by its keyword,
// the other matches no keyword and stays unassigned.
const QString kLongVocal = repeatedTo(QStringLiteral("LeadVoxHarmonyStackDoubledThreeTimesWithTheWideChorusSend"), 300);
const QString kLongPercussion = repeatedTo(QStringLiteral("Tambourineshakercongaandguiroloopfromthelatenightoverdub"), 300);
const QString kMarkup = QStringLiteral("<b>x</b>");
// "Rhythm guitar", in Arabic.
const QString kArabicTrack = QStringLiteral("\u063a\u064a\u062a\u0627\u0631 \u0625\u064a\u0642\u0627\u0639\u064a");
// "The choir's harmonies of the second verse", in Hebrew, long enough to be cut short.
const QString kHebrewGroup = QStringLiteral("\u05d4\u05e8\u05de\u05d5\u05e0\u05d9\u05d5\u05ea \u05d4\u05de\u05e7\u05d4\u05dc\u05d4 "
                                            "\u05e9\u05dc \u05d4\u05d1\u05d9\u05ea \u05d4\u05e9\u05e0\u05d9 ")
                                 .repeated(3)
                                 .trimmed();

SimProject projectWithLongNames()
{
    SimProject project = SimProject::demo();
    double tone = 1180;
    for (const QString &name : {kLongVocal, kLongPercussion, kMarkup, kArabicTrack}) {
        SimTrack track;
        track.name = name;
        track.toneHz = tone;
        tone += 40;
        project.tracks.push_back(track);
    }
    return project;
}

// Whether the widget lies within the other's width.
bool withinWidth(const QWidget &widget, const QWidget &outer)
{
    const QPoint left = widget.mapTo(&outer, QPoint(0, 0));
    return left.x() >= 0 && left.x() + widget.width() <= outer.width();
}

// Nothing of the scroll area's content lies beyond its sides, and no content is scrolled to.
void expectFitsSideways(const QScrollArea &area, const std::string &where)
{
    EXPECT_EQ(area.horizontalScrollBar()->maximum(), 0) << where;
    EXPECT_LE(area.widget()->width(), area.viewport()->width()) << where;
}

class LongNamesJourney : public testing::Test {
protected:
    StemGroupCardView *card(const QString &group) { return driver.card(group); }

    // The cards, their buttons and chips, and the track rows all within the window.
    void expectEditorFits(const std::string &where)
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        StemGroupListView &list = editor.groupList();
        expectFitsSideways(list, where);
        for (StemGroupCardView *shown : list.cards()) {
            EXPECT_TRUE(withinWidth(*shown, *list.viewport())) << where;
            for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
                if (button->isVisibleTo(shown)) {
                    EXPECT_TRUE(withinWidth(*button, *shown)) << where << ": every button in sight";
                }
            }
        }
        for (TrackRowView *row : editor.trackPane().rows()) {
            EXPECT_TRUE(withinWidth(*row, editor.trackPane())) << where;
        }
    }

    // Double-clicks the card's title and types the name, as a user renames a group.
    void rename(const QString &group, const QString &name)
    {
        StemGroupCardView *target = card(group);
        ASSERT_NE(target, nullptr);
        for (ElidedLabel *label : target->findChildren<ElidedLabel *>()) {
            if (label->fullText() == group && label->isVisible()) {
                QTest::mouseDClick(label, Qt::LeftButton);
                break;
            }
        }
        ASSERT_TRUE(target->isEditingName());
        target->nameField()->selectAll();
        // Key by key, each bringing its letter, as a Hebrew keyboard types.
        for (const QChar letter : name) {
            QTest::sendKeyEvent(QTest::Click, target->nameField(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        }
        QTest::keyClick(target->nameField(), Qt::Key_Return);
    }

    QList<StemGroup> groups() { return rig.state().stemGroupManager().stemGroups(); }

    JourneyRig rig{QStringLiteral("long-names"), projectWithLongNames()};
    StemGroupEditorView &editor = rig.launchToEditor();
    EditorDriver driver{editor};
};

TEST_F(LongNamesJourney, LongAndRightToLeftNamesThroughTheEditorAndAWholeBatch)
{
    ASSERT_TRUE(groups().size() > 2);
    rig.window().resize(1600, 1000);
    EXPECT_TRUE(card(QStringLiteral("Vocals"))->chips().size() > 1) << "the long vocal joined its keyword group";
    rig.shot(QStringLiteral("imported-1600x1000"));
    expectEditorFits("imported");

    // Dragged onto the list: a group named after the long track.
    driver.dropOnList({kLongPercussion});
    ASSERT_TRUE(qv::test::waitUntil([&] { return groups().last().name == kLongPercussion; }));
    rig.shot(QStringLiteral("long-track-dropped-1600x1000"));
    expectEditorFits("long track dropped");

    // A new group, renamed in Hebrew, takes the Arabic track; another the markup.
    QTest::mouseClick(editor.headerRow().addButton(), Qt::LeftButton);
    const QString added = groups().last().name;
    rename(added, kHebrewGroup);
    ASSERT_EQ(groups().last().name, kHebrewGroup);
    driver.dropOnCard(kHebrewGroup, {kArabicTrack});
    driver.dropOnList({kMarkup});
    ASSERT_TRUE(qv::test::waitUntil([&] { return groups().last().name == kMarkup; }));
    EXPECT_EQ(groups().value(groups().size() - 2).trackNames, QStringList{kArabicTrack});
    EXPECT_TRUE(visiblePlainTexts(*card(kMarkup)).contains(kMarkup)) << "markup shown as typed";
    rig.shot(QStringLiteral("right-to-left-and-markup-1600x1000"));
    expectEditorFits("renamed at 1600 x 1000");

    rig.window().resize(rig.window().minimumSize());
    ASSERT_EQ(rig.window().size(), QSize(900, 600));
    rig.shot(QStringLiteral("groups-900x600"));
    expectEditorFits("at 900 x 600");
    editor.groupList().verticalScrollBar()->setValue(editor.groupList().verticalScrollBar()->maximum());
    rig.shot(QStringLiteral("groups-scrolled-down-900x600"));

    // The whole batch: the long name's file is too long for the disk and fails; every other stem is written.
    const QList<StemGroup> bounced = groups();
    const QString output = QDir::homePath() + QStringLiteral("/Music/Stems/Long Names");
    ASSERT_TRUE(QDir().mkpath(output));
    rig.folderChooser().answerWith(QUrl::fromLocalFile(output));
    QTest::mouseClick(visibleButton(editor, QStringLiteral("Bounce All Stems")), Qt::LeftButton);
    BounceConfirmSheet *sheet = rig.batchStart().namingSheet();
    ASSERT_NE(sheet, nullptr);
    NamingSheetDriver naming(*sheet);
    naming.setChecked(QStringLiteral("date"), false);
    const std::unique_ptr<JobStateHooks::HeldJob> hold = rig.holdAtFileWait(kHebrewGroup, [&] { naming.confirm(); });
    ASSERT_TRUE(hold->isHeld());
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.batchStart().progressSheet() != nullptr; }));
    BatchBounceView &progress = *rig.batchStart().progressSheet();
    auto *jobList = progress.findChild<QScrollArea *>();
    ASSERT_NE(jobList, nullptr);
    const auto expectSheetFits = [&](const std::string &when) {
        expectFitsSideways(*jobList, when);
        for (const BounceJob &job : progress.progress().jobs()) {
            JobRowView *row = progress.row(job.id);
            ASSERT_NE(row, nullptr) << when;
            EXPECT_TRUE(withinWidth(*row, *jobList->viewport())) << when;
            if (row->actionButton()) {
                EXPECT_TRUE(withinWidth(*row->actionButton(), *jobList->viewport())) << when;
            }
            for (const ElidedLabel *label : row->findChildren<ElidedLabel *>()) {
                EXPECT_FALSE(label->text().isEmpty()) << when;
                if (label->fullText() == kLongPercussion) {
                    EXPECT_TRUE(label->isElided()) << when;
                }
                if (label->maxLines() == ElidedLabel::kAnyLines) {
                    EXPECT_FALSE(label->isElided()) << when << ": a status is shown whole";
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << when;
                }
            }
        }
    };
    ASSERT_EQ(progress.size(), progress.minimumSize()) << "the sheet opens at its smallest";
    rig.shot(progress, QStringLiteral("progress-mid-batch"));
    expectSheetFits("mid-batch");
    hold->release();

    ASSERT_TRUE(qv::test::waitUntil([&] { return progress.progress().isComplete() && !rig.state().isBouncing(); }));
    rig.shot(progress, QStringLiteral("progress-done"));
    expectSheetFits("done");
    progress.resize(1000, 700);
    rig.shot(progress, QStringLiteral("progress-done-1000x700"));
    expectSheetFits("done, wider");

    // On disk: every stem with tracks but the long one, holding exactly its tracks.
    const QList<BounceJob> jobs = rig.state().bounceOrchestrator().snapshot().queue;
    ASSERT_EQ(jobs.size(), bounced.size());
    const QString count = QString::number(jobs.size()).rightJustified(2, QLatin1Char('0'));
    int written = 0;
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const StemGroup &group = bounced[i];
        const QString where = QStringLiteral("stem %1").arg(i + 1);
        if (group.trackNames.isEmpty()) {
            EXPECT_EQ(jobs[i].status.kind(), BounceJobStatus::Kind::skipped) << where.toStdString();
            continue;
        }
        if (group.name == kLongPercussion) {
            EXPECT_EQ(jobs[i].status.kind(), BounceJobStatus::Kind::failed) << "its file name passes the limit";
            continue;
        }
        const QString index = QStringLiteral("_%1-%2").arg(QString::number(i + 1).rightJustified(2, QLatin1Char('0')), count);
        const QStringList files = QDir(output).entryList({QStringLiteral("*") + index + QStringLiteral("*")}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << where.toStdString();
        ++written;
        EXPECT_EQ(BounceScenario::tonesIn(rig.logic(), QDir(output).filePath(files[0])),
                  BounceScenario::tonesOf(rig.logic(), group.trackNames))
            << where.toStdString();
        if (group.name == kHebrewGroup) {
            EXPECT_TRUE(files[0].contains(kHebrewGroup)) << files[0].toStdString();
        }
    }
    EXPECT_EQ(QDir(output).entryList(QDir::Files).size(), written);
    QTest::keyClick(&progress, Qt::Key_Escape);
    ASSERT_TRUE(qv::test::waitUntil([&] { return rig.batchStart().progressSheet() == nullptr; }));
    rig.shot(QStringLiteral("after-the-batch-900x600"));
    rig.window().resize(1600, 1000);
    rig.shot(QStringLiteral("after-the-batch-1600x1000"));
    expectEditorFits("after the batch");
}

} // namespace
} // namespace qv::test
