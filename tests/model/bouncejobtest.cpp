#include "jsonfixtures.h"

#include "model/bouncejob.h"

#include <gtest/gtest.h>

using qv::test::parseObject;
using qv::test::with;
using qv::test::without;
using Kind = qv::BounceJobStatus::Kind;

namespace {

qv::StemGroup drums()
{
    qv::StemGroup group = qv::StemGroup::withName(QStringLiteral("Drums"), 0);
    group.trackNames = QStringList{QStringLiteral("Kick")};
    return group;
}

} // namespace

TEST(BounceJob, NewJobIsPendingWithOnlyItsGroup)
{
    const qv::BounceJob job = qv::BounceJob::forGroup(drums());
    EXPECT_FALSE(job.id.isNull());
    EXPECT_NE(job.id, job.stemGroup.id);
    EXPECT_EQ(job.status, Kind::pending);
    EXPECT_FALSE(job.outputURL || job.resolvedFileName || job.startedAt || job.completedAt || job.skipReason);
    EXPECT_EQ(job.toJson().keys(), QStringList({QStringLiteral("id"), QStringLiteral("status"),
                                                QStringLiteral("stemGroup")}));
}

TEST(BounceJob, DurationNeedsBothTimes)
{
    qv::BounceJob job = qv::BounceJob::forGroup(drums());
    job.startedAt = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    EXPECT_FALSE(job.duration());
    job.completedAt = QDateTime(QDate(2025, 3, 1), QTime(10, 1, 30), Qt::UTC);
    EXPECT_EQ(job.duration(), 90.0);
    std::swap(job.startedAt, job.completedAt);
    EXPECT_EQ(job.duration(), -90.0);
}

TEST(BounceJob, RoundTripKeepsEverythingButTheSkipReason)
{
    qv::BounceJob job = qv::BounceJob::forGroup(drums());
    job.status = qv::BounceJobStatus::failed(QStringLiteral("E007"));
    job.outputURL = QUrl::fromLocalFile(QStringLiteral("/home/ann/Stems/Song_Drums_v001.wav"));
    job.resolvedFileName = QStringLiteral("Song_Drums_v001");
    job.startedAt = QDateTime(QDate(2025, 3, 1), QTime(10, 0, 0, 250), Qt::UTC);
    job.completedAt = QDateTime(QDate(2025, 3, 1), QTime(10, 1, 30, 750), Qt::UTC);
    job.skipReason = QStringLiteral("user skipped");

    const std::optional<qv::BounceJob> read = qv::BounceJob::fromJson(job.toJson());
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->skipReason);
    EXPECT_EQ(read->id, job.id);
    EXPECT_EQ(read->stemGroup, job.stemGroup);
    EXPECT_EQ(read->status, job.status);
    EXPECT_EQ(read->outputURL, job.outputURL);
    EXPECT_EQ(read->resolvedFileName, job.resolvedFileName);
    EXPECT_EQ(read->startedAt, job.startedAt);
    EXPECT_EQ(read->completedAt, job.completedAt);
}

TEST(BounceJob, RequiredAndOptionalKeys)
{
    const QJsonObject full = parseObject(R"({"id": "0E9A4C42-5E1B-4C2F-9E0C-2B1D8A7F6C31",
        "stemGroup": {"id": "1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "name": "Drums", "trackNames": [],
                      "requiresRealTimeBounce": false, "order": 0},
        "status": {"tag": "done"}, "outputURL": "file:///tmp/a.wav", "resolvedFileName": "a",
        "startedAt": "2025-03-01T10:00:00Z", "completedAt": "2025-03-01T10:00:05.5+00:00", "skipReason": "x"})");
    const std::optional<qv::BounceJob> job = qv::BounceJob::fromJson(full);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->duration(), 5.5);
    EXPECT_FALSE(job->skipReason);
    for (const QString &key : full.keys()) {
        SCOPED_TRACE(key.toStdString());
        const bool required = key == QStringLiteral("id") || key == QStringLiteral("stemGroup")
            || key == QStringLiteral("status");
        EXPECT_EQ(qv::BounceJob::fromJson(without(full, key)).has_value(), !required);
        EXPECT_EQ(qv::BounceJob::fromJson(with(full, key, QJsonValue::Null)).has_value(), !required);
    }
    EXPECT_FALSE(qv::BounceJob::fromJson(with(full, QStringLiteral("startedAt"), QStringLiteral("10:00"))));
    EXPECT_FALSE(qv::BounceJob::fromJson(with(full, QStringLiteral("outputURL"), 3)));
    EXPECT_FALSE(qv::BounceJob::fromJson(with(full, QStringLiteral("outputURL"), QStringLiteral("a.wav"))));
}

TEST(BounceJobStatus, ReadsByTag)
{
    const struct {
        const char *json;
        std::optional<qv::BounceJobStatus> expected;
    } cases[] = {
        {R"({"tag": "pending"})", Kind::pending},
        {R"({"tag": "soling"})", Kind::soling},
        {R"({"tag": "bouncing"})", Kind::bouncing},
        {R"({"tag": "completing"})", Kind::completing},
        {R"({"tag": "skipped"})", Kind::skipped},
        {R"({"tag": "done", "errorCode": 12})", Kind::done},
        {R"({"tag": "failed", "errorCode": "E009"})", qv::BounceJobStatus::failed(QStringLiteral("E009"))},
        {R"({"tag": "failed"})", std::nullopt},
        {R"({"tag": "failed", "errorCode": null})", std::nullopt},
        {R"({"tag": "failed", "errorCode": 7})", std::nullopt},
        {R"({"tag": "Done"})", std::nullopt},
        {R"({"tag": "soloing"})", std::nullopt},
        {R"({"errorCode": "E007"})", std::nullopt},
        {R"({"tag": 4})", std::nullopt},
    };
    for (const auto &[json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(qv::BounceJobStatus::fromJson(parseObject(json)), expected);
    }
}

TEST(BounceJobStatus, WritesTagAndFailureText)
{
    EXPECT_EQ(qv::BounceJobStatus(Kind::soling).toJson(), parseObject(R"({"tag": "soling"})"));
    EXPECT_EQ(qv::BounceJobStatus::failed(QStringLiteral("E007")).toJson(),
              parseObject(R"({"tag": "failed", "errorCode": "E007"})"));
}

TEST(BounceJobStatus, FailuresAreEqualOnlyWithEqualText)
{
    const qv::BounceJobStatus e007 = qv::BounceJobStatus::failed(QStringLiteral("E007"));
    EXPECT_EQ(e007, qv::BounceJobStatus::failed(QStringLiteral("E007")));
    EXPECT_NE(e007, qv::BounceJobStatus::failed(QStringLiteral("E009")));
    EXPECT_NE(e007, qv::BounceJobStatus(Kind::done));
}

// The menu-bar item, the progress sheet and its rows all show the job under
// way by this one answer.
TEST(BounceJobStatus, OnlySoloingBouncingAndWaitingForTheFileAreUnderWay)
{
    const struct {
        qv::BounceJobStatus status;
        bool underWay;
    } cases[] = {
        {Kind::pending, false},
        {Kind::soling, true},
        {Kind::bouncing, true},
        {Kind::completing, true},
        {Kind::done, false},
        {Kind::skipped, false},
        {qv::BounceJobStatus::failed(QStringLiteral("E007")), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.status.isUnderWay(), c.underWay) << c.status.toJson()[QStringLiteral("tag")].toString().toStdString();
    }
}
