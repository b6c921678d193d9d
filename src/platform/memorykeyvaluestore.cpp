#include "platform/memorykeyvaluestore.h"

namespace qv {

QVariant MemoryKeyValueStore::value(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.value(key);
}

void MemoryKeyValueStore::setValue(const QString &key, const QVariant &value)
{
    std::lock_guard lock(m_mutex);
    m_values.insert(key, value);
}

void MemoryKeyValueStore::remove(const QString &key)
{
    std::lock_guard lock(m_mutex);
    m_values.remove(key);
}

} // namespace qv
