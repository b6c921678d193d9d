#include "editor/bounceconfirmsheet.h"
#include "editor/namingrowview.h"
#include "guisupport/namingsheetdriver.h"
#include "guisupport/shotrecorder.h"
#include "platform/memorykeyvaluestore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using qv::BounceConfirmSheet;
using qv::NamingElement;
using qv::test::NamingSheetDriver;

namespace {

const QDate kFirstOfMarch(2025, 3, 1);
const QStringList kDefaultIds{"stem", "stemIndex", "date", "version"};

class BounceConfirmSheetTest : public ::testing::Test {
protected:
    std::unique_ptr<BounceConfirmSheet> openSheet(const QString &project = "Song", int stems = 5)
    {
        auto sheet = std::make_unique<BounceConfirmSheet>(
            defaults, BounceConfirmSheet::Content{project, stems, kFirstOfMarch},
            [this](const QList<NamingElement> &elements) { confirmed.append(elements); });
        sheet->show();
        QCoreApplication::processEvents();
        return sheet;
    }

    qv::MemoryKeyValueStore defaults;
    QList<QList<NamingElement>> confirmed;
};

} // namespace

TEST_F(BounceConfirmSheetTest, FirstUseShowsTheFourRowsWithTheStemLockedOn)
{
    auto sheet = openSheet("Song", 3);
    NamingSheetDriver driver(*sheet);
    qv::test::ShotRecorder("naming-sheet").shot(*sheet, "first-use");
    EXPECT_EQ(driver.rowIds(), kDefaultIds);
    for (const QString &id : kDefaultIds) {
        ASSERT_TRUE(driver.checkBox(id)) << id.toStdString();
        EXPECT_TRUE(driver.checkBox(id)->isChecked()) << id.toStdString();
        EXPECT_EQ(driver.checkBox(id)->isEnabled(), id != "stem") << id.toStdString();
    }
    EXPECT_EQ(sheet->preview(), "Song_<StemName>_01-03_20250301_v001.wav");
    EXPECT_EQ(sheet->confirmButton()->text(), "Bounce 3 Stems");
    EXPECT_EQ(openSheet("Song", 1)->confirmButton()->text(), "Bounce 1 Stems");
    EXPECT_TRUE(openSheet("")->preview().startsWith("Project_"));
    EXPECT_FALSE(sheet->confirmButton()->isDefault() || sheet->confirmButton()->autoDefault());
}

TEST_F(BounceConfirmSheetTest, UncheckingRemovesAtOnceAndIsThereAgainAfterConfirming)
{
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    driver.setChecked("date", false);
    EXPECT_EQ(sheet->preview(), "Song_<StemName>_01-05_v001.wav");
    driver.confirm();
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_FALSE(confirmed[0][2].isEnabled);
    EXPECT_TRUE(sheet->isVisible()) << "the presenter closes the sheet";

    auto next = openSheet();
    EXPECT_FALSE(NamingSheetDriver(*next).checkBox("date")->isChecked());
}

TEST_F(BounceConfirmSheetTest, ReordersByDroppingOneRowOnAnother)
{
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    EXPECT_TRUE(driver.drop("version", "stem"));
    EXPECT_EQ(driver.rowIds(), (QStringList{"version", "stem", "stemIndex", "date"}));
    EXPECT_EQ(sheet->preview(), "Song_v001_<StemName>_01-05_20250301.wav");
    EXPECT_TRUE(driver.drop("version", "date"));
    EXPECT_EQ(driver.rowIds(), kDefaultIds);

    EXPECT_FALSE(driver.drop("text from another application", "date"));
    EXPECT_FALSE(driver.drop("date", "date"));
    QMimeData noText;
    noText.setData("application/octet-stream", "x");
    EXPECT_FALSE(driver.dropOn("date", noText));
    EXPECT_EQ(driver.rowIds(), kDefaultIds);
}

TEST_F(BounceConfirmSheetTest, ReturnInTheVersionFieldEndsTheEditAndLeavesTheSheetOpen)
{
    auto sheet = openSheet();
    NamingSheetDriver driver(*sheet);
    qv::test::ShotRecorder shots("naming-sheet-version");
    driver.typeVersion("mix2", false);
    ASSERT_TRUE(driver.versionField());
    EXPECT_TRUE(driver.versionField()->hasFocus());
    EXPECT_EQ(sheet->preview(), "Song_<StemName>_01-05_20250301_mix2.wav");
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
        EXPECT_EQ(NamingSheetDriver(*openSheet()).rowIds(), kDefaultIds) << c.name;
    }
    EXPECT_TRUE(confirmed.isEmpty());
}
