#pragma once

#include "platform/keyvaluestore.h"

#include <QHash>

#include <mutex>

namespace qv {

// Defaults kept in memory only, for tests and throw-away runs.
class MemoryKeyValueStore : public KeyValueStore {
public:
    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

private:
    mutable std::mutex m_mutex;
    QHash<QString, QVariant> m_values;
};

} // namespace qv
