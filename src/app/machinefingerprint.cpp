#include "app/machinefingerprint.h"

#include "platform/keyvaluestore.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QUuid>

namespace qv {

namespace {

const QString kStoredKey = QStringLiteral("machineFingerprint");

} // namespace

QString machineFingerprint(KeyValueStore &defaults, const QString &machineIdPath)
{
    QFile file(machineIdPath);
    const QByteArray machineId = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    if (!machineId.isEmpty()) {
        return QString::fromLatin1(
            QMessageAuthenticationCode::hash("com.quaverlay.Quaverlay", machineId, QCryptographicHash::Sha256).toHex());
    }
    QString stored = defaults.value(kStoredKey).toString();
    if (stored.isEmpty()) {
        stored = QUuid::createUuid().toString(QUuid::WithoutBraces);
        defaults.setValue(kStoredKey, stored);
    }
    return stored;
}

} // namespace qv
