#include "model/sessiontemplatestore.h"

#include "model/applicationsupport.h"
#include "model/regularfile.h"

#include <QDir>
#include <QJsonDocument>

#include <algorithm>

namespace qv {

SessionTemplateStore &SessionTemplateStore::shared()
{
    static SessionTemplateStore store(defaultDirectory());
    return store;
}

QString SessionTemplateStore::defaultDirectory()
{
    const QString support = applicationSupportPath();
    return support.isEmpty() ? QString() : support + QStringLiteral("/templates");
}

SessionTemplateStore::SessionTemplateStore(QString templatesDirectory)
    : m_templatesDirectory(std::move(templatesDirectory))
{
    loadTemplates();
}

void SessionTemplateStore::loadTemplates()
{
    if (m_templatesDirectory.isEmpty()) {
        return;
    }
    QDir directory(m_templatesDirectory);
    directory.mkpath(QStringLiteral("."));
    // Regular files only (hidden ones are skipped): a pipe with a template's
    // name must not hang the launch.
    const QFileInfoList entries = directory.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QList<Session> sessions;
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() != QStringLiteral("json")) {
            continue;
        }
        const std::optional<QByteArray> content = readRegularFile(entry.filePath());
        if (!content) {
            continue;
        }
        if (std::optional<Session> session = Session::fromJson(QJsonDocument::fromJson(*content).object())) {
            sessions.append(std::move(*session));
        }
    }
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const Session &a, const Session &b) { return a.createdAt > b.createdAt; });
    m_templates = std::move(sessions);
}

} // namespace qv
