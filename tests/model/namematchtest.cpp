#include "model/apperror.h"
#include "model/namematch.h"

#include <gtest/gtest.h>

TEST(NameMatch, WholeCaseSensitiveUntrimmedButCanonical)
{
    const QString composed = QStringLiteral("Caf\u00E9 Keys");
    const QString decomposed = QStringLiteral("Cafe\u0301 Keys");
    const struct {
        QString a;
        QString b;
        bool same;
    } cases[] = {
        {composed, decomposed, true},
        {QStringLiteral("Kick"), QStringLiteral("Kick"), true},
        {QStringLiteral("Kick"), QStringLiteral("kick"), false},
        {QStringLiteral("Kick"), QStringLiteral("Kick "), false},
        {QStringLiteral("Kick"), QStringLiteral("Kick In"), false},
        // Compatibility forms are different names: only canonical equivalence counts.
        {QStringLiteral("\uFB01ll"), QStringLiteral("fill"), false},
    };
    for (const auto &[a, b, same] : cases) {
        EXPECT_EQ(qv::sameName(a, b), same) << a.toStdString() << " / " << b.toStdString();
    }
    EXPECT_TRUE(qv::containsName({QStringLiteral("Bass"), decomposed}, composed));
    EXPECT_FALSE(qv::containsName({QStringLiteral("Bass")}, QStringLiteral("bass")));
    EXPECT_EQ(qv::nameKey(decomposed), qv::nameKey(composed));
}

TEST(AppError, CarriesItsPayloadOnlyInItsOwnKind)
{
    const qv::AppError script = qv::AppError::appleScriptFailed(-1743, QStringLiteral("Not authorised"));
    EXPECT_EQ(script.kind(), qv::AppError::Kind::appleScriptFailed);
    EXPECT_EQ(script.scriptFailure(), (qv::AppError::ScriptFailure{-1743, QStringLiteral("Not authorised")}));
    EXPECT_FALSE(script.diskSpace());

    const qv::AppError disk = qv::AppError::insufficientDiskSpace(5'000'000'000, 1'000);
    EXPECT_EQ(disk.diskSpace(), (qv::AppError::DiskSpace{5'000'000'000, 1'000}));
    EXPECT_EQ(qv::AppError::appUpdateRequired(QStringLiteral("11.1")).requiredVersion(), QStringLiteral("11.1"));

    const qv::AppError notRunning(qv::AppError::Kind::logicNotRunning);
    EXPECT_FALSE(notRunning.scriptFailure() || notRunning.diskSpace() || notRunning.requiredVersion());
    EXPECT_EQ(notRunning, qv::AppError(qv::AppError::Kind::logicNotRunning));
    EXPECT_NE(notRunning, qv::AppError(qv::AppError::Kind::noProjectOpen));
    EXPECT_NE(script, qv::AppError::appleScriptFailed(-1743, QStringLiteral("other")));
}
