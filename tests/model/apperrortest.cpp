#include "model/apperror.h"

#include <gtest/gtest.h>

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
