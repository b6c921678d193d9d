#pragma once

#include "platform/clock.h"
#include "platform/sim/simaccessibility.h"
#include "platform/sim/simapplication.h"
#include "platform/sim/simbundleinfo.h"
#include "platform/sim/simcounters.h"
#include "platform/sim/simdiskimages.h"
#include "platform/sim/simelementtree.h"
#include "platform/sim/simeventposter.h"
#include "platform/sim/simfileevents.h"
#include "platform/sim/siminputevent.h"
#include "platform/sim/simknobs.h"
#include "platform/sim/simscripthandler.h"
#include "platform/sim/simscriptrunner.h"
#include "platform/sim/simsysteminfo.h"
#include "platform/sim/simworkspace.h"
#include "platform/axnames.h"

#include <QRectF>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

// How a new window is placed and what it is.
struct SimWindowOptions {
    QString title;
    QString subrole = ax::standardWindowSubrole;
    QRectF frame{0, 25, 1512, 920};
    // In front of the application's other windows, or behind them.
    bool front = true;
    // Whether it becomes the application's main window.
    bool becomesMain = true;
};

// A simulated macOS: its running applications with their user-interface trees,
// the script engine, the event stream and the facts the ports report. It hands
// out the platform ports that Quaverlay uses, and the simulated applications
// (SimLogicPro) build themselves into it.
//
// Thread safety: one recursive lock guards everything. Public methods take it;
// behaviour hooks and script handlers run with it held and may call back.
// Nothing sleeps while holding it, so time can pass (and reactions run) while
// a request waits for its answer.
class SimMacOS {
public:
    static inline const QString kFinderBundleIdentifier = QStringLiteral("com.apple.finder");
    static inline const QString kQuaverlayBundleIdentifier = QStringLiteral("com.quaverlay.Quaverlay");

    // Starts with the Finder and Quaverlay running, Quaverlay in front.
    explicit SimMacOS(Clock &clock);
    ~SimMacOS();

    SimMacOS(const SimMacOS &) = delete;
    SimMacOS &operator=(const SimMacOS &) = delete;

    Clock &clock() const { return m_clock; }

    // The ports.
    SimAccessibility &accessibility() { return m_accessibility; }
    SimWorkspace &workspace() { return m_workspace; }
    SimEventPoster &eventPoster() { return m_eventPoster; }
    SimScriptRunner &scriptRunner() { return m_scriptRunner; }
    SimSystemInfo &systemInfo() { return m_systemInfo; }
    SimBundleInfo &bundleInfo() { return m_bundleInfo; }
    SimDiskImages &diskImages() { return m_diskImages; }
    // The file events of the simulated applications' writes.
    SimFileEvents &fileEvents() { return m_fileEvents; }

    // Holds the simulator still, for a caller that reads or changes several
    // things at once (the tree, an application) through the methods below.
    std::unique_lock<std::recursive_mutex> lock() const;
    // Runs the reaction after the delay, with the simulator locked; dropped
    // when the simulator is gone by then.
    void after(Clock::Duration delay, std::function<void()> reaction);

    // The tree; use under lock().
    SimElementTree &tree() { return m_tree; }

    // Applications, in launch order.
    ProcessId launch(const QString &bundleIdentifier, const QString &name);
    void quit(ProcessId pid);
    // The running application, or null; use under lock().
    SimApplication *application(ProcessId pid);
    std::vector<SimApplication> applications() const;
    void configureApplication(ProcessId pid, const std::function<void(SimApplication &)> &change);
    ProcessId currentPid() const { return m_currentPid; }
    ProcessId finderPid() const { return m_finderPid; }
    std::optional<ProcessId> frontmost() const;
    // Brings the application to the front at once (a user's click would).
    void bringToFront(ProcessId pid);

    // Windows are the AXWindow children of the application's root, front first.
    SimNode &createWindow(ProcessId pid, const SimWindowOptions &options);
    void raiseWindow(quint64 window);
    void closeWindow(quint64 window);

    void installBundle(const QString &path, const QString &shortVersion);
    void removeBundle(const QString &path);
    std::optional<QString> installedBundleVersion(const QString &path) const;

    void configure(const std::function<void(SimKnobs &)> &change);
    SimKnobs knobs() const;
    SimCounters counters() const;
    void resetCounters();

    // Every posted event reaches every handler, in the order they were added,
    // after the simulator's own click dispatch (SimClickDispatcher): mouse
    // events click the element under them, found by SimHitTest.
    void addEventHandler(std::function<void(const SimInputEvent &)> handler);
    QPointF cursorPosition() const;

    // Script handlers are asked in the order they were added.
    void addScriptHandler(std::shared_ptr<SimScriptHandler> handler);
    void removeScriptHandler(const std::shared_ptr<SimScriptHandler> &handler);

private:
    friend class SimAccessibility;
    friend class SimClickDispatcher;
    friend class SimEventPoster;
    friend class SimScriptRunner;
    friend class SimWorkspace;

    struct Shared {
        std::recursive_mutex mutex;
        bool alive = true;
    };

    void installApplicationAttributes(ProcessId pid, quint64 node);

    Clock &m_clock;
    std::shared_ptr<Shared> m_shared;
    SimElementTree m_tree;
    std::vector<SimApplication> m_applications;
    ProcessId m_nextPid = 401;
    ProcessId m_finderPid = 0;
    ProcessId m_currentPid = 0;
    ProcessId m_frontmost = 0;
    quint64 m_activationGeneration = 0;
    QHash<QString, QString> m_installedBundles;
    SimKnobs m_knobs;
    SimCounters m_counters;
    QPointF m_cursor;
    std::vector<std::function<void(const SimInputEvent &)>> m_eventHandlers;
    std::vector<std::shared_ptr<SimScriptHandler>> m_scriptHandlers;

    SimAccessibility m_accessibility{*this};
    SimWorkspace m_workspace{*this};
    SimEventPoster m_eventPoster{*this};
    SimScriptRunner m_scriptRunner{*this};
    SimSystemInfo m_systemInfo{*this};
    SimBundleInfo m_bundleInfo{*this};
    SimDiskImages m_diskImages{*this};
    SimFileEvents m_fileEvents;
};

} // namespace qv
