#include "simcontrollertest.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qv::AXElement;

namespace {

class SubtreeSearchTest : public qv::test::SimControllerTest {
protected:
    const qv::SubtreeSearch &search = controller.search();
    qv::SimNode &panel = build.window(QStringLiteral("Bounce"));

    qv::SimNode &button(const qv::SimNode &parent, const QString &title)
    {
        return build.add(parent, QStringLiteral("AXButton")).set(QStringLiteral("AXTitle"), title);
    }
    qv::Clock::TimePoint later() const { return world.clock.now() + 10s; }
};

TEST_F(SubtreeSearchTest, ButtonsAreFoundInPreOrder)
{
    qv::SimNode &group = build.add(panel, QStringLiteral("AXGroup"));
    qv::SimNode &outer = button(group, QStringLiteral("Bounce"));
    button(outer, QStringLiteral("Bounce"));
    button(panel, QStringLiteral("Cancel"));
    EXPECT_EQ(search.findButton(QStringLiteral("Bounce"), panel.element()), outer.element());
    EXPECT_EQ(search.findButtonBeforeDeadline(QStringLiteral("Bounce"), panel.element(), later()), outer.element());
    EXPECT_FALSE(search.findButton(QStringLiteral("bounce"), panel.element())) << "titles compare exactly";

    // A matching title on another role is passed over, its children searched.
    qv::SimNode &fake = build.add(panel, QStringLiteral("AXGroup")).set(QStringLiteral("AXTitle"), QStringLiteral("Save"));
    qv::SimNode &save = button(fake, QStringLiteral("Save"));
    EXPECT_EQ(search.findButton(QStringLiteral("Save"), panel.element()), save.element());
}

TEST_F(SubtreeSearchTest, DeadlineBoundButtonSearchStopsAtDepthSevenAndAtTheDeadline)
{
    qv::SimNode &deep = build.at(panel, 8, QStringLiteral("AXButton")).set(QStringLiteral("AXTitle"), QStringLiteral("Go"));
    EXPECT_FALSE(search.findButtonBeforeDeadline(QStringLiteral("Go"), panel.element(), later()));
    EXPECT_EQ(search.findButton(QStringLiteral("Go"), panel.element()), deep.element()) << "the unlimited one goes deeper";
    button(build.nest(panel, 6), QStringLiteral("Go"));
    EXPECT_TRUE(search.findButtonBeforeDeadline(QStringLiteral("Go"), panel.element(), later()));

    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = 100ms; });
    EXPECT_FALSE(search.findButtonBeforeDeadline(QStringLiteral("Go"), panel.element(), world.clock.now() + 250ms));
}

TEST_F(SubtreeSearchTest, ButtonTitlesKeepRepeatsAndSkipEmptyOnes)
{
    button(panel, QStringLiteral("OK"));
    button(build.add(panel, QStringLiteral("AXGroup")), QStringLiteral("Bounce"));
    button(panel, QString());
    build.add(panel, QStringLiteral("AXButton"));
    button(panel, QStringLiteral("OK"));
    const QStringList expected{QStringLiteral("OK"), QStringLiteral("Bounce"), QStringLiteral("OK")};
    EXPECT_EQ(search.buttonTitles(panel.element()), expected);
    EXPECT_EQ(search.buttonTitlesBefore(panel.element(), later()), expected);

    world.mac.resetCounters();
    EXPECT_TRUE(search.buttonTitlesBefore(panel.element(), world.clock.now()).isEmpty());
    EXPECT_EQ(world.mac.counters().accessibilityCalls, 0u) << "a past deadline reads nothing";

    world.mac.configureApplication(world.logicPid(), [](qv::SimApplication &a) { a.axLatency = 100ms; });
    EXPECT_EQ(search.buttonTitlesBefore(panel.element(), world.clock.now() + 650ms), QStringList{QStringLiteral("OK")})
        << "what was collected before the deadline";
}

