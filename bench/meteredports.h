#pragma once

#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/eventposter.h"
#include "platform/scriptrunner.h"
#include "platform/workspace.h"
#include "threadcpu.h"

namespace qv::bench {

// The simulated macOS's ports as Quaverlay sees them, each call timed by one
// meter: what the simulator spends answering, never Quaverlay's own work.
class MeteredAccessibility : public Accessibility {
public:
    MeteredAccessibility(Accessibility &inner, CpuMeter &meter) : m_inner(inner), m_meter(meter) {}

    AXElement applicationElement(ProcessId pid) override
    {
        return m_meter.time([&] { return m_inner.applicationElement(pid); });
    }
    AXResult<AXValue> copyAttribute(const AXElement &element, const QString &attribute) override
    {
        return m_meter.time([&] { return m_inner.copyAttribute(element, attribute); });
    }
    AXError setAttribute(const AXElement &element, const QString &attribute, const AXValue &value) override
    {
        return m_meter.time([&] { return m_inner.setAttribute(element, attribute, value); });
    }
    AXResult<bool> isAttributeSettable(const AXElement &element, const QString &attribute) override
    {
        return m_meter.time([&] { return m_inner.isAttributeSettable(element, attribute); });
    }
    AXResult<QStringList> attributeNames(const AXElement &element) override
    {
        return m_meter.time([&] { return m_inner.attributeNames(element); });
    }
    AXResult<QStringList> actionNames(const AXElement &element) override
    {
        return m_meter.time([&] { return m_inner.actionNames(element); });
    }
    AXError performAction(const AXElement &element, const QString &action) override
    {
        return m_meter.time([&] { return m_inner.performAction(element, action); });
    }
    AXError setMessagingTimeout(AXElement &element, double seconds) override
    {
        return m_meter.time([&] { return m_inner.setMessagingTimeout(element, seconds); });
    }
    bool isProcessTrusted(bool prompt) override
    {
        return m_meter.time([&] { return m_inner.isProcessTrusted(prompt); });
    }

private:
    Accessibility &m_inner;
    CpuMeter &m_meter;
};

class MeteredEventPoster : public EventPoster {
public:
    MeteredEventPoster(EventPoster &inner, CpuMeter &meter) : m_inner(inner), m_meter(meter) {}

    void postToSystem(const InputEvent &event) override
    {
        m_meter.time([&] { m_inner.postToSystem(event); });
    }
    void postToProcess(ProcessId pid, const InputEvent &event) override
    {
        m_meter.time([&] { m_inner.postToProcess(pid, event); });
    }
    void warpCursor(const QPointF &location) override
    {
        m_meter.time([&] { m_inner.warpCursor(location); });
    }

private:
    EventPoster &m_inner;
    CpuMeter &m_meter;
};

class MeteredScriptRunner : public ScriptRunner {
public:
    MeteredScriptRunner(ScriptRunner &inner, CpuMeter &meter) : m_inner(inner), m_meter(meter) {}

    ScriptRun run(const QString &source) override
    {
        return m_meter.time([&] { return m_inner.run(source); });
    }

private:
    ScriptRunner &m_inner;
    CpuMeter &m_meter;
};

class MeteredWorkspace : public Workspace {
public:
    MeteredWorkspace(Workspace &inner, CpuMeter &meter) : m_inner(inner), m_meter(meter) {}

    QList<RunningApplication> runningApplications() const override
    {
        return m_meter.time([&] { return m_inner.runningApplications(); });
    }
    bool activate(ProcessId pid, unsigned options) override
    {
        return m_meter.time([&] { return m_inner.activate(pid, options); });
    }
    std::optional<RunningApplication> frontmostApplication() const override
    {
        return m_meter.time([&] { return m_inner.frontmostApplication(); });
    }
    RunningApplication currentApplication() const override
    {
        return m_meter.time([&] { return m_inner.currentApplication(); });
    }
    bool openUrl(const QUrl &url) override
    {
        return m_meter.time([&] { return m_inner.openUrl(url); });
    }
    void revealFile(const QString &path) override
    {
        m_meter.time([&] { m_inner.revealFile(path); });
    }

private:
    Workspace &m_inner;
    CpuMeter &m_meter;
};

// Virtual time as Quaverlay sees it: the simulated Logic's reactions run
// inside the sleeps, so they are the simulator's; the sleeps are counted, as
// each one is a wake-up of Quaverlay's.
class MeteredClock : public Clock {
public:
    MeteredClock(Clock &inner, CpuMeter &meter) : m_inner(inner), m_meter(meter) {}

    TimePoint now() const override { return m_inner.now(); }
    QDateTime wallNow() const override { return m_inner.wallNow(); }
    bool sleepFor(Duration duration, std::stop_token stop = {}) override
    {
        ++m_sleeps;
        return m_meter.time([&] { return m_inner.sleepFor(duration, stop); });
    }
    void schedule(TimePoint at, std::function<void()> reaction) override
    {
        m_inner.schedule(at, std::move(reaction));
    }

    quint64 sleeps() const { return m_sleeps; }

private:
    Clock &m_inner;
    CpuMeter &m_meter;
    quint64 m_sleeps = 0;
};

} // namespace qv::bench
