#include "editor/trackselection.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Qt::KeyboardModifiers plain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers command = Qt::ControlModifier;

// Unmuted rows then muted rows, as the pane shows them.
const QStringList visible = {"Kick", "Snare", "Bass", "Lead", "Pad (muted)", "FX (muted)"};

struct Click {
    QString name;
    Qt::KeyboardModifiers modifiers;
};

struct SelectionCase {
    const char *name;
    QList<Click> clicks;
    QStringList selected;
    std::optional<QString> lastClicked;
    std::optional<QString> firstSelected;
};

void PrintTo(const SelectionCase &value, std::ostream *out)
{
    *out << value.name;
}

class TrackSelectionClicks : public testing::TestWithParam<SelectionCase> {};

TEST_P(TrackSelectionClicks, LeaveTheSelectionAndAnchors)
{
    TrackSelection selection;
    for (const Click &click : GetParam().clicks) {
        selection.click(click.name, click.modifiers, visible);
    }
    EXPECT_EQ(selection.names(), GetParam().selected);
    EXPECT_EQ(selection.lastClicked(), GetParam().lastClicked);
    EXPECT_EQ(selection.firstSelected(), GetParam().firstSelected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackSelectionClicks,
    testing::Values(
        SelectionCase{"PlainClickSelectsOne", {{"Snare", plain}, {"Bass", plain}}, {"Bass"}, "Bass", "Bass"},
        SelectionCase{"CommandAddsAndKeepsFirst", {{"Snare", plain}, {"Lead", command}}, {"Snare", "Lead"}, "Lead",
                      "Snare"},
        SelectionCase{"CommandOnOnlySelectedEmpties", {{"Snare", plain}, {"Snare", command}}, {}, "Snare", "Snare"},
        SelectionCase{"CommandWithShiftToggles", {{"Snare", plain}, {"Kick", command | shift}}, {"Snare", "Kick"},
                      "Kick", "Snare"},
        SelectionCase{"ShiftAddsRangeDownwards", {{"Snare", plain}, {"Lead", shift}}, {"Snare", "Bass", "Lead"},
                      "Snare", "Snare"},
        SelectionCase{"ShiftAddsRangeUpwardsInVisibleOrder",
                      {{"Lead", plain}, {"Kick", shift}},
                      {"Lead", "Kick", "Snare", "Bass"},
                      "Lead",
                      "Lead"},
        SelectionCase{"ShiftKeepsEarlierSelection",
                      {{"FX (muted)", plain}, {"Kick", command}, {"Snare", shift}},
                      {"FX (muted)", "Kick", "Snare"},
                      "Kick",
                      "FX (muted)"},
        SelectionCase{"ShiftRangeRunsOverMutedRows",
                      {{"Lead", plain}, {"FX (muted)", shift}},
                      {"Lead", "Pad (muted)", "FX (muted)"},
                      "Lead",
                      "Lead"},
        SelectionCase{"ShiftWithoutAnchorIsPlain", {{"Bass", shift}}, {"Bass"}, "Bass", "Bass"},
        SelectionCase{"OtherModifierIsPlain", {{"Snare", plain}, {"Bass", Qt::AltModifier}}, {"Bass"}, "Bass",
                      "Bass"}),
    [](const auto &info) { return info.param.name; });

TEST(TrackSelection, ShiftWithVanishedAnchorKeepsFirstSelected)
{
    TrackSelection selection;
    selection.click("Snare", plain, visible);
    selection.click("Kick", command, visible);
    // Kick's track went into a group: the anchor is no longer shown, so Shift
    // selects the clicked row alone and anchors there.
    const QStringList shown = {"Snare", "Bass", "Lead"};
    selection.click("Bass", shift, shown);
    EXPECT_THAT(selection.names(), ElementsAre("Bass"));
    selection.click("Lead", shift, shown);
    EXPECT_THAT(selection.names(), ElementsAre("Bass", "Lead"));
    EXPECT_EQ(selection.lastClicked(), "Bass");
    EXPECT_EQ(selection.firstSelected(), "Snare");
}

TEST(TrackSelection, CanonicallyEqualNamesAreOneName)
{
    const QString composed = QStringLiteral("Caf\u00e9");
    const QString decomposed = QStringLiteral("Cafe\u0301");
    TrackSelection selection;
    selection.click(composed, plain, {composed, "Kick"});
    EXPECT_TRUE(selection.contains(decomposed));
    selection.click(decomposed, command, {composed, "Kick"});
    EXPECT_TRUE(selection.isEmpty());
    // A range anchored at one spelling finds the row spelled the other way.
    selection.click(decomposed, plain, {composed, "Kick"});
    selection.click("Kick", shift, {composed, "Kick"});
    EXPECT_THAT(selection.names(), ElementsAre(decomposed, "Kick"));
}

TEST(TrackSelection, BackgroundClickClearsSelectionAndAnchors)
{
    TrackSelection selection;
    selection.click("Snare", plain, visible);
    selection.click("Bass", command, visible);
    selection.clear();
    EXPECT_THAT(selection.names(), IsEmpty());
    EXPECT_EQ(selection.lastClicked(), std::nullopt);
    EXPECT_EQ(selection.firstSelected(), std::nullopt);
    selection.click("Lead", shift, visible);
    EXPECT_THAT(selection.names(), ElementsAre("Lead"));
}

TEST(TrackSelection, DragOfSelectedRowLeadsWithFirstSelected)
{
    TrackSelection selection;
    selection.click("Lead", plain, visible);
    selection.click("Kick", command, visible);
    selection.click("Pad (muted)", command, visible);
    EXPECT_THAT(selection.dragNames("Kick"), ElementsAre("Lead", "Kick", "Pad (muted)"));

    selection.click("Lead", command, visible); // the first selected leaves
    EXPECT_THAT(selection.dragNames("Pad (muted)"), ElementsAre("Kick", "Pad (muted)"));
    selection.click("Lead", command, visible); // and joins again, last
    EXPECT_THAT(selection.dragNames("Kick"), ElementsAre("Lead", "Kick", "Pad (muted)"));
}

TEST(TrackSelection, DragOfUnselectedRowClearsSelection)
{
    TrackSelection selection;
    selection.click("Lead", plain, visible);
    selection.click("Kick", command, visible);
    EXPECT_THAT(selection.dragNames("Bass"), ElementsAre("Bass"));
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.lastClicked(), std::nullopt);
    EXPECT_EQ(selection.firstSelected(), std::nullopt);
}

TEST(TrackSelection, SelectedNamesStayUntilRemoved)
{
    TrackSelection selection;
    selection.click("Lead", plain, visible);
    selection.click("Kick", command, visible);
    selection.click("Bass", command, visible);
    // Rows that left the lists keep their names selected; a drag carries them.
    EXPECT_THAT(selection.dragNames("Bass"), ElementsAre("Lead", "Kick", "Bass"));
    selection.remove({"Kick", "Unknown", QStringLiteral("Lead")});
    EXPECT_THAT(selection.names(), ElementsAre("Bass"));
}

} // namespace
} // namespace qv
