#pragma once

#include "automation/bounceerror.h"
#include "automation/elementreader.h"
#include "automation/eventsynthesizer.h"
#include "automation/subtreesearch.h"
#include "platform/runningapplication.h"

#include <optional>

namespace qv {

class AppleScriptBridge;
class Clock;
class EventPoster;
class Workspace;

// The one object through which Quaverlay reads and operates Logic Pro's user
// interface. It holds the ports and the little state that outlives a call
// (the calibrated slowness factor, the cached tracks scroll area); the
// operations live in classes of their own that work through it. Every
// operation runs on the automation strand, one at a time.
class AccessibilityController {
public:
    AccessibilityController(Accessibility &accessibility, Workspace &workspace, EventPoster &events, Clock &clock);

    AccessibilityController(const AccessibilityController &) = delete;
    AccessibilityController &operator=(const AccessibilityController &) = delete;

    Accessibility &accessibility() const { return m_reader.accessibility(); }
    Workspace &workspace() const { return m_workspace; }
    EventPoster &eventPoster() const { return m_eventPoster; }
    Clock &clock() const { return m_clock; }
    const ElementReader &reader() const { return m_reader; }
    const SubtreeSearch &search() const { return m_search; }
    const EventSynthesizer &events() const { return m_events; }

    // The first running Logic Pro in the workspace's order.
    std::optional<RunningApplication> logic() const;

    // Logic's measured slowness (1.0 to 4.0); the save panel scales its waits by it.
    double slownessFactor() const { return m_slownessFactor; }
    void setSlownessFactor(double factor) { m_slownessFactor = factor; }
    const std::optional<AXElement> &cachedTracksScrollArea() const { return m_cachedTracksScrollArea; }
    void setCachedTracksScrollArea(std::optional<AXElement> scrollArea) { m_cachedTracksScrollArea = scrollArea; }

    // Whether the accessibility interface serves Quaverlay: the code of one
    // read from Logic Pro (or the Finder when Logic does not run).
    AXError checkAccessibilityPermission() const;
    // Measures how slowly Logic answers and stores the slowness factor.
    void calibrateSlowness();

    // Switches off every Solo in Logic's track list; never fails.
    void clearAll();
    // Solos exactly the rows of the named tracks (solo false: switches them
    // off), with the bridge's System Events script as the fallback; the
    // failure, or nothing.
    std::optional<BounceError> soloTracks(const QStringList &names, bool solo, AppleScriptBridge &bridge);

private:
    Workspace &m_workspace;
    EventPoster &m_eventPoster;
    Clock &m_clock;
    ElementReader m_reader;
    SubtreeSearch m_search;
    EventSynthesizer m_events;
    double m_slownessFactor = 1.0;
    std::optional<AXElement> m_cachedTracksScrollArea;
};

} // namespace qv
