#include "platform/sim/simmacos.h"

#include "platform/sim/simclickdispatcher.h"
#include "platform/sim/simsheetconfirmscript.h"
#include "platform/sim/simsystemeventsscripts.h"
#include "platform/axnames.h"

#include <algorithm>

namespace qv {

SimMacOS::SimMacOS(Clock &clock)
    : m_clock(clock)
    , m_shared(std::make_shared<Shared>())
{
    m_knobs.mainBundle = {
        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral(QUAVERLAY_VERSION)},
        {QStringLiteral("CFBundleVersion"), QStringLiteral("1")},
        {QStringLiteral("CFBundleName"), QStringLiteral("Quaverlay")},
        {QStringLiteral("SentryEnvironment"), QStringLiteral("production")},
    };
    m_finderPid = launch(kFinderBundleIdentifier, QStringLiteral("Finder"));
    m_currentPid = launch(kQuaverlayBundleIdentifier, QStringLiteral("Quaverlay"));
    m_frontmost = m_currentPid;
    m_scriptHandlers.push_back(std::make_shared<SimSystemEventsScripts>(*this));
    m_eventHandlers.push_back([clicks = std::make_shared<SimClickDispatcher>(*this)](const SimInputEvent &event) {
        clicks->handle(event);
    });
    m_scriptHandlers.push_back(std::make_shared<SimSheetConfirmScript>(*this));
}

SimMacOS::~SimMacOS()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->alive = false;
}

std::unique_lock<std::recursive_mutex> SimMacOS::lock() const
{
    return std::unique_lock(m_shared->mutex);
}

void SimMacOS::after(Clock::Duration delay, std::function<void()> reaction)
{
    std::weak_ptr<Shared> weak = m_shared;
    m_clock.scheduleAfter(delay, [weak, reaction = std::move(reaction)] {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) {
            return;
        }
        std::lock_guard lock(shared->mutex);
        if (shared->alive) {
            reaction();
        }
    });
}

ProcessId SimMacOS::launch(const QString &bundleIdentifier, const QString &name)
{
    const auto guard = lock();
    SimApplication application;
    application.info = {m_nextPid++, bundleIdentifier, name};
    SimNode &root = m_tree.create(application.info.pid, ax::applicationRole);
    root.set(ax::title, name);
    application.node = root.id();
    m_applications.push_back(application);
    installApplicationAttributes(application.info.pid, root.id());
    return application.info.pid;
}

void SimMacOS::installApplicationAttributes(ProcessId pid, quint64 node)
{
    SimNode &root = *m_tree.find(node);
    const auto liveNode = [this](quint64 id) {
        const SimNode *found = m_tree.find(id);
        return found ? AXValue(found->element()) : AXValue();
    };
    root.compute(ax::windows, [this, node] {
        AXElementList windows;
        for (const quint64 child : m_tree.find(node)->children()) {
            const SimNode *window = m_tree.find(child);
            if (window->text(ax::role) == ax::windowRole) {
                windows.push_back(window->element());
            }
        }
        return AXValue(windows);
    });
    root.compute(ax::mainWindow, [this, pid, liveNode] {
        const SimApplication *application = this->application(pid);
        return application ? liveNode(application->mainWindow) : AXValue();
    });
    root.compute(ax::focusedWindow, [this, pid, liveNode] {
        const SimApplication *application = this->application(pid);
        return application ? liveNode(application->focusedWindow) : AXValue();
    });
    root.compute(ax::focusedUIElement, [this, pid, liveNode] {
        const SimApplication *application = this->application(pid);
        return application ? liveNode(application->focusedElement) : AXValue();
    });
    root.compute(ax::frontmost, [this, pid] { return AXValue(m_frontmost == pid); });
}

void SimMacOS::quit(ProcessId pid)
{
    const auto guard = lock();
    const auto found = std::find_if(m_applications.begin(), m_applications.end(),
                                    [pid](const SimApplication &application) { return application.info.pid == pid; });
    if (found == m_applications.end()) {
        return;
    }
    m_tree.destroy(found->node);
    m_applications.erase(found);
    if (m_frontmost == pid) {
        m_frontmost = m_finderPid != pid ? m_finderPid : 0;
    }
}

