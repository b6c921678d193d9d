#include "jsonfixtures.h"

#include "model/session.h"

#include <QDir>
#include <QJsonArray>

#include <gtest/gtest.h>

using qv::test::parseObject;
using qv::test::with;
using qv::test::without;

namespace {

const char *const kSession = R"({
    "id": "6F9619FF-8B86-D011-B42D-00C04FC964FF",
    "name": "Album Mix",
    "stemGroups": [{"id": "1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "name": "Drums",
                    "trackNames": ["Kick", "Snare"], "requiresRealTimeBounce": false, "order": 0}],
    "linkedLogicTemplateName": "Band",
    "outputFolder": "file:///home/ann/Music/Stems",
    "exportSettings": {"format": "wav", "bitDepth": "24", "sampleRate": "48000", "bounceMode": "offline",
                       "normalize": false, "addToProject": false},
    "fileNameTemplate": "{Project}_{Stem}_{StemIndex}_{Date}_v{Version}",
    "artistName": "Ann",
    "customFields": {"client": "Acme"},
    "createdAt": "2025-03-01T14:05:09Z",
    "modifiedAt": "2025-03-02T08:00:00+01:00",
    "templateSchemaVersion": 1
})";

const char *const kSettings =
    R"({"format":"wav","bitDepth":"24","sampleRate":"48000","bounceMode":"offline","normalize":false,"addToProject":false})";

} // namespace

TEST(SessionJson, ReadsEveryField)
{
    const std::optional<qv::Session> session = qv::Session::fromJson(parseObject(kSession));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->id, QUuid::fromString(QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}")));
    EXPECT_EQ(session->name, QStringLiteral("Album Mix"));
    ASSERT_EQ(session->stemGroups.size(), 1);
    EXPECT_EQ(session->stemGroups[0].trackNames, QStringList({QStringLiteral("Kick"), QStringLiteral("Snare")}));
    EXPECT_EQ(session->linkedLogicTemplateName, QStringLiteral("Band"));
    EXPECT_EQ(session->outputFolder.toLocalFile(), QStringLiteral("/home/ann/Music/Stems"));
    EXPECT_EQ(session->exportSettings, qv::ExportSettings());
    EXPECT_EQ(session->customFields.value(QStringLiteral("client")), QStringLiteral("Acme"));
    EXPECT_EQ(session->createdAt, QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9), Qt::UTC));
    EXPECT_EQ(session->modifiedAt, QDateTime(QDate(2025, 3, 2), QTime(7, 0), Qt::UTC));
    EXPECT_EQ(session->templateSchemaVersion, 1);
}

TEST(SessionJson, EveryKeyButTheLinkedTemplateIsRequired)
{
    const QJsonObject full = parseObject(kSession);
    for (const QString &key : full.keys()) {
        SCOPED_TRACE(key.toStdString());
        const bool optional = key == QStringLiteral("linkedLogicTemplateName");
        EXPECT_EQ(qv::Session::fromJson(without(full, key)).has_value(), optional);
        // A null counts as missing for a required key, as absent for the optional one.
        EXPECT_EQ(qv::Session::fromJson(with(full, key, QJsonValue::Null)).has_value(), optional);
    }
}

TEST(SessionJson, AbsentOrNullLinkedTemplateReadsAsAbsentAndIsNotWritten)
{
    for (const QJsonObject &object : {without(parseObject(kSession), QStringLiteral("linkedLogicTemplateName")),
                                      with(parseObject(kSession), QStringLiteral("linkedLogicTemplateName"),
                                           QJsonValue::Null)}) {
        const std::optional<qv::Session> session = qv::Session::fromJson(object);
        ASSERT_TRUE(session);
        EXPECT_FALSE(session->linkedLogicTemplateName);
        EXPECT_FALSE(session->toJson().contains(QStringLiteral("linkedLogicTemplateName")));
    }
}

