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
