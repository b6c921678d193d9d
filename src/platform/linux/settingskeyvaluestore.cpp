#include "platform/linux/settingskeyvaluestore.h"

namespace qv {

SettingsKeyValueStore::SettingsKeyValueStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quaverlay"),
                 QStringLiteral("Quaverlay"))
{
}

SettingsKeyValueStore::SettingsKeyValueStore(const QString &fileName)
    : m_settings(fileName, QSettings::IniFormat)
{
}

QVariant SettingsKeyValueStore::value(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return m_settings.value(key);
}

void SettingsKeyValueStore::setValue(const QString &key, const QVariant &value)
{
    std::lock_guard lock(m_mutex);
    m_settings.setValue(key, value);
    m_settings.sync();
}

void SettingsKeyValueStore::remove(const QString &key)
{
    std::lock_guard lock(m_mutex);
    m_settings.remove(key);
    m_settings.sync();
}

} // namespace qv
