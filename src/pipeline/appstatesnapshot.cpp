#include "pipeline/appstatesnapshot.h"

#include <QDir>

namespace qv {

AppStateSnapshot::AppStateSnapshot(Session currentSession, QString logicProjectName)
    : m_session(std::move(currentSession))
    , m_logicProjectName(std::move(logicProjectName))
{
}

QString AppStateSnapshot::outputFolderPath() const
{
    if (!m_session) {
        return QDir::tempPath();
    }
    const QUrl &folder = m_session->outputFolder;
    return folder.isLocalFile() ? folder.toLocalFile() : folder.path();
}

QString AppStateSnapshot::fileNameTemplate() const
{
    return m_session ? m_session->fileNameTemplate : QStringLiteral("{Stem}_{Date}");
}

QString AppStateSnapshot::artistName() const
{
    return m_session ? m_session->artistName : QString();
}

QString AppStateSnapshot::projectName() const
{
    if (!m_session) {
        return {};
    }
    return m_logicProjectName.isEmpty() ? m_session->name : m_logicProjectName;
}

QMap<QString, QString> AppStateSnapshot::customFields() const
{
    return m_session ? m_session->customFields : QMap<QString, QString>();
}

ExportSettings AppStateSnapshot::exportSettingsFor(const StemGroup &group) const
{
    if (group.exportSettings) {
        return *group.exportSettings;
    }
    return m_session ? m_session->exportSettings : ExportSettings();
}

} // namespace qv
