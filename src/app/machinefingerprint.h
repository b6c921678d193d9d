#pragma once

#include <QString>

namespace qv {

class KeyValueStore;

// A stable identifier of this machine that does not give the machine's own id
// away: the hex HMAC-SHA256 of the product's identifier keyed by the machine
// id file's content. Without that file, a random identifier made once and kept
// in the user defaults.
QString machineFingerprint(KeyValueStore &defaults, const QString &machineIdPath = QStringLiteral("/etc/machine-id"));

} // namespace qv