TEST_F(SubtreeSearchTest, TextFieldSearchesFollowTheirRules)
{
    qv::SimNode &first = build.add(panel, QStringLiteral("AXGroup"));
    qv::SimNode &deepField = build.at(first, 5, QStringLiteral("AXTextField"));
    qv::SimNode &second = build.add(panel, QStringLiteral("AXGroup"));
    build.add(second, QStringLiteral("AXTextField"));
    EXPECT_EQ(search.findTextField(panel.element(), later()), deepField.element()) << "depth-first, not breadth-first";

    qv::SimNode &other = build.window(QStringLiteral("Other"));
    qv::SimNode &atSeven = build.at(other, 7, QStringLiteral("AXTextField"));
    atSeven.set(QStringLiteral("AXIdentifier"), QStringLiteral("saveAsNameTextField"));
    EXPECT_EQ(search.findTextField(other.element(), later()), atSeven.element());
    qv::SimNode &far = build.window(QStringLiteral("Far"));
    build.at(far, 8, QStringLiteral("AXTextField"))
        .set(QStringLiteral("AXIdentifier"), QStringLiteral("saveAsNameTextField"))
        .set(QStringLiteral("AXDescription"), QStringLiteral("Save As"));
    EXPECT_FALSE(search.findTextField(far.element(), later()));
    EXPECT_FALSE(search.findTextFieldByIdentifier(QStringLiteral("saveAsNameTextField"), far.element()));
    EXPECT_FALSE(search.findTextFieldByDescription(QStringLiteral("Save As"), far.element()));
    EXPECT_FALSE(search.findTextFieldOutsideToolbar(far.element()));

    EXPECT_EQ(search.findTextFieldByIdentifier(QStringLiteral("saveAsNameTextField"), other.element()), atSeven.element());
    EXPECT_FALSE(search.findTextFieldByIdentifier(QStringLiteral("saveAsNameTextField2"), other.element()));
    EXPECT_FALSE(search.findTextFieldByIdentifier(QStringLiteral("saveAsNameTextFiel"), other.element()));
}

TEST_F(SubtreeSearchTest, DescriptionMatchIgnoresCaseAndNeedsADescription)
{
    build.add(panel, QStringLiteral("AXTextField"));
    build.add(panel, QStringLiteral("AXStaticText")).set(QStringLiteral("AXDescription"), QStringLiteral("Save As:"));
    qv::SimNode &field = build.add(panel, QStringLiteral("AXTextField")).set(QStringLiteral("AXDescription"), QStringLiteral("file name (save as:)"));
    EXPECT_EQ(search.findTextFieldByDescription(QStringLiteral("Save As"), panel.element()), field.element());
    EXPECT_FALSE(search.findTextFieldByDescription(QStringLiteral("Where"), panel.element()));
}

TEST_F(SubtreeSearchTest, ToolbarsEndTheirBranch)
{
    qv::SimNode &toolbar = build.add(panel, QStringLiteral("AXToolbar"));
    build.add(build.add(toolbar, QStringLiteral("AXGroup")), QStringLiteral("AXTextField"));
    EXPECT_FALSE(search.findTextFieldOutsideToolbar(panel.element()));
    qv::SimNode &field = build.add(panel, QStringLiteral("AXTextField"));
    EXPECT_EQ(search.findTextFieldOutsideToolbar(panel.element()), field.element());
}

