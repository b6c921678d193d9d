#include "automation/stemfilenames.h"
#include "editor/renameedit.h"

#include <QStringList>

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(TrimmedBlanks, RemovesSpacesAndTabsAtTheEndsOnly)
{
    EXPECT_EQ(StemFileNames::trimmedBlanks(QStringLiteral(" \t Drums  Bus \u00a0\u3000")), QStringLiteral("Drums  Bus"));
    EXPECT_EQ(StemFileNames::trimmedBlanks(QStringLiteral("\u2003\t")), QString());
    EXPECT_EQ(StemFileNames::trimmedBlanks(QStringLiteral("\nDrums\r\n")), QStringLiteral("\nDrums\r\n"));
    EXPECT_EQ(StemFileNames::trimmedBlanks(QString()), QString());
}

enum class Step { type, returnKey, escape, focusLoss, contextMenu };

struct RenameCase {
    const char *name;
    QString typed;
    QList<Step> steps;
    QStringList renames;
};

void PrintTo(const RenameCase &value, std::ostream *out)
{
    *out << value.name;
}

class Rename : public testing::TestWithParam<RenameCase> {};

TEST_P(Rename, CallsOnRenameAsTheUserExpects)
{
    QStringList renames;
    RenameEdit edit([&](const QString &name) { renames.append(name); });
    edit.begin("Drums");
    EXPECT_EQ(edit.text(), "Drums");
    for (Step step : GetParam().steps) {
        switch (step) {
        case Step::type:
            edit.setText(GetParam().typed);
            break;
        case Step::returnKey:
            edit.commit();
            break;
        case Step::focusLoss:
            edit.focusLost(Qt::MouseFocusReason);
            break;
        case Step::contextMenu:
            EXPECT_FALSE(edit.focusLost(Qt::PopupFocusReason));
            EXPECT_TRUE(edit.isEditing());
            break;
        case Step::escape:
            edit.cancel();
            break;
        }
    }
    EXPECT_EQ(renames, GetParam().renames);
    EXPECT_FALSE(edit.isEditing());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rename,
    testing::Values(
        RenameCase{"ReturnWithBlanks", "  Drum Bus\t", {Step::type, Step::returnKey}, {"Drum Bus"}},
        RenameCase{"BlanksOnly", " \t ", {Step::type, Step::returnKey}, {}},
        RenameCase{"EscapeThenFocusLoss", "Perc", {Step::type, Step::escape, Step::focusLoss}, {}},
        RenameCase{"FocusLoss", "Perc", {Step::type, Step::focusLoss}, {"Perc"}},
        RenameCase{"ReturnThenFocusLoss", "Perc", {Step::type, Step::returnKey, Step::focusLoss}, {"Perc"}},
        RenameCase{"UnchangedName", "", {Step::returnKey}, {"Drums"}},
        RenameCase{"ContextMenuThenReturn", "Perc", {Step::type, Step::contextMenu, Step::returnKey}, {"Perc"}},
        RenameCase{"ContextMenuThenFocusLoss", "Perc", {Step::type, Step::contextMenu, Step::focusLoss}, {"Perc"}}),
    [](const auto &info) { return info.param.name; });

TEST(RenameEditAgain, ASecondEditStartsFromTheCurrentName)
{
    QStringList renames;
    RenameEdit edit([&](const QString &name) { renames.append(name); });
    edit.begin("Drums");
    edit.setText("Perc");
    edit.cancel();
    edit.begin("Drums");
    EXPECT_EQ(edit.text(), "Drums");
    EXPECT_THAT(renames, IsEmpty());
    edit.commit();
    EXPECT_THAT(renames, ElementsAre("Drums"));
}

} // namespace
} // namespace qv