SimApplication *SimMacOS::application(ProcessId pid)
{
    for (SimApplication &application : m_applications) {
        if (application.info.pid == pid) {
            return &application;
        }
    }
    return nullptr;
}

std::vector<SimApplication> SimMacOS::applications() const
{
    const auto guard = lock();
    return m_applications;
}

void SimMacOS::configureApplication(ProcessId pid, const std::function<void(SimApplication &)> &change)
{
    const auto guard = lock();
    if (SimApplication *found = application(pid)) {
        change(*found);
    }
}

std::optional<ProcessId> SimMacOS::frontmost() const
{
    const auto guard = lock();
    return m_frontmost != 0 ? std::optional(m_frontmost) : std::nullopt;
}

void SimMacOS::bringToFront(ProcessId pid)
{
    const auto guard = lock();
    if (application(pid)) {
        ++m_activationGeneration;
        m_frontmost = pid;
    }
}

SimNode &SimMacOS::createWindow(ProcessId pid, const SimWindowOptions &options)
{
    const auto guard = lock();
    SimApplication *owner = application(pid);
    Q_ASSERT(owner);
    SimNode &window = m_tree.create(pid, ax::windowRole, owner->node, options.front ? 0 : -1);
    const quint64 id = window.id();
    window.set(ax::title, options.title)
        .set(ax::subrole, options.subrole)
        .place(options.frame)
        .compute(ax::main, [this, pid, id] {
            const SimApplication *application = this->application(pid);
            return AXValue(application && application->mainWindow == id);
        });
    if (options.becomesMain) {
        owner->mainWindow = id;
    }
    if (options.front) {
        owner->focusedWindow = id;
    }
    return window;
}

void SimMacOS::raiseWindow(quint64 window)
{
    const auto guard = lock();
    m_tree.reorder(window, 0);
}

void SimMacOS::closeWindow(quint64 window)
{
    const auto guard = lock();
    const SimNode *node = m_tree.find(window);
    SimApplication *owner = node ? application(node->pid()) : nullptr;
    m_tree.destroy(window);
    // The keyboard passes to the application's front window.
    if (owner && owner->focusedWindow == window) {
        const SimNode *root = m_tree.find(owner->node);
        owner->focusedWindow = 0;
        for (const quint64 child : root->children()) {
            if (m_tree.find(child)->text(ax::role) == ax::windowRole) {
                owner->focusedWindow = child;
                break;
            }
        }
    }
}

void SimMacOS::installBundle(const QString &path, const QString &shortVersion)
{
    const auto guard = lock();
    m_installedBundles.insert(path, shortVersion);
}

void SimMacOS::removeBundle(const QString &path)
{
    const auto guard = lock();
    m_installedBundles.remove(path);
}

std::optional<QString> SimMacOS::installedBundleVersion(const QString &path) const
{
    const auto guard = lock();
    const auto found = m_installedBundles.constFind(path);
    return found == m_installedBundles.constEnd() ? std::nullopt : std::optional(*found);
}

void SimMacOS::configure(const std::function<void(SimKnobs &)> &change)
{
    const auto guard = lock();
    change(m_knobs);
}

SimKnobs SimMacOS::knobs() const
{
    const auto guard = lock();
    return m_knobs;
}

SimCounters SimMacOS::counters() const
{
    const auto guard = lock();
    return m_counters;
}

void SimMacOS::resetCounters()
{
    const auto guard = lock();
    m_counters = {};
}

void SimMacOS::addEventHandler(std::function<void(const SimInputEvent &)> handler)
{
    const auto guard = lock();
    m_eventHandlers.push_back(std::move(handler));
}

QPointF SimMacOS::cursorPosition() const
{
    const auto guard = lock();
    return m_cursor;
}

void SimMacOS::addScriptHandler(std::shared_ptr<SimScriptHandler> handler)
{
    const auto guard = lock();
    m_scriptHandlers.push_back(std::move(handler));
}

void SimMacOS::removeScriptHandler(const std::shared_ptr<SimScriptHandler> &handler)
{
    const auto guard = lock();
    std::erase(m_scriptHandlers, handler);
}

} // namespace qv
