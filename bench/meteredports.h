#pragma once

#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/eventposter.h"
#include "platform/scriptrunner.h"
#include "platform/workspace.h"
#include "threadcpu.h"

#include <functional>

namespace qv::bench {

// The simulated macOS's ports as Quaverlay sees them, each call timed by one
// meter: what the simulator spends answering, never Quaverlay's own work.
class MeteredAccessibility : public Accessibility {
public:
    MeteredAccessibility(Accessibility &inner, CpuMeter &meter) : m_inner(inner), m_meter(meter) {}

    // Told of every request that goes to an application: the attribute or
    // action, "set ..." for a write, the names joined by "+" for a read of several.
    void observe(std::function<void(const QString &)> observer) { m_observer = std::move(observer); }

    AXElement applicationElement(ProcessId pid) override
    {
        return m_meter.time([&] { return m_inner.applicationElement(pid); });
    }
    AXResult<AXValue> copyAttribute(const AXElement &element, const QString &attribute) override
    {
        tell(attribute);
        return m_meter.time([&] { return m_inner.copyAttribute(element, attribute); });
    }
    std::vector<AXResult<AXValue>> copyAttributes(const AXElement &element, const QStringList &attributes) override
    {
        tell(attributes.join(QLatin1Char('+')));
        return m_meter.time([&] { return m_inner.copyAttributes(element, attributes); });
    }
    AXError setAttribute(const AXElement &element, const QString &attribute, const AXValue &value) override
    {
        tell(QStringLiteral("set ") + attribute);
        return m_meter.time([&] { return m_inner.setAttribute(element, attribute, value); });
    }
    AXResult<bool> isAttributeSettable(const AXElement &element, const QString &attribute) override
    {
        tell(QStringLiteral("settable ") + attribute);
        return m_meter.time([&] { return m_inner.isAttributeSettable(element, attribute); });
    }
    AXResult<QStringList> attributeNames(const AXElement &element) override
    {
        tell(QStringLiteral("attribute names"));
        return m_meter.time([&] { return m_inner.attributeNames(element); });
    }
    AXResult<QStringList> actionNames(const AXElement &element) override
    {
        tell(QStringLiteral("action names"));
        return m_meter.time([&] { return m_inner.actionNames(element); });
    }
    AXError performAction(const AXElement &element, const QString &action) override
    {
        tell(action);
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
    void tell(const QString &request) const
    {
        if (m_observer) {
            m_observer(request);
        }
    }

    Accessibility &m_inner;
    CpuMeter &m_meter;
    std::function<void(const QString &)> m_observer;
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

    // Told of every sleep before it starts.
    void observe(std::function<void(Duration)> observer) { m_observer = std::move(observer); }

    TimePoint now() const override { return m_inner.now(); }
    QDateTime wallNow() const override { return m_inner.wallNow(); }
    bool sleepFor(Duration duration, std::stop_token stop = {}) override
    {
        ++m_sleeps;
        if (m_observer) {
            m_observer(duration);
        }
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
    std::function<void(Duration)> m_observer;
};

} // namespace qv::bench
