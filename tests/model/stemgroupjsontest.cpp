#include "jsonfixtures.h"

#include "model/importedtrack.h"
#include "model/stemgroup.h"
#include "model/stemgroupaction.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using qv::test::parseObject;
using qv::test::with;
using qv::test::without;

namespace {

const char *const kGroup = R"({"id": "1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "name": "Drums",
    "trackNames": ["Kick", "Snare"], "requiresRealTimeBounce": true, "order": 3})";

const char *const kTrack = R"({"id": "0E9A4C42-5E1B-4C2F-9E0C-2B1D8A7F6C31", "name": "Kick", "type": "audio",
    "stackParent": "Drum Stack", "hasNoOutput": false, "requiresRealTimeBounce": false, "hasAlternatives": true,
    "logicIndex": 4, "isMuted": false})";

} // namespace

TEST(StemGroupJson, GroupWithoutOverridesReadsAndWritesTheFiveKeys)
{
    const std::optional<qv::StemGroup> group = qv::StemGroup::fromJson(parseObject(kGroup));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, QStringLiteral("Drums"));
    EXPECT_EQ(group->trackNames, QStringList({QStringLiteral("Kick"), QStringLiteral("Snare")}));
    EXPECT_TRUE(group->requiresRealTimeBounce);
    EXPECT_EQ(group->order, 3);
    EXPECT_FALSE(group->exportSettings);
    EXPECT_FALSE(group->fileNameTemplate);
    EXPECT_FALSE(group->notes);
    EXPECT_EQ(group->toJson(), parseObject(kGroup));
}

TEST(StemGroupJson, OptionalKeysReadWhenPresentAndAsAbsentWhenNull)
{
    QJsonObject object = parseObject(kGroup);
    object.insert(QStringLiteral("exportSettings"),
                  parseObject(R"({"format":"aiff","bitDepth":"16","sampleRate":"96000","bounceMode":"realTime",)"
                              R"("normalize":true,"addToProject":false})"));
    object.insert(QStringLiteral("fileNameTemplate"), QStringLiteral("{Stem}"));
    object.insert(QStringLiteral("notes"), QJsonValue::Null);
    object.insert(QStringLiteral("colour"), QStringLiteral("red"));
    const std::optional<qv::StemGroup> group = qv::StemGroup::fromJson(object);
    ASSERT_TRUE(group);
    ASSERT_TRUE(group->exportSettings);
    EXPECT_EQ(group->exportSettings->format, qv::AudioFormat::aiff);
    EXPECT_EQ(group->exportSettings->bounceMode, qv::BounceMode::realTime);
    EXPECT_EQ(group->fileNameTemplate, QStringLiteral("{Stem}"));
    EXPECT_FALSE(group->notes);
    EXPECT_EQ(qv::StemGroup::fromJson(group->toJson()), group);
}

