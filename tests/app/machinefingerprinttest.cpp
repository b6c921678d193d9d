#include "app/machinefingerprint.h"
#include "platform/memorykeyvaluestore.h"
#include "support/filecontents.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gmock/gmock.h>

namespace qv {
namespace {

const QByteArray kMachineId = "3f2a9c1e0b7d4e5f8a6b2c1d0e9f8a7b";

TEST(MachineFingerprintTest, DerivedFromTheMachineIdWithoutRevealingIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("machine-id"));
    test::writeFile(path, kMachineId + '\n');
    MemoryKeyValueStore defaults;

    const QString fingerprint = machineFingerprint(defaults, path);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(fingerprint).hasMatch()) << fingerprint.toStdString();
    EXPECT_FALSE(fingerprint.contains(QString::fromLatin1(kMachineId)));
    EXPECT_EQ(machineFingerprint(defaults, path), fingerprint) << "stable";
    EXPECT_FALSE(defaults.value(QStringLiteral("machineFingerprint")).isValid()) << "nothing stored";

    test::writeFile(path, "0000000000000000000000000000000b\n");
    EXPECT_NE(machineFingerprint(defaults, path), fingerprint) << "another machine, another fingerprint";
}

TEST(MachineFingerprintTest, WithoutTheFileAStoredRandomIdentifier)
{
    QTemporaryDir folder;
    MemoryKeyValueStore defaults;
    for (const QByteArray &content : {QByteArray("missing"), QByteArray("\n")}) {
        const QString path = folder.filePath(QStringLiteral("machine-id"));
        QFile::remove(path);
        if (content != "missing") {
            test::writeFile(path, content);
        }
        const QString fingerprint = machineFingerprint(defaults, path);
        EXPECT_FALSE(QUuid::fromString(fingerprint).isNull()) << fingerprint.toStdString();
        EXPECT_EQ(defaults.value(QStringLiteral("machineFingerprint")).toString(), fingerprint);
        EXPECT_EQ(machineFingerprint(defaults, path), fingerprint);
    }
    MemoryKeyValueStore fresh;
    EXPECT_NE(machineFingerprint(fresh, folder.filePath(QStringLiteral("none"))),
              defaults.value(QStringLiteral("machineFingerprint")).toString());
}

} // namespace
} // namespace qv
