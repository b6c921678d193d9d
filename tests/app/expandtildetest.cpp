#include "app/expandtilde.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(ExpandTilde, ExpandsOnlyALeadingTilde)
{
    const QString home = QDir::homePath();
    const struct {
        QString path;
        QString expanded;
    } cases[] = {
        {QStringLiteral("~"), home},
        {QStringLiteral("~/Music/Stems"), home + QStringLiteral("/Music/Stems")},
        {QStringLiteral("~root/Stems"), QStringLiteral("/root/Stems")},
        {QStringLiteral("~root"), QStringLiteral("/root")},
        {QStringLiteral("~no-such-user-qv/Stems"), QStringLiteral("~no-such-user-qv/Stems")},
        {QStringLiteral("/data/~/Stems"), QStringLiteral("/data/~/Stems")},
        {QStringLiteral("Stems~"), QStringLiteral("Stems~")},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qv::expandTilde(c.path), c.expanded) << c.path.toStdString();
    }
}
