#include "app/updaterservice.h"

#include "platform/updater.h"

namespace qv {

UpdaterService::UpdaterService(Updater &controller)
    : m_controller(controller)
{
    m_controller.start();
}

void UpdaterService::checkForUpdates()
{
    m_controller.checkForUpdates();
}

} // namespace qv
