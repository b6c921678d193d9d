#include "flowfixture.h"

#include "automation/trackimporter.h"
#include "model/stemgroupmanager.h"

namespace qv::test {
namespace {

using NamesAndTracks = QList<std::pair<QString, QStringList>>;

NamesAndTracks namesAndTracks(const QList<StemGroup> &groups)
{
    NamesAndTracks result;
    for (const StemGroup &group : groups) {
        result.append({group.name, group.trackNames});
    }
    return result;
}

const NamesAndTracks kDrumsAndVocals{{QStringLiteral("Drums"), {QStringLiteral("Kick"), QStringLiteral("Snare")}},
                                     {QStringLiteral("Vocals"), {QStringLiteral("Lead Vox")}}};

class SetUpStemsTest : public FlowFixture {
protected:
    SetUpStemsTest()
        : FlowFixture(projectWithTracks({QStringLiteral("Kick"), QStringLiteral("Snare"), QStringLiteral("Lead Vox")}))
    {
    }

    // A window opened while the flow is on its last screen.
    std::unique_ptr<OnboardingFlow> flowOnLastScreen()
    {
        toScreen(OnboardingScreen::setUpStems);
        return makeFlow();
    }

    StemGroupManager &manager() { return app.app().stemGroupManager(); }
};

TEST_F(SetUpStemsTest, ImportSuggestsTheKeywordGroupsAndNextKeepsExactlyThem)
{
    const auto flow = flowOnLastScreen();

    EXPECT_EQ(app.app().importer().state().kind(), ImportState::Kind::success);
    EXPECT_EQ(namesAndTracks(coordinator().suggestedGroups()), kDrumsAndVocals);
    EXPECT_TRUE(app.logs.contains(QStringLiteral("[RETRY] runTrackImport() — calling appState.importTracks()")));
    EXPECT_TRUE(app.logs.contains(QStringLiteral("[RETRY] importTracks() returned — track count: 3")));

    flow->finishSetUp();
    EXPECT_TRUE(coordinator().isComplete());
    EXPECT_EQ(namesAndTracks(manager().stemGroups()), kDrumsAndVocals);
    EXPECT_TRUE(coordinator().suggestedGroups().isEmpty());
}

TEST_F(SetUpStemsTest, LogicClosedKeepsTheStoredGroupsAsSuggestions)
{
    manager().replaceGroups({StemGroup::withName(QStringLiteral("Keys"), 0)});
    logic().quit();
    const auto flow = flowOnLastScreen();

    EXPECT_EQ(app.app().importer().state().kind(), ImportState::Kind::failure);
    EXPECT_EQ(namesAndTracks(coordinator().suggestedGroups()), NamesAndTracks({{QStringLiteral("Keys"), {}}}));

    flow->finishSetUp();
    EXPECT_EQ(namesAndTracks(manager().stemGroups()), NamesAndTracks({{QStringLiteral("Keys"), {}}}));
}

TEST_F(SetUpStemsTest, NextDuringTheImportCompletesAtOnceAndTheGroupsFollow)
{
    HoldingExecutor importStrand;
    importStrand.hold();
    app.automation = &importStrand;
    const auto flow = flowOnLastScreen();
    ASSERT_EQ(app.app().importer().state().kind(), ImportState::Kind::idle);

    flow->finishSetUp();
    EXPECT_TRUE(coordinator().isComplete());
    EXPECT_TRUE(manager().stemGroups().isEmpty());

    importStrand.release();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !manager().stemGroups().isEmpty(); }));
    EXPECT_EQ(namesAndTracks(manager().stemGroups()), kDrumsAndVocals);
    EXPECT_EQ(namesAndTracks(coordinator().suggestedGroups()), kDrumsAndVocals);
}

TEST_F(SetUpStemsTest, TheImportEndsAlsoWhenTheWindowHasGone)
{
    HoldingExecutor importStrand;
    importStrand.hold();
    app.automation = &importStrand;
    flowOnLastScreen().reset();

    importStrand.release();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !coordinator().suggestedGroups().isEmpty(); }));
    EXPECT_EQ(namesAndTracks(coordinator().suggestedGroups()), kDrumsAndVocals);
}

TEST_F(SetUpStemsTest, AcceptingASuggestion)
{
    logic().quit();
    const auto flow = flowOnLastScreen();
    manager().createGroupWithTracks(QStringLiteral("Drums"), {QStringLiteral("Kick")});
    manager().createGroupWithTracks(QStringLiteral("Keys"), {QStringLiteral("Snare")});
    StemGroup sameName = StemGroup::withName(QStringLiteral("Drums"), 0);
    sameName.trackNames = QStringList{QStringLiteral("Lead Vox")};
    StemGroup newName = StemGroup::withName(QStringLiteral("Vocals"), 1);
    newName.trackNames = QStringList{QStringLiteral("Snare"), QStringLiteral("Lead Vox")};
    coordinator().setSuggestedGroups({sameName, newName});
    const qsizetype undoSteps = manager().undoStack().size();

    flow->acceptSuggestion(sameName);
    EXPECT_EQ(namesAndTracks(manager().stemGroups()),
              NamesAndTracks({{QStringLiteral("Drums"), {QStringLiteral("Kick")}},
                              {QStringLiteral("Keys"), {QStringLiteral("Snare")}}}))
        << "a suggestion named like a group changes no group";
    EXPECT_EQ(namesAndTracks(coordinator().suggestedGroups()), namesAndTracks({newName}));

    flow->acceptSuggestion(newName);
    EXPECT_EQ(namesAndTracks(manager().stemGroups()),
              NamesAndTracks({{QStringLiteral("Drums"), {QStringLiteral("Kick")}},
                              {QStringLiteral("Keys"), {}},
                              {QStringLiteral("Vocals"), {QStringLiteral("Snare"), QStringLiteral("Lead Vox")}}}));
    EXPECT_NE(manager().stemGroups().last().id, newName.id) << "the group gets an identity of its own";
    EXPECT_EQ(manager().undoStack().size(), undoSteps + 1) << "only the assignment is an undo step";
    EXPECT_TRUE(coordinator().suggestedGroups().isEmpty());
}

} // namespace
} // namespace qv::test
