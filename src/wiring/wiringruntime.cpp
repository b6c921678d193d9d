#include "wiring/wiringruntime.h"

#include "app/qsystemtrayiconstatusitem.h"
#include "platform/linux/filedialogfolderchooser.h"
#include "platform/alertpresenter.h"
#include "platform/eventloopexecutor.h"
#include "platform/linux/dbusfilerevealer.h"
#include "platform/linux/dbusnotifier.h"
#include "platform/realclock.h"
#include "platform/strandexecutor.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace qv {

WiringRuntime WiringRuntime::application(double speedUp, QObject &guiContext, std::unique_ptr<AlertPresenter> alerts)
{
    WiringRuntime runtime;
    runtime.clock = std::make_unique<RealClock>(speedUp);
    runtime.gui = std::make_unique<EventLoopExecutor>(guiContext);
    runtime.automation = std::make_unique<StrandExecutor>();
    runtime.scriptQueue = std::make_unique<StrandExecutor>();
    runtime.orchestrator = std::make_unique<StrandExecutor>();
    runtime.background = std::make_unique<StrandExecutor>();
    runtime.alerts = std::move(alerts);
    runtime.folderChooser = std::make_unique<FileDialogFolderChooser>();
    runtime.notifier = std::make_unique<DBusNotifier>();
    runtime.revealer = std::make_unique<DBusFileRevealer>([](const QUrl &folder) { QDesktopServices::openUrl(folder); });
    runtime.makeStatusItem = [] { return std::make_unique<QSystemTrayIconStatusItem>(); };
    runtime.quit = [] { QCoreApplication::quit(); };
    return runtime;
}

} // namespace qv
