#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace qv::test {

// The complete matrix fixture, as a JSON value to edit.
QJsonValue completeMatrix();

// The value with the node at a dotted path ("entries.0.automation.timings")
// replaced, or removed when no value is given.
QJsonValue editedJson(const QJsonValue &node, const QString &path, const std::optional<QJsonValue> &value);

QByteArray toBytes(const QJsonValue &value);

} // namespace qv::test