TEST_F(SubtreeSearchTest, SaveAsFieldLogsTheStrategyThatFoundIt)
{
    qv::test::LogCapture logs(&world.clock);
    build.add(build.add(panel, QStringLiteral("AXToolbar")), QStringLiteral("AXTextField"));
    qv::SimNode &plain = build.add(panel, QStringLiteral("AXTextField"));

    EXPECT_EQ(search.findSaveAsField(panel.element()), plain.element());
    EXPECT_EQ(logs.messages(), (QStringList{
                                   QStringLiteral("[AX-SAVE] AXIdentifier strategy missed — trying AXDescription 'Save As'"),
                                   QStringLiteral("[AX-SAVE] AXDescription strategy missed — using toolbar-pruning DFS (Strategy 2)"),
                               }));

    qv::SimNode &described = build.add(panel, QStringLiteral("AXTextField")).set(QStringLiteral("AXDescription"), QStringLiteral("SAVE AS"));
    EXPECT_EQ(search.findSaveAsField(panel.element()), described.element());
    EXPECT_EQ(logs.messages().last(), QStringLiteral("[AX-SAVE] Save As field found via AXDescription label (Strategy 1)"));

    qv::SimNode &named = build.add(panel, QStringLiteral("AXTextField")).set(QStringLiteral("AXIdentifier"), QStringLiteral("saveAsNameTextField"));
    const auto before = logs.messages().size();
    EXPECT_EQ(search.findSaveAsField(panel.element()), named.element());
    EXPECT_EQ(logs.messages().mid(before),
              QStringList{QStringLiteral("[AX-SAVE] Save As field found via AXIdentifier 'saveAsNameTextField' (Strategy 0)")});
}

TEST_F(SubtreeSearchTest, WherePopupIsFoundByIdentifierTitleOrDescriptionDownToDepthSix)
{
    // Another role with the same description is no pop-up.
    build.add(panel, QStringLiteral("AXButton")).set(QStringLiteral("AXDescription"), QStringLiteral("Where"));
    qv::SimNode &popup = build.at(panel, 6, QStringLiteral("AXPopUpButton"))
                             .set(QStringLiteral("AXDescription"), QStringLiteral("WHERE to save"))
                             .set(QStringLiteral("AXValue"), QStringLiteral("Stems"));
    EXPECT_EQ(search.findWherePopup(panel.element()), popup.element());
    EXPECT_EQ(search.wherePopupValue(panel.element()), QStringLiteral("Stems"));

    qv::SimNode &deeper = build.window(QStringLiteral("Deeper"));
    build.at(deeper, 7, QStringLiteral("AXPopUpButton")).set(QStringLiteral("AXIdentifier"), QStringLiteral("where popup"));
    EXPECT_FALSE(search.findWherePopup(deeper.element()));
    EXPECT_FALSE(search.wherePopupValue(deeper.element()));

    for (const auto &[attribute, text] : {std::pair{QStringLiteral("AXIdentifier"), QStringLiteral("NSSavePanel Where Popup")},
                                          std::pair{QStringLiteral("AXTitle"), QStringLiteral("where:")}}) {
        qv::SimNode &window = build.window(QStringLiteral("W"));
        qv::SimNode &match = build.add(window, QStringLiteral("AXPopUpButton")).set(attribute, text);
        EXPECT_EQ(search.findWherePopup(window.element()), match.element()) << attribute.toStdString();
        EXPECT_FALSE(search.wherePopupValue(window.element())) << "no text value";
    }
}

TEST_F(SubtreeSearchTest, TracksScrollAreaIsFoundDownToDepthNinePastTheDecoys)
{
    // Logic's inspector holds a scroll area without track rows before the real one.
    for (const auto &[nesting, found] : {std::pair{0, true}, std::pair{3, true}, std::pair{4, false}}) {
        world.logic.closeProject();
        world.logic.configure([nesting = nesting](qv::SimLogicKnobs &k) { k.layout.extraNesting = nesting; });
        world.logic.openProject();
        const auto application = world.mac.accessibility().applicationElement(world.logicPid());
        const auto scrollArea = search.searchTracksScrollArea(application);
        if (found) {
            EXPECT_EQ(scrollArea, world.node(world.logic.tracksWindow()->scrollArea()).element()) << nesting;
        } else {
            EXPECT_FALSE(scrollArea) << nesting;
        }
    }
}

} // namespace
