#include "wiring/wiringruntime.h"

#include "app/appicons.h"
#include "platform/eventloopexecutor.h"
#include "platform/linux/dbusfilerevealer.h"
#include "platform/linux/dbusnotifier.h"
#include "platform/linux/filedialogfolderchooser.h"
#include "platform/linux/messageboxalertpresenter.h"
#include "platform/linux/qsystemtrayiconstatusitem.h"
#include "platform/realclock.h"
#include "platform/strandexecutor.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace qv {

WiringRuntime WiringRuntime::application(double speedUp, QObject &guiContext)
{
    WiringRuntime runtime;
    runtime.clock = std::make_unique<RealClock>(speedUp);
    runtime.gui = std::make_unique<EventLoopExecutor>(guiContext);
    runtime.automation = std::make_unique<StrandExecutor>();
    runtime.scriptQueue = std::make_unique<StrandExecutor>();
    runtime.orchestrator = std::make_unique<StrandExecutor>();
    runtime.background = std::make_unique<StrandExecutor>();
    runtime.alerts = std::make_unique<MessageBoxAlertPresenter>();
    runtime.folderChooser = std::make_unique<FileDialogFolderChooser>();
    runtime.notifier = std::make_unique<DBusNotifier>();
    runtime.revealer = std::make_unique<DBusFileRevealer>([](const QUrl &folder) { QDesktopServices::openUrl(folder); });
    runtime.makeStatusItem = [] { return std::make_unique<QSystemTrayIconStatusItem>(&AppIcons::statusIcon); };
    runtime.quit = [] { QCoreApplication::quit(); };
    return runtime;
}

} // namespace qv
