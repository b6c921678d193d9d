#include "model/sessiontemplatestore.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList namesOf(const QList<qv::Session> &sessions)
{
    QStringList names;
    for (const qv::Session &session : sessions) {
        names.append(session.name);
    }
    return names;
}

} // namespace

TEST(SessionTemplateStore, ListsReadableJsonTemplatesNewestFirst)
{
    // The folder also holds c.txt, a hidden .d.json, x.JSON, a broken file and
    // templates with fractional-second or numeric dates, without a schema
    // version or with an upper-case format: none of them is listed.
    const qv::SessionTemplateStore store(qv::test::testDataPath(QStringLiteral("templates")));
    // a.json and e.json share one createdAt and keep the folder's order.
    EXPECT_EQ(namesOf(store.templates()), QStringList({QStringLiteral("B"), QStringLiteral("A"),
                                                       QStringLiteral("E same as A"), QStringLiteral("No linked")}));
    EXPECT_FALSE(store.templates().last().linkedLogicTemplateName);
    EXPECT_EQ(store.templates().first().linkedLogicTemplateName, QStringLiteral("Band"));
}

TEST(SessionTemplateStore, MissingFolderIsCreatedAndEmpty)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Quaverlay/templates"));
    const qv::SessionTemplateStore store(folder);
    EXPECT_TRUE(store.templates().isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SessionTemplateStore, PipeWithATemplateNameDoesNotHang)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(qv::test::testDataPath(QStringLiteral("templates/a.json")),
                            folder.filePath(QStringLiteral("a.json"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.json"))).constData(), 0600), 0);
    const qv::SessionTemplateStore store(folder.path());
    EXPECT_EQ(namesOf(store.templates()), QStringList({QStringLiteral("A")}));
}

TEST(SessionTemplateStore, SharedStoreReadsApplicationSupport)
{
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quaverlay/templates");
    EXPECT_EQ(qv::SessionTemplateStore::defaultDirectory(), expected);
    EXPECT_EQ(&qv::SessionTemplateStore::shared(), &qv::SessionTemplateStore::shared());
    EXPECT_EQ(qv::SessionTemplateStore::shared().templatesDirectory(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_TRUE(qv::SessionTemplateStore::shared().templates().isEmpty());
}
