#pragma once

#include "platform/sim/simbounceknobs.h"
#include "platform/sim/simproject.h"
#include "platform/sim/simtracklistknobs.h"
#include "platform/sim/simtrackswindow.h"

#include <functional>
#include <memory>
#include <optional>

namespace qv {

class SimBounce;
class SimMacOS;
class SimLogicScripts;
class SimSoloScript;
class SimTrackList;

// The state of the simulated Logic Pro that tests and demos turn.
struct SimLogicKnobs {
    // Whether the transport is playing.
    bool playing = false;
    // Structure of the Tracks window, applied when a project opens.
    SimTracksLayout layout;
    SimTrackListKnobs trackList;
    // The bounce dialog, the save panel and the file they lead to.
    SimBounceKnobs bounce;
};

// A simulated Logic Pro on a simulated macOS: installed at its bundle path
// with the project's version, and once launched, running with its menu bar
// and the project's Tracks window, answering the scripts sent to it.
//
// Its accessibility latency and activation delay are those of its
// SimApplication (mac.configureApplication(*pid(), ...)); launch() sets
// realistic defaults.
class SimLogicPro {
public:
    static inline const QString kBundleIdentifier = QStringLiteral("com.apple.logic10");
    static inline const QString kBundlePath = QStringLiteral("/Applications/Logic Pro.app");
    static inline const QString kName = QStringLiteral("Logic Pro");

    SimLogicPro(SimMacOS &mac, SimProject project);
    ~SimLogicPro();

    SimLogicPro(const SimLogicPro &) = delete;
    SimLogicPro &operator=(const SimLogicPro &) = delete;

    // Starts Logic (with the project open unless told otherwise); Logic does
    // not come to the front by itself.
    ProcessId launch(bool withProject = true);
    void quit();
    std::optional<ProcessId> pid() const;

    void openProject();
    void closeProject();
    // Logic builds its Tracks window anew, as after a layout change: new
    // elements for the same tracks, their solos kept.
    void rebuildTracksWindow();
    bool isProjectOpen() const;
    const SimProject &project() const { return m_project; }
    // The open project's window; absent when no project is open.
    std::optional<SimTracksWindow> tracksWindow() const;
    // The open project's track list (scrolling, solo states); null when no
    // project is open. Valid until the project closes.
    SimTrackList *trackList() const;

    void configure(const std::function<void(SimLogicKnobs &)> &change);
    SimLogicKnobs knobs() const;

    SimMacOS &mac() const { return m_mac; }
    // The bounce: what is open, the files written.
    SimBounce &bounce() const { return *m_bounce; }

private:
    SimMacOS &m_mac;
    const SimProject m_project;
    SimLogicKnobs m_knobs;
    ProcessId m_pid = 0;
    std::optional<SimTracksWindow> m_tracksWindow;
    std::shared_ptr<SimTrackList> m_trackList;
    std::shared_ptr<SimLogicScripts> m_scripts;
    std::shared_ptr<SimSoloScript> m_soloScript;
    std::shared_ptr<SimBounce> m_bounce;
};

} // namespace qv
