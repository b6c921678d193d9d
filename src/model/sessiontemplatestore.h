#pragma once

#include "model/session.h"

#include <QList>
#include <QString>

namespace qv {

// The saved session templates: the *.json files of one folder, read once when
// the store is made and listed newest first. The store never writes, renames
// or deletes a template; files that change later are seen at the next launch.
class SessionTemplateStore {
public:
    // The one store of the process, over the templates folder in Application
    // Support; made, and its folder read, on first use.
    static SessionTemplateStore &shared();
    static QString defaultDirectory();

    // Creates the folder when it is missing and reads it.
    explicit SessionTemplateStore(QString templatesDirectory);
    SessionTemplateStore(const SessionTemplateStore &) = delete;
    SessionTemplateStore &operator=(const SessionTemplateStore &) = delete;

    // The readable templates, newest createdAt first; equal dates keep the
    // folder's (name) order.
    const QList<Session> &templates() const { return m_templates; }
    const QString &templatesDirectory() const { return m_templatesDirectory; }

private:
    void loadTemplates();

    QString m_templatesDirectory;
    QList<Session> m_templates;
};

} // namespace qv