TEST(SessionJson, ValuesOfTheWrongFormMakeItUnreadable)
{
    const QJsonObject full = parseObject(kSession);
    const QJsonObject settings = parseObject(kSettings);
    const struct {
        const char *key;
        QJsonValue value;
    } cases[] = {
        {"id", QStringLiteral("not-a-uuid")},
        {"id", QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")},
        {"id", QStringLiteral("6F9619FF8B86D011B42D00C04FC964FF")},
        {"name", 3},
        {"stemGroups", QJsonObject()},
        {"stemGroups", QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Drums")}}}},
        {"linkedLogicTemplateName", 7},
        {"outputFolder", QStringLiteral("")},
        {"outputFolder", QStringLiteral("file:///home/ann/My Stems")},
        {"outputFolder", QJsonArray()},
        {"outputFolder", QStringLiteral("Stems")},
        {"outputFolder", QStringLiteral("file:Stems")},
        {"outputFolder", QStringLiteral("http://host/x")},
        {"outputFolder", QStringLiteral("file://server/share/Stems")},
        {"exportSettings", with(settings, QStringLiteral("bitDepth"), 24)},
        {"exportSettings", with(settings, QStringLiteral("sampleRate"), QStringLiteral("44.1k"))},
        {"exportSettings", with(settings, QStringLiteral("format"), QStringLiteral("WAV"))},
        {"exportSettings", with(settings, QStringLiteral("format"), QStringLiteral("flac"))},
        {"fileNameTemplate", false},
        {"artistName", QJsonArray()},
        {"customFields", QJsonObject{{QStringLiteral("take"), 2}}},
        {"customFields", QJsonArray()},
        {"createdAt", QStringLiteral("2025-03-01T14:05:09.500Z")},
        {"createdAt", QStringLiteral("2025-03-01T14:05:09")},
        {"createdAt", QStringLiteral("2025-03-01")},
        {"createdAt", QStringLiteral("2025-13-01T14:05:09Z")},
        {"createdAt", 762530709},
        // Years that the UTC form written back could not hold in four digits.
        {"createdAt", QStringLiteral("0000-03-01T14:05:09Z")},
        {"createdAt", QStringLiteral("0001-01-01T00:30:00+01:00")},
        {"createdAt", QStringLiteral("9999-12-31T23:30:00-01:00")},
        {"modifiedAt", QStringLiteral("yesterday")},
        {"templateSchemaVersion", QStringLiteral("1")},
        {"templateSchemaVersion", 1.5},
    };
    for (const auto &[key, value] : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(QLatin1String(key), QJsonDocument(QJsonArray{value}).toJson())
                         .toStdString());
        EXPECT_FALSE(qv::Session::fromJson(with(full, QLatin1String(key), value)));
    }
}

TEST(SessionJson, LocalFoldersAndDatesOfFourDigitYearsRead)
{
    const QJsonObject full = parseObject(kSession);
    const struct {
        const char *key;
        QString value;
    } cases[] = {
        {"outputFolder", QStringLiteral("file://localhost/home/ann/Stems")},
        {"outputFolder", QStringLiteral("file:///home/ann/My%20Stems")},
        {"createdAt", QStringLiteral("9999-12-31T23:59:59Z")},
        {"createdAt", QStringLiteral("0001-01-01T00:00:00Z")},
        {"createdAt", QStringLiteral("0001-01-01T00:30:00-01:00")},
    };
    for (const auto &[key, value] : cases) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_TRUE(qv::Session::fromJson(with(full, QLatin1String(key), value)));
    }
}

TEST(SessionJson, EmptyCollectionsAndUnknownKeysRead)
{
    QJsonObject object = parseObject(kSession);
    object.insert(QStringLiteral("stemGroups"), QJsonArray());
    object.insert(QStringLiteral("customFields"), QJsonObject());
    object.insert(QStringLiteral("colour"), QStringLiteral("blue"));
    object.insert(QStringLiteral("exportSettings"),
                  with(parseObject(kSettings), QStringLiteral("dither"), QStringLiteral("pow-r")));
    const std::optional<qv::Session> session = qv::Session::fromJson(object);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->stemGroups.isEmpty());
    EXPECT_TRUE(session->customFields.isEmpty());
}

