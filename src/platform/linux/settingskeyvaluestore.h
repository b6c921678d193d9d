#pragma once

#include "platform/keyvaluestore.h"

#include <QSettings>

#include <mutex>

namespace qv {

// User defaults in Qt's native settings file for the organisation and application.
class SettingsKeyValueStore : public KeyValueStore {
public:
    SettingsKeyValueStore();
    // A store in its own file, for tests.
    explicit SettingsKeyValueStore(const QString &fileName);

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

private:
    mutable std::mutex m_mutex;
    QSettings m_settings;
};

} // namespace qv
