#pragma once

#include "automation/bouncedialog.h"
#include "automation/elementreader.h"
#include "automation/eventsynthesizer.h"
#include "automation/savepanelresult.h"
#include "automation/subtreesearch.h"
#include "platform/runningapplication.h"

#include <optional>
#include <unordered_map>

namespace qv {

class AppleScriptBridge;
class Clock;
class EventPoster;
class FileEvents;
class Workspace;

// The one object through which Quaverlay reads and operates Logic Pro's user
// interface. It holds the ports and the little state that outlives a call
// (the calibrated slowness factor, the elements of the track list found
// once and kept while they answer); the
// operations live in classes of their own that work through it. Every
// operation runs on the automation strand, one at a time.
class AccessibilityController {
public:
    AccessibilityController(Accessibility &accessibility, Workspace &workspace, EventPoster &events,
                            FileEvents &fileEvents, Clock &clock);

    AccessibilityController(const AccessibilityController &) = delete;
    AccessibilityController &operator=(const AccessibilityController &) = delete;

    Accessibility &accessibility() const { return m_reader.accessibility(); }
    Workspace &workspace() const { return m_workspace; }
    EventPoster &eventPoster() const { return m_eventPoster; }
    FileEvents &fileEvents() const { return m_fileEvents; }
    Clock &clock() const { return m_clock; }
    const ElementReader &reader() const { return m_reader; }
    const SubtreeSearch &search() const { return m_search; }
    const EventSynthesizer &events() const { return m_events; }

    // The first running Logic Pro in the workspace's order.
    std::optional<RunningApplication> logic() const;
    // Logic's windows, front first; absent when Logic does not run or the
    // list cannot be read. A messaging time-out of 0 keeps the default.
    std::optional<AXElementList> logicWindows(double messagingTimeoutSeconds = 0) const;

    // Logic's measured slowness (1.0 to 4.0); the save panel scales its waits by it.
    double slownessFactor() const { return m_slownessFactor; }
    void setSlownessFactor(double factor) { m_slownessFactor = factor; }
    const std::optional<AXElement> &cachedTracksScrollArea() const { return m_cachedTracksScrollArea; }
    void setCachedTracksScrollArea(std::optional<AXElement> scrollArea) { m_cachedTracksScrollArea = scrollArea; }
    // The "Tracks header" last found, kept while it still reads as one.
    const std::optional<AXElement> &cachedTracksHeader() const { return m_cachedTracksHeader; }
    // A new header starts with no known Solo checkboxes.
    void setCachedTracksHeader(std::optional<AXElement> header);
    // The Solo checkbox of each row of the cached header, found once per row
    // and kept until it reports itself gone.
    std::unordered_map<AXElement, AXElement> &cachedSoloCheckBoxes() { return m_cachedSoloCheckBoxes; }

    // The base delay times the slowness factor, truncated to whole nanoseconds.
    Clock::Duration scaled(Clock::Duration base) const;
    // Waits the scaled delay to its end.
    void waitScaled(Clock::Duration base) const;
    // Now plus the seconds; zero, negative or not-a-number seconds give now.
    Clock::TimePoint deadlineAfter(double seconds) const;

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

    // The bounce dialog (see BounceDialog).
    DialogWaitResult waitForBounceDialog(const QString &prefix, double timeoutSeconds, std::stop_token stop) const;
    std::optional<BounceError> pressDialogButton(const QStringList &labels, const QString &prefix,
                                                 const AXElement &dialog) const;
    void waitForDialogGone(const QString &prefix, double timeoutSeconds) const;

    // The save panel (see SavePanelDriver); the bridge runs its go-to-folder script.
    SavePanelOutcome handleSavePanel(const QString &baseName, const QString &fileName, const QUrl &outputDirectory,
                                     double timeoutSeconds, AppleScriptBridge &bridge) const;

private:
    Workspace &m_workspace;
    EventPoster &m_eventPoster;
    FileEvents &m_fileEvents;
    Clock &m_clock;
    ElementReader m_reader;
    SubtreeSearch m_search;
    EventSynthesizer m_events;
    double m_slownessFactor = 1.0;
    std::optional<AXElement> m_cachedTracksScrollArea;
    std::optional<AXElement> m_cachedTracksHeader;
    std::unordered_map<AXElement, AXElement> m_cachedSoloCheckBoxes;
};

} // namespace qv
