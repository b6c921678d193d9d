#include "platform/linux/settingskeyvaluestore.h"
#include "platform/memorykeyvaluestore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(KeyValueStore, SettingsStoreKeepsValuesAcrossInstances)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defaults.ini"));
    {
        qv::SettingsKeyValueStore store(file);
        store.setValue(QStringLiteral("outputFolderPath"), QStringLiteral("/home/a/Stems"));
        store.setValue(QStringLiteral("gone"), true);
        store.remove(QStringLiteral("gone"));
    }
    qv::SettingsKeyValueStore reopened(file);
    EXPECT_EQ(reopened.value(QStringLiteral("outputFolderPath")).toString(), QStringLiteral("/home/a/Stems"));
    EXPECT_FALSE(reopened.value(QStringLiteral("gone")).isValid());
}

TEST(KeyValueStore, MemoryStoreAnswersInvalidForMissingKeys)
{
    qv::MemoryKeyValueStore store;
    EXPECT_FALSE(store.value(QStringLiteral("x")).isValid());
    store.setValue(QStringLiteral("x"), 3);
    EXPECT_EQ(store.value(QStringLiteral("x")).toInt(), 3);
}
