#include "batch/bounceconfirmsheet.h"
#include "batch/namingrowview.h"
#include "guisupport/focuspictures.h"
#include "guisupport/namingsheetdriver.h"
#include "guisupport/shotrecorder.h"
#include "guisupport/writtenorder.h"
#include "platform/memorykeyvaluestore.h"
#include "sessionstart.h"
#include "ui/elidedlabel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using qv::BounceConfirmSheet;
using qv::NamingElement;
using qv::test::NamingSheetDriver;
using qv::test::kSessionStart;

namespace {

const QStringList kDefaultOrder{"stem", "stemIndex", "date", "version"};

class BounceConfirmSheetTest : public ::testing::Test {
protected:
    // The stems are named Drums (or as asked), Stem 2, Stem 3...; the output folder is empty.
    std::unique_ptr<BounceConfirmSheet> openSheet(const QString &project = "Song", int stems = 5,
                                                  const QString &firstStem = "Drums")
    {
        qv::Session session = qv::Session::makeDefault(kSessionStart);
        session.name = project;
        session.outputFolder = QUrl::fromLocalFile(output.path());
        QList<qv::StemGroup> groups;
        for (int i = 0; i < stems; ++i) {
            groups.append(qv::StemGroup::withName(i == 0 ? firstStem : QString("Stem %1").arg(i + 1), i));
        }
        auto sheet = std::make_unique<BounceConfirmSheet>(
            defaults, qv::NamingPreview(session, project, groups, kSessionStart),
            [this](const QList<NamingElement> &elements) {
                confirmed.append(elements);
                return goesAhead;
            });
        sheet->show();
        QCoreApplication::processEvents();
        return sheet;
    }

