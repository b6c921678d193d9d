#pragma once

#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "platform/inlineexecutor.h"
#include "platform/sim/simtracklist.h"
#include "support/logcapture.h"
#include "support/simworld.h"

#include <gtest/gtest.h>

namespace qv::test {

// An accessibility controller on a simulated Logic with a project of forty
// tracks, "T01" to "T40" apart from a muted one, a switched-off one and one
// whose name holds a double quote and a backslash. The Tracks window is
// 920 points high, the list's viewport 800: rows 1 to 18 fit it at the top.
class TrackListTest : public ::testing::Test {
protected:
    static constexpr int kTrackCount = 40;
    static constexpr int kMutedRow = 12;
    static constexpr int kOffRow = 13;
    static constexpr int kQuotedRow = 30;

    static SimProject project()
    {
        SimProject project;
        project.name = QStringLiteral("Forty");
        project.folder = QStringLiteral("/tmp/forty");
        project.logicVersion = QStringLiteral("11.1.2");
        for (int row = 0; row < kTrackCount; ++row) {
            SimTrack track;
            track.name = QStringLiteral("T%1").arg(row + 1, 2, 10, QLatin1Char('0'));
            track.toneHz = 100.0 + row;
            project.tracks.push_back(track);
        }
        project.tracks[kMutedRow].name = QStringLiteral("Muted Pad");
        project.tracks[kMutedRow].muted = true;
        project.tracks[kOffRow].name = QStringLiteral("Off Synth");
        project.tracks[kOffRow].on = false;
        project.tracks[kQuotedRow].name = QStringLiteral(R"(Vox "Lead" \ Dbl)");
        return project;
    }

    TrackListTest() { world.mac.resetCounters(); }

    static QString name(int row) { return project().tracks[std::size_t(row)].name; }
    SimTrackList &list() { return *world.logic.trackList(); }
    SimNode &rowNode(int row) { return world.node(window.rows()[std::size_t(row)].row); }
    SimNode &soloNode(int row) { return world.node(window.rows()[std::size_t(row)].solo); }
    // The row's centre where the list stands now.
    QPointF rowCenter(int row)
    {
        const AXValue position = rowNode(row).value(QStringLiteral("AXPosition"));
        return *axValueAs<QPointF>(position) + QPointF(145, 22);
    }
    void setSolo(int row, bool on) { soloNode(row).set(QStringLiteral("AXValue"), qint64(on ? 1 : 0)); }
    void trackListKnobs(const std::function<void(SimTrackListKnobs &)> &change)
    {
        world.logic.configure([&](SimLogicKnobs &k) { change(k.trackList); });
    }
    quint64 misclicks() const { return world.mac.counters().misclicks; }
    // The lines logged so far that begin with the text.
    QStringList linesStartingWith(const QString &start) const
    {
        QStringList lines;
        for (const QString &line : logs.messages()) {
            if (line.startsWith(start)) {
                lines.append(line);
            }
        }
        return lines;
    }

    SimWorld world{project()};
    const SimTracksWindow window = *world.logic.tracksWindow();
    AccessibilityController controller{world.mac.accessibility(), world.mac.workspace(), world.mac.eventPoster(),
                                       world.mac.fileEvents(), world.clock};
    InlineExecutor scriptQueue;
    AppleScriptBridge bridge{world.mac.scriptRunner(), scriptQueue, world.mac.workspace(), world.clock};
    LogCapture logs{&world.clock};
};

} // namespace qv::test
