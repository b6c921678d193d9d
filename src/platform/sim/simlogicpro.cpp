#include "platform/sim/simlogicpro.h"

#include "platform/sim/simbounce.h"
#include "platform/sim/simlogicscripts.h"
#include "platform/sim/simmacos.h"
#include "platform/sim/simmenubar.h"
#include "platform/sim/simsoloscript.h"
#include "platform/sim/simtracklist.h"

#include <algorithm>

namespace qv {

namespace {

using namespace std::chrono_literals;

// A request to Logic takes a few milliseconds; coming to the front a little more.
constexpr Clock::Duration kDefaultLatency = 2ms;
constexpr Clock::Duration kDefaultActivationDelay = 120ms;

// Adds the items of the path that the menus do not hold yet.
void addPath(std::vector<SimMenu> &menus, const QStringList &path)
{
    std::vector<SimMenu> *level = &menus;
    for (const QString &title : path) {
        auto found = std::find_if(level->begin(), level->end(), [&](const SimMenu &menu) { return menu.title == title; });
        if (found == level->end()) {
            level->push_back({title, {}});
            found = level->end() - 1;
        }
        level = &found->items;
    }
}

std::vector<SimMenu> logicMenus(const QStringList &bouncePath)
{
    const auto items = [](std::initializer_list<const char *> titles) {
        std::vector<SimMenu> result;
        for (const char *title : titles) {
            result.push_back({QString::fromUtf8(title), {}});
        }
        return result;
    };
    std::vector<SimMenu> file = items({"New…", "Open…", "Close Project", "Save", "Save As…"});
    // The bounce item itself comes from the path, so that a renamed one replaces it.
    file.push_back({QStringLiteral("Bounce"), items({"Regions in Place", "Tracks in Place…"})});
    file.push_back({QStringLiteral("Export"), items({"All Tracks as Audio Files…", "Project as AAF File…"})});
    std::vector<SimMenu> menus{
        {QStringLiteral("Apple"), items({"About This Mac", "System Settings…"})},
        {QStringLiteral("Logic Pro"), items({"About Logic Pro", "Settings", "Quit Logic Pro"})},
        {QStringLiteral("File"), file},
        {QStringLiteral("Edit"), items({"Undo", "Redo", "Select All"})},
        {QStringLiteral("Track"), items({"New Tracks…", "Delete Track"})},
        {QStringLiteral("Navigate"), items({"Go to Position…"})},
        {QStringLiteral("Record"), items({"Record", "Record Settings…"})},
        {QStringLiteral("Mix"), items({"Create Track Stack…"})},
        {QStringLiteral("View"), items({"Show Inspector", "Show Library"})},
        {QStringLiteral("Window"), items({"Open Mixer", "Minimize"})},
        {QStringLiteral("Help"), items({"Logic Pro Help"})},
    };
    addPath(menus, bouncePath);
    return menus;
}

} // namespace

SimLogicPro::SimLogicPro(SimMacOS &mac, SimProject project)
    : m_mac(mac)
    , m_project(std::move(project))
    , m_scripts(std::make_shared<SimLogicScripts>(*this))
    , m_soloScript(std::make_shared<SimSoloScript>(mac))
    , m_bounce(SimBounce::create(*this))
{
    m_mac.installBundle(kBundlePath, m_project.logicVersion);
    m_mac.addScriptHandler(m_scripts);
    m_mac.addScriptHandler(m_soloScript);
}

SimLogicPro::~SimLogicPro()
{
    quit();
    m_mac.removeScriptHandler(m_scripts);
    m_mac.removeScriptHandler(m_soloScript);
}

ProcessId SimLogicPro::launch(bool withProject)
{
    const auto guard = m_mac.lock();
    if (m_pid != 0) {
        return m_pid;
    }
    m_pid = m_mac.launch(kBundleIdentifier, kName);
    m_mac.configureApplication(m_pid, [](SimApplication &application) {
        application.axLatency = kDefaultLatency;
        application.activationDelay = kDefaultActivationDelay;
    });
    SimMenuBar::build(m_mac.tree(), m_pid, m_mac.application(m_pid)->node, logicMenus(m_knobs.bounce.menuPath));
    m_bounce->install();
    if (withProject) {
        openProject();
    }
    return m_pid;
}

void SimLogicPro::quit()
{
    const auto guard = m_mac.lock();
    if (m_pid == 0) {
        return;
    }
    m_mac.quit(m_pid);
    m_pid = 0;
    m_tracksWindow.reset();
    m_trackList.reset();
    m_bounce->reset();
}

std::optional<ProcessId> SimLogicPro::pid() const
{
    const auto guard = m_mac.lock();
    return m_pid != 0 ? std::optional(m_pid) : std::nullopt;
}

void SimLogicPro::openProject()
{
    const auto guard = m_mac.lock();
    if (m_pid != 0 && !m_tracksWindow) {
        m_tracksWindow.emplace(m_mac, m_pid, m_project, m_knobs.layout);
        m_trackList = SimTrackList::install(*this, m_pid, *m_tracksWindow);
    }
}

void SimLogicPro::closeProject()
{
    const auto guard = m_mac.lock();
    if (m_tracksWindow) {
        m_mac.closeWindow(m_tracksWindow->window());
        m_tracksWindow.reset();
        m_trackList.reset();
    }
}

void SimLogicPro::rebuildTracksWindow()
{
    const auto guard = m_mac.lock();
    if (!m_tracksWindow) {
        return;
    }
    std::vector<bool> soloed;
    for (const SimTrackRow &row : m_tracksWindow->rows()) {
        soloed.push_back(m_mac.tree().find(row.solo)->value(ax::value) == AXValue(qint64(1)));
    }
    closeProject();
    openProject();
    const std::vector<SimTrackRow> &rows = m_tracksWindow->rows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (soloed[index]) {
            m_mac.tree().find(rows[index].solo)->set(ax::value, qint64(1));
        }
    }
}

bool SimLogicPro::isProjectOpen() const
{
    const auto guard = m_mac.lock();
    return m_tracksWindow.has_value();
}

std::optional<SimTracksWindow> SimLogicPro::tracksWindow() const
{
    const auto guard = m_mac.lock();
    return m_tracksWindow;
}

SimTrackList *SimLogicPro::trackList() const
{
    const auto guard = m_mac.lock();
    return m_trackList.get();
}

void SimLogicPro::configure(const std::function<void(SimLogicKnobs &)> &change)
{
    const auto guard = m_mac.lock();
    change(m_knobs);
}

SimLogicKnobs SimLogicPro::knobs() const
{
    const auto guard = m_mac.lock();
    return m_knobs;
}

} // namespace qv
