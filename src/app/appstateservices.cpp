#include "app/appstateservices.h"

#include "model/applicationsupport.h"
#include "model/sessiontemplatestore.h"
#include "pipeline/fseventswatcher.h"

#include <QDir>

namespace qv {

AppStateServices::Locations AppStateServices::Locations::standard()
{
    return {applicationSupportPath(), CompatibilityService::defaultSources(), SessionTemplateStore::defaultDirectory(),
            FSEventsWatcher::defaultVolumeFolders()};
}

AppStateServices::Locations AppStateServices::Locations::under(const QString &folder)
{
    const QDir root(folder);
    return {folder,
            {root.filePath(QStringLiteral("compat-matrix.json")), CompatibilityService::bundledResourcePath()},
            root.filePath(QStringLiteral("templates")),
            {}};
}

} // namespace qv