    qv::MemoryKeyValueStore defaults;
    QTemporaryDir output;
    QList<QList<NamingElement>> confirmed;
    bool goesAhead = true; // what the presenter answers a confirm
};

TEST_F(BounceConfirmSheetTest, FirstUseShowsTheFourRowsWithTheStemLockedOn)
{
    auto sheet = openSheet("Song", 3);
    NamingSheetDriver driver(*sheet);
    qv::test::ShotRecorder("naming-sheet").shot(*sheet, "first-use");
    EXPECT_EQ(driver.rowIds(), kDefaultOrder);
    for (const QString &id : kDefaultOrder) {
        ASSERT_TRUE(driver.checkBox(id)) << id.toStdString();
        EXPECT_TRUE(driver.checkBox(id)->isChecked()) << id.toStdString();
        EXPECT_EQ(driver.checkBox(id)->isEnabled(), id != "stem") << id.toStdString();
    }
    EXPECT_EQ(sheet->preview(), "Song_Drums_01-03_20250301_v001.wav");
    EXPECT_EQ(sheet->confirmButton()->text(), "Bounce 3 Stems");
    EXPECT_EQ(openSheet("Song", 1)->confirmButton()->text(), "Bounce 1 Stems");
    EXPECT_EQ(openSheet("")->preview(), "Drums_01-05_20250301_v001.wav") << "no project, no part for it";
    EXPECT_FALSE(sheet->confirmButton()->isDefault() || sheet->confirmButton()->autoDefault());
}

TEST_F(BounceConfirmSheetTest, UncheckingRemovesAtOnceAndIsThereAgainAfterConfirming)
{
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    driver.setChecked("date", false);
    EXPECT_EQ(sheet->preview(), "Song_Drums_01-05_v001.wav");
    driver.confirm();
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_FALSE(confirmed[0][2].isEnabled);
    EXPECT_TRUE(sheet->isVisible()) << "the presenter closes the sheet";

    auto next = openSheet();
    EXPECT_FALSE(NamingSheetDriver(*next).checkBox("date")->isChecked());
}

TEST_F(BounceConfirmSheetTest, AConfirmThePresenterRefusesStoresNothing)
{
    auto sheet = openSheet();
    NamingSheetDriver(*sheet).setChecked("date", false);
    goesAhead = false;
    NamingSheetDriver(*sheet).confirm();
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_FALSE(confirmed[0][2].isEnabled) << "handed back all the same";
    EXPECT_TRUE(NamingSheetDriver(*openSheet()).checkBox("date")->isChecked());
}

TEST_F(BounceConfirmSheetTest, ReordersByDroppingOneRowOnAnother)
{
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    EXPECT_TRUE(driver.drop("version", "stem"));
    EXPECT_EQ(driver.rowIds(), (QStringList{"version", "stem", "stemIndex", "date"}));
    EXPECT_EQ(sheet->preview(), "Song_v001_Drums_01-05_20250301.wav");
    EXPECT_TRUE(driver.drop("version", "date"));
    EXPECT_EQ(driver.rowIds(), kDefaultOrder);

    EXPECT_FALSE(driver.drop("text from another application", "date"));
    EXPECT_FALSE(driver.drop("date", "date"));
    QMimeData noText;
    noText.setData("application/octet-stream", "x");
    EXPECT_FALSE(driver.dropOn("date", noText));
    // Another application's text, even a row's id, is not ours to move.
    QMimeData plainId;
    plainId.setText(QStringLiteral("version"));
    EXPECT_FALSE(driver.dropOn("stem", plainId));
    EXPECT_EQ(driver.rowIds(), kDefaultOrder);
}

TEST_F(BounceConfirmSheetTest, ReturnInTheVersionFieldEndsTheEditAndLeavesTheSheetOpen)
{
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    qv::test::ShotRecorder shots("naming-sheet-version");
    driver.typeVersion("mix2", false);
    ASSERT_TRUE(driver.versionField());
    EXPECT_TRUE(driver.versionField()->hasFocus());
    EXPECT_EQ(sheet->preview(), "Song_Drums_01-05_20250301_mix2.wav");
    QCoreApplication::processEvents();
    shots.shot(*sheet, "editing");
    QTest::keyClick(driver.versionField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    shots.shot(*sheet, "edited");

    EXPECT_EQ(driver.versionField(), nullptr) << "the field gave way to the row";
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_TRUE(confirmed.isEmpty());
    QStringList rowTexts;
    for (const QLabel *label : sheet->row("version")->findChildren<QLabel *>()) {
        rowTexts.append(label->text());
    }
    EXPECT_TRUE(rowTexts.contains("mix2"));

    driver.confirm();
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_EQ(confirmed[0].last().token, "mix2");
    EXPECT_EQ(qv::NamingOrder::load(defaults).last().token, "v{Version}") << "the stored order keeps its token";
}

TEST_F(BounceConfirmSheetTest, CancelStoresNothing)
{
    const struct {
        const char *name;
        std::function<void(BounceConfirmSheet &)> close;
    } cases[] = {
        {"Cancel", [](BounceConfirmSheet &sheet) { NamingSheetDriver(sheet).cancel(); }},
        {"Esc", [](BounceConfirmSheet &sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
        {"window close", [](BounceConfirmSheet &sheet) { sheet.close(); }},
    };
    for (const auto &c : cases) {
        auto sheet = openSheet();
        NamingSheetDriver(*sheet).drop("version", "stem");
        c.close(*sheet);
        EXPECT_FALSE(sheet->isVisible()) << c.name;
        EXPECT_EQ(sheet->result(), QDialog::Rejected) << c.name;
        EXPECT_EQ(NamingSheetDriver(*openSheet()).rowIds(), kDefaultOrder) << c.name;
    }
    EXPECT_TRUE(confirmed.isEmpty());
}

// The flat Cancel has no frame for the style to draw the focus on: a Tab onto
// it must still show where the keyboard is.
TEST_F(BounceConfirmSheetTest, TheFlatCancelShowsTheFocusWhenTabbedOnto)
{
    auto sheet = openSheet();
    const qv::test::FocusPictures pictures = qv::test::FocusPictures::of(*sheet->cancelButton());
    ASSERT_TRUE(pictures.tookTheFocus);
    EXPECT_GE(pictures.weakestSide(3), 3.0);
    EXPECT_TRUE(pictures.sameInside(3)) << "the ring leaves the label as it was";
}

TEST_F(BounceConfirmSheetTest, TheVersionFieldEndsItsEditWhenItLosesTheFocusTypedInOrNot)
{
    for (const QString typed : {"", "mix2"}) {
        auto sheet = openSheet();
        NamingSheetDriver driver(*sheet);
        driver.typeVersion(typed, false);
        ASSERT_TRUE(driver.versionField() && driver.versionField()->hasFocus()) << typed.toStdString();
        sheet->cancelButton()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(driver.versionField(), nullptr) << typed.toStdString();
        EXPECT_EQ(sheet->preview().contains("mix2"), !typed.isEmpty()) << typed.toStdString();
    }

    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    driver.typeVersion("", false);
    ASSERT_TRUE(driver.versionField());
    QFocusEvent toItsMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(driver.versionField(), &toItsMenu);
    QCoreApplication::processEvents();
    EXPECT_NE(driver.versionField(), nullptr) << "its own context menu keeps the edit going";
}

// A click that takes the focus from the version field ends the edit and still
// does what it clicks: the row under the pointer stays, and every box shown
// agrees with the preview and with what confirming hands back.
TEST_F(BounceConfirmSheetTest, AClickThatEndsTheVersionEditDoesWhatItClicks)
{
    const struct {
        const char *box;
        const char *preview;
        const char *tokens;
    } cases[] = {
        {"date", "Song_Drums_01-05_mix2.wav", "{Stem} {StemIndex} mix2"},
        {"stemIndex", "Song_Drums_20250301_mix2.wav", "{Stem} {Date} mix2"},
        {"version", "Song_Drums_01-05_20250301.wav", "{Stem} {StemIndex} {Date}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        confirmed.clear();
        qv::NamingOrder::save(defaults, qv::NamingOrder::defaultOrder());
        auto sheet = openSheet();
        NamingSheetDriver driver(*sheet);
        driver.typeVersion("mix2", false);
        ASSERT_TRUE(driver.versionField() && driver.versionField()->hasFocus());
        const QPointer<QCheckBox> aimedAt = driver.checkBox(c.box);
        ASSERT_TRUE(aimedAt->isChecked());
        QCoreApplication::processEvents(); // laid out, as the user sees it
        // Through the window, as a real click comes: the press moves the focus first.
        const QPoint onTheBox = aimedAt->mapTo(sheet.get(), QPoint(aimedAt->height() / 2, aimedAt->height() / 2));
        QTest::mouseClick(sheet->windowHandle(), Qt::LeftButton, {}, onTheBox);
        QCoreApplication::processEvents();

        EXPECT_EQ(driver.versionField(), nullptr) << "the click ended the edit";
        EXPECT_EQ(driver.checkBox(c.box), aimedAt.data()) << "the box clicked is still the one shown";
        EXPECT_EQ(sheet->preview(), c.preview);
        for (const NamingElement &element : sheet->order().elements()) {
            QCheckBox *shown = driver.checkBox(element.id);
            ASSERT_NE(shown, nullptr) << element.id.toStdString();
            EXPECT_TRUE(shown->isVisible()) << element.id.toStdString();
            EXPECT_EQ(shown->isChecked(), element.isTaken()) << element.id.toStdString();
        }
        driver.confirm();
        ASSERT_EQ(confirmed.size(), 1);
        QStringList tokens;
        for (const NamingElement &element : confirmed[0]) {
            if (element.isTaken()) {
                tokens.append(element.token);
            }
        }
        EXPECT_EQ(tokens.join(' '), c.tokens);
    }
}

TEST_F(BounceConfirmSheetTest, TheDividersLieBetweenTheRowsAfterEveryChange)
{
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    const auto crossings = [&sheet] {
        sheet->layout()->activate();
        QStringList found;
        for (const QFrame *line : sheet->findChildren<QFrame *>()) {
            if (line->frameShape() != QFrame::HLine || !line->isVisible()) {
                continue;
            }
            const QRect lineRect(line->mapTo(sheet.get(), QPoint()), line->size());
            for (const qv::NamingRowView *row : sheet->findChildren<qv::NamingRowView *>()) {
                if (row->isVisible() && QRect(row->mapTo(sheet.get(), QPoint()), row->size()).intersects(lineRect)) {
                    found.append(row->elementId());
                }
            }
        }
        return found;
    };
    EXPECT_EQ(crossings(), QStringList());
    driver.setChecked("date", false);
    driver.typeVersion("mix2");
    EXPECT_EQ(crossings(), QStringList()) << "the version edited";
    driver.drop("version", "stem");
    EXPECT_EQ(crossings(), QStringList()) << "the rows reordered";
    qsizetype dividers = 0;
    for (const QFrame *line : sheet->findChildren<QFrame *>()) {
        dividers += line->frameShape() == QFrame::HLine && line->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(dividers, kDefaultOrder.size()) << "one under each row but the last, one above the buttons";
}

TEST_F(BounceConfirmSheetTest, ALongNameInThePreviewNeverWidensTheSheet)
{
    const QString project = QString(300, QLatin1Char('x'));
    auto sheet = openSheet(project);
    qv::test::ShotRecorder("naming-sheet").shot(*sheet, "long-project-name");

    EXPECT_TRUE(sheet->preview().startsWith(project + QStringLiteral("_Drums_")));
    EXPECT_LT(sheet->minimumSizeHint().width(), 600);
    EXPECT_LT(sheet->width(), 600);
}

TEST_F(BounceConfirmSheetTest, ThePreviewReadsInTheOrderTheFileNameIsWritten)
{
    // "Lead vocal" and "song" in Hebrew, "guitar" in Arabic.
    const QString leadVocal = QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e8\u05d0\u05e9\u05d9\u05ea");
    const QString guitar = QStringLiteral("\u063a\u064a\u062a\u0627\u0631");
    const QString song = QStringLiteral("\u05e9\u05d9\u05e8");
    const struct {
        QString project;
        QString stem;
        QString written;
    } cases[] = {
        {"Names Test", leadVocal, "Names Test_" + leadVocal + "_01-06_20250301_v001.wav"},
        {"Names Test", guitar, "Names Test_" + guitar + "_01-06_20250301_v001.wav"},
        {song, "Drums", song + "_Drums_01-06_20250301_v001.wav"},
        {"Names Test", song + " 2", "Names Test_" + song + " 2_01-06_20250301_v001.wav"},
    };
    for (const auto &c : cases) {
        auto sheet = openSheet(c.project, 6, c.stem);
        EXPECT_EQ(sheet->preview(), c.written) << "the name itself, byte for byte";
        const auto *label = sheet->findChild<qv::ElidedLabel *>();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(qv::test::showsInWrittenOrder(label->text(), c.written, label->font())) << c.written.toStdString();
    }
}

TEST_F(BounceConfirmSheetTest, ThePreviewReadsTheFolderAgainWhenConfirmed)
{
    auto sheet = openSheet();
    EXPECT_EQ(sheet->preview(), "Song_Drums_01-05_20250301_v001.wav");
    QFile earlier(QDir(output.path()).filePath("Song_Drums_01-05_20250301_v001.wav"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    NamingSheetDriver(*sheet).confirm();
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_EQ(sheet->preview(), "Song_Drums_01-05_20250301_v002.wav") << "what the batch will write";
}

TEST_F(BounceConfirmSheetTest, TheVersionRowShowsTheVersionThePreviewShows)
{
    const auto earlierBatch = [this](const char *version) {
        QFile earlier(QDir(output.path()).filePath(QStringLiteral("Song_Drums_01-05_20250301_v%1.wav").arg(version)));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    };
    const auto rowTexts = [](const BounceConfirmSheet &sheet) {
        QStringList texts;
        for (const QLabel *label : sheet.row("version")->findChildren<QLabel *>()) {
            if (label->isVisibleTo(&sheet)) {
                texts.append(label->text());
            }
        }
        return texts;
    };
    earlierBatch("001");
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    EXPECT_EQ(sheet->preview(), "Song_Drums_01-05_20250301_v002.wav");
    EXPECT_TRUE(rowTexts(*sheet).contains("v002")) << rowTexts(*sheet).join(", ").toStdString();

    earlierBatch("002");
    sheet->refreshPreview();
    EXPECT_EQ(sheet->preview(), "Song_Drums_01-05_20250301_v003.wav") << "another window's batch wrote v002";
    EXPECT_TRUE(rowTexts(*sheet).contains("v003")) << rowTexts(*sheet).join(", ").toStdString();

    driver.setChecked("version", false);
    EXPECT_TRUE(rowTexts(*sheet).contains("v003")) << "the version checking it gives";

    driver.typeVersion("", false);
    ASSERT_TRUE(driver.versionField());
    EXPECT_EQ(driver.versionField()->placeholderText(), "v003");
    QTest::keyClicks(driver.versionField(), "mix2");
    QTest::keyClick(driver.versionField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rowTexts(*sheet).contains("mix2"));
    EXPECT_FALSE(rowTexts(*sheet).contains("v003")) << "the typed text in its place";
}

TEST_F(BounceConfirmSheetTest, NoControlIsClippedAtAnyNameLength)
{
    // "Lead vocal" in Hebrew, over and over.
    const QString rightToLeft =
        QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e8\u05d0\u05e9\u05d9\u05ea ").repeated(30).left(300);
    const struct {
        const char *name;
        QString stem;
        bool editingVersion;
    } cases[] = {
        {"short", "Drums", false},
        {"30-letters", QString(30, QLatin1Char('x')), true},
        {"60-letters", QString(60, QLatin1Char('x')), false},
        {"words-of-120-letters", QStringLiteral("Lead vocal ").repeated(11).trimmed(), true},
        {"300-letters", QString(300, QLatin1Char('x')), false},
        {"300-letters-editing", QString(300, QLatin1Char('x')), true},
        {"300-right-to-left", rightToLeft, false},
        {"2000-letters", QString(2000, QLatin1Char('W')), false},
    };
    qv::test::ShotRecorder shots("naming-sheet-name-lengths");
    for (const auto &c : cases) {
        auto sheet = openSheet("Names Test", 6, c.stem);
        if (c.editingVersion) {
            NamingSheetDriver(*sheet).typeVersion("mix2", false);
        }
        for (const int width : {380, 420, 640}) {
            sheet->resize(width, sheet->height());
            QCoreApplication::processEvents();
            const std::string where = std::string(c.name) + " at " + std::to_string(width);
            shots.shot(*sheet, QStringLiteral("%1-%2").arg(QString::fromLatin1(c.name)).arg(width));
            QList<QWidget *> controls;
            for (QCheckBox *box : sheet->findChildren<QCheckBox *>()) {
                controls.append(box);
            }
            for (QPushButton *button : sheet->findChildren<QPushButton *>()) {
                controls.append(button);
            }
            if (c.editingVersion) {
                controls.append(NamingSheetDriver(*sheet).versionField());
            }
            for (QWidget *control : controls) {
                ASSERT_NE(control, nullptr) << where;
                if (!control->isVisible()) {
                    continue;
                }
                const QString text = control->property("text").toString();
                EXPECT_GE(control->height(), control->sizeHint().height()) << where << " " << text.toStdString();
                EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                    << where << " " << text.toStdString() << ": whole within what holds it";
                EXPECT_TRUE(sheet->rect().contains(QRect(control->mapTo(sheet.get(), QPoint()), control->size())))
                    << where << " " << text.toStdString() << ": whole within the sheet";
            }
        }
    }
}

} // namespace
