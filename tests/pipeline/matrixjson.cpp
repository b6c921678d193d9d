#include "matrixjson.h"

#include "support/testdata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv::test {

QJsonValue completeMatrix()
{
    QFile file(testDataPath(QStringLiteral("matrix-complete.json")));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonValue editedJson(const QJsonValue &node, const QString &path, const std::optional<QJsonValue> &value)
{
    const qsizetype dot = path.indexOf(u'.');
    const QString key = path.left(dot);
    const QString rest = dot < 0 ? QString() : path.mid(dot + 1);
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int index = key.toInt();
        if (!rest.isEmpty()) {
            array[index] = editedJson(array.at(index), rest, value);
        } else if (value) {
            array[index] = *value;
        } else {
            array.removeAt(index);
        }
        return array;
    }
    QJsonObject object = node.toObject();
    if (!rest.isEmpty()) {
        object[key] = editedJson(object.value(key), rest, value);
    } else if (value) {
        object[key] = *value;
    } else {
        object.remove(key);
    }
    return object;
}

QByteArray toBytes(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
}

} // namespace qv::test