TEST(SessionJson, WritesWhatItReads)
{
    const std::optional<qv::Session> session = qv::Session::fromJson(parseObject(kSession));
    ASSERT_TRUE(session);
    const QJsonObject written = session->toJson();
    EXPECT_EQ(written.value(QStringLiteral("id")).toString(), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_EQ(written.value(QStringLiteral("createdAt")).toString(), QStringLiteral("2025-03-01T14:05:09Z"));
    EXPECT_EQ(written.value(QStringLiteral("modifiedAt")).toString(), QStringLiteral("2025-03-02T07:00:00Z"));
    EXPECT_EQ(written.value(QStringLiteral("outputFolder")).toString(), QStringLiteral("file:///home/ann/Music/Stems"));
    EXPECT_EQ(written.value(QStringLiteral("exportSettings")).toObject(), parseObject(kSettings));
    EXPECT_EQ(qv::Session::fromJson(written), session);
}

TEST(ExportSettings, EqualOnlyWhenEveryFieldIs)
{
    qv::ExportSettings other;
    other.addToProject = true;
    EXPECT_NE(qv::ExportSettings(), other);
    EXPECT_EQ(qv::ExportSettings::fromJson(parseObject(kSettings)), qv::ExportSettings());
}

TEST(ExportSettings, EveryKeyIsRequired)
{
    const QJsonObject full = parseObject(kSettings);
    for (const QString &key : full.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(qv::ExportSettings::fromJson(without(full, key)));
    }
    EXPECT_FALSE(qv::ExportSettings::fromJson(with(full, QStringLiteral("normalize"), 0)));
    EXPECT_FALSE(qv::ExportSettings::fromJson(with(full, QStringLiteral("bounceMode"), QStringLiteral("realtime"))));
}

TEST(ExportEnums, BuildOnlyFromTheExactRawValue)
{
    EXPECT_EQ(qv::bitDepthFromRawValue(u"24"), qv::BitDepth::twentyFour);
    for (const char16_t *raw : {u"24bit", u" 24", u"24 ", u"", u"twentyFour"}) {
        EXPECT_FALSE(qv::bitDepthFromRawValue(raw));
    }
    EXPECT_EQ(qv::sampleRateFromRawValue(u"88200"), qv::SampleRate::sr88200);
    EXPECT_FALSE(qv::sampleRateFromRawValue(u"44.1k"));
    EXPECT_EQ(qv::audioFormatFromRawValue(u"aiff"), qv::AudioFormat::aiff);
    EXPECT_FALSE(qv::audioFormatFromRawValue(u"Aiff"));
    EXPECT_EQ(qv::bounceModeFromRawValue(u"realTime"), qv::BounceMode::realTime);
    EXPECT_FALSE(qv::bounceModeFromRawValue(u"realtime"));
    for (const qv::SampleRate rate : qv::allSampleRates) {
        EXPECT_EQ(qv::sampleRateFromRawValue(qv::rawValue(rate)), rate);
    }
}

TEST(DefaultSession, IsTheUntitledSessionOfTheLaunch)
{
    const QDateTime launch(QDate(2026, 3, 14), QTime(10, 0), Qt::UTC);
    const qv::Session session = qv::Session::makeDefault(launch);
    EXPECT_FALSE(session.id.isNull());
    EXPECT_NE(qv::Session::makeDefault(launch).id, session.id);
    EXPECT_EQ(session.name, QStringLiteral("Untitled Session"));
    EXPECT_TRUE(session.stemGroups.isEmpty());
    EXPECT_FALSE(session.linkedLogicTemplateName);
    EXPECT_EQ(session.outputFolder, QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Music/Stems")));
    EXPECT_EQ(session.exportSettings, (qv::ExportSettings{qv::AudioFormat::wav, qv::BitDepth::twentyFour,
                                                          qv::SampleRate::sr48000, qv::BounceMode::offline, false,
                                                          false}));
    EXPECT_EQ(session.fileNameTemplate, QStringLiteral("{Project}_{Stem}_{StemIndex}_{Date}_v{Version}"));
    EXPECT_TRUE(session.artistName.isEmpty());
    EXPECT_TRUE(session.customFields.isEmpty());
    EXPECT_EQ(session.createdAt, launch);
    EXPECT_EQ(session.modifiedAt, launch);
    EXPECT_EQ(session.templateSchemaVersion, 1);
}