TEST(StemGroupJson, MissingOrMistypedRequiredKeysMakeItUnreadable)
{
    const QJsonObject full = parseObject(kGroup);
    for (const QString &key : full.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(qv::StemGroup::fromJson(without(full, key)));
    }
    const struct {
        const char *key;
        QJsonValue value;
    } cases[] = {
        {"trackNames", QJsonArray{QStringLiteral("Kick"), 2}},
        {"trackNames", QStringLiteral("Kick")},
        {"requiresRealTimeBounce", QStringLiteral("true")},
        {"order", QStringLiteral("0")},
        {"order", 0.5},
        {"order", 1e20},
        {"notes", 1},
        {"exportSettings", QJsonObject{{QStringLiteral("format"), QStringLiteral("wav")}}},
    };
    for (const auto &[key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(qv::StemGroup::fromJson(with(full, QLatin1String(key), value)));
    }
}

TEST(ImportedTrackJson, ReadsAndWritesEveryField)
{
    const std::optional<qv::ImportedTrack> track = qv::ImportedTrack::fromJson(parseObject(kTrack));
    ASSERT_TRUE(track);
    EXPECT_EQ(track->name, QStringLiteral("Kick"));
    EXPECT_EQ(track->type, qv::TrackType::audio);
    EXPECT_EQ(track->stackParent, QStringLiteral("Drum Stack"));
    EXPECT_TRUE(track->hasAlternatives);
    EXPECT_EQ(track->logicIndex, 4);
    EXPECT_EQ(track->toJson(), parseObject(kTrack));
}

TEST(ImportedTrackJson, OnlyTheStackParentMayBeMissing)
{
    const QJsonObject full = parseObject(kTrack);
    for (const QString &key : full.keys()) {
        SCOPED_TRACE(key.toStdString());
        const bool optional = key == QStringLiteral("stackParent");
        const std::optional<qv::ImportedTrack> track = qv::ImportedTrack::fromJson(without(full, key));
        EXPECT_EQ(track.has_value(), optional);
        if (track) {
            EXPECT_FALSE(track->stackParent);
            EXPECT_FALSE(track->toJson().contains(QStringLiteral("stackParent")));
        }
    }
}

TEST(ImportedTrackJson, TypeMustBeOneOfTheThreeRawValues)
{
    const QJsonObject full = parseObject(kTrack);
    const struct {
        QJsonValue type;
        std::optional<qv::TrackType> expected;
    } cases[] = {
        {QStringLiteral("softwareInstrument"), qv::TrackType::softwareInstrument},
        {QStringLiteral("externalInstrument"), qv::TrackType::externalInstrument},
        {QStringLiteral("Audio"), std::nullopt},
        {QStringLiteral("softwareinstrument"), std::nullopt},
        {QStringLiteral("midi"), std::nullopt},
        {1, std::nullopt},
    };
    for (const auto &[type, expected] : cases) {
        const std::optional<qv::ImportedTrack> track =
            qv::ImportedTrack::fromJson(with(full, QStringLiteral("type"), type));
        EXPECT_EQ(track.has_value(), expected.has_value());
        if (track && expected) {
            EXPECT_EQ(track->type, *expected);
        }
    }
}

TEST(StemGroupAction, LabelsAsTheUndoCommandsShowThem)
{
    using Action = qv::StemGroupAction;
    qv::StemGroup snapshot;
    snapshot.name = QStringLiteral("Drums");
    const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const struct {
        Action::Payload payload;
        QString label;
    } cases[] = {
        {Action::CreatedGroup{{}, QStringLiteral("Keys"), {}}, QStringLiteral("Create group \u201CKeys\u201D")},
        {Action::DeletedGroup{snapshot, 2}, QStringLiteral("Delete group \u201CDrums\u201D")},
        {Action::RenamedGroup{{}, QStringLiteral("Gtr"), QStringLiteral("Guitars")},
         QStringLiteral("Rename \u201CGtr\u201D to \u201CGuitars\u201D")},
        {Action::RenamedGroup{{}, QString(), QStringLiteral(" x ")},
         QStringLiteral("Rename \u201C\u201D to \u201C x \u201D")},
        {Action::AssignedTracks{{QStringLiteral("a")}, {}, {}}, QStringLiteral("Assign 1 track")},
        {Action::AssignedTracks{three, {}, {}}, QStringLiteral("Assign 3 tracks")},
        {Action::AssignedTracks{{}, {}, {}}, QStringLiteral("Assign 0 tracks")},
        {Action::UnassignedTrack{QStringLiteral("Vox \"Lead\""), {}}, QStringLiteral("Unassign \u201CVox \"Lead\"\u201D")},
        {Action::MovedGroup{}, QStringLiteral("Reorder groups")},
        {Action::AutoGrouped{}, QStringLiteral("One Stem per Track")},
        {Action::ReplacedGroups{}, QStringLiteral("Replace Groups")},
    };
    for (const auto &[payload, label] : cases) {
        EXPECT_EQ(Action{payload}.description(), label);
    }
}
