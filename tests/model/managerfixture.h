#pragma once

#include "model/stemgroupmanager.h"
#include "platform/virtualclock.h"
#include "support/filecontents.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

// A manager over a store in a fresh folder, counting its change signals.
class ManagerTest : public testing::Test {
protected:
    ManagerTest() { resetManager(); }

    void resetManager()
    {
        m_manager = std::make_unique<StemGroupManager>(StemGroupStore(m_folder.path(), &m_clock));
        m_changes = 0;
        QObject::connect(m_manager.get(), &StemGroupManager::changed, [this] { ++m_changes; });
    }

    StemGroupManager &manager() { return *m_manager; }

    QString storeFile() const { return m_folder.filePath(QStringLiteral("stemgroups.json")); }
    bool storeExists() const { return QFile::exists(storeFile()); }
    void removeStore() const { QFile::remove(storeFile()); }
    QByteArray storedBytes() const { return qv::test::readFile(storeFile()); }
    QJsonObject stored() const { return QJsonDocument::fromJson(storedBytes()).object(); }
    // Group names in the file, in its order.
    QStringList storedGroupNames() const
    {
        QStringList names;
        for (const QJsonValue &group : stored().value(QStringLiteral("stemGroups")).toArray()) {
            names.append(group.toObject().value(QStringLiteral("name")).toString());
        }
        return names;
    }

    QStringList groupNames() const
    {
        QStringList names;
        for (const StemGroup &group : m_manager->stemGroups()) {
            names.append(group.name);
        }
        return names;
    }
    // The one group of that name.
    const StemGroup &group(const QString &name) const
    {
        for (const StemGroup &candidate : m_manager->stemGroups()) {
            if (candidate.name == name) {
                return candidate;
            }
        }
        ADD_FAILURE() << "no group " << name.toStdString();
        static const StemGroup none;
        return none;
    }
    // Every group's order equals its index.
    bool numbered() const
    {
        for (qsizetype i = 0; i < m_manager->stemGroups().size(); ++i) {
            if (m_manager->stemGroups()[i].order != i) {
                return false;
            }
        }
        return true;
    }

    static ImportedTrack track(const QString &name, qint64 logicIndex, bool realTime = false, bool muted = false)
    {
        ImportedTrack result;
        result.id = QUuid::createUuid();
        result.name = name;
        result.logicIndex = logicIndex;
        result.requiresRealTimeBounce = realTime;
        result.isMuted = muted;
        return result;
    }

    static StemGroup groupWith(const QString &name, const QStringList &trackNames, bool realTime = false)
    {
        StemGroup result = StemGroup::withName(name, 0);
        result.trackNames = trackNames;
        result.requiresRealTimeBounce = realTime;
        return result;
    }

    QTemporaryDir m_folder;
    VirtualClock m_clock;
    std::unique_ptr<StemGroupManager> m_manager;
    int m_changes = 0;
};

} // namespace qv::test
