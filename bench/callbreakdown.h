#pragma once

#include "platform/clock.h"

#include <QString>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace qv::bench {

// Where a bounce job's accessibility calls and virtual time go: by step of the
// job, told from the job's own log lines, and by attribute or action asked for.
class CallBreakdown {
public:
    explicit CallBreakdown(const Clock &clock) : m_clock(clock) {}

    static const std::vector<QString> &steps()
    {
        static const std::vector<QString> names{
            QStringLiteral("job start"),        QStringLiteral("lingering-dialog check"),
            QStringLiteral("clear"),            QStringLiteral("transport check"),
            QStringLiteral("scroll"),           QStringLiteral("solo and verification"),
            QStringLiteral("settle"),           QStringLiteral("menu click"),
            QStringLiteral("dialog wait"),      QStringLiteral("save panel search"),
            QStringLiteral("navigation"),       QStringLiteral("naming"),
            QStringLiteral("bounce press"),     QStringLiteral("alert"),
            QStringLiteral("close wait"),       QStringLiteral("file wait"),
            QStringLiteral("unsolo"),           QStringLiteral("record"),
        };
        return names;
    }

    // Each line that opens a step, and the step.
    void logLine(const QString &line)
    {
        static const std::array<std::pair<const char *, const char *>, 25> markers{{
            {"[Bounce] === START", "job start"},
            {"[Bounce] checking for lingering", "lingering-dialog check"},
            {"[Bounce] clearing any stale solos", "clear"},
            {"[Bounce] transport check", "transport check"},
            {"[Bounce] soling ", "solo and verification"},
            {"[Scroll] clicking tracks window", "scroll"},
            {"[Scroll] WARNING: could not read tracks window frame", "scroll"},
            {"[Scroll] stable at", "solo and verification"},
            {"[Scroll] WARNING: first-row Y", "solo and verification"},
            {"[Scroll] first-row Y was nil", "solo and verification"},
            {"[Scroll] ABORT", "solo and verification"},
            {"[Bounce] solo OK", "settle"},
            {"[Bounce] triggering bounce menu:", "menu click"},
            {"[Bounce] awaiting dialog", "dialog wait"},
            {"[Bounce] handling save panel", "save panel search"},
            {"[AX-SAVE] navigating save panel", "navigation"},
            {"[AX-SAVE] Where: already shows target", "naming"},
            {"[AX-SAVE] AXURL navigation confirmed", "naming"},
            {"[AX-SAVE] Cmd+Shift+G navigation confirmed", "naming"},
            {"[AX-SAVE] nav failed -- using temp name", "naming"},
            {"[AX-SAVE] pre-exists check", "bounce press"},
            {"[AX-SAVE] pressed 'Bounce'", "alert"},
            {"[Bounce] save panel handled OK", "file wait"},
            {"[Bounce] unsoling tracks", "unsolo"},
            {"[Bounce] === DONE", "record"},
        }};
        for (const auto &[marker, step] : markers) {
            if (line.contains(QLatin1String(marker))) {
                enter(QString::fromLatin1(step));
                return;
            }
        }
    }

    // The alert check logs nothing when there is no alert; its step ends
    // with the 2.5 s (x slowness) wait that comes before the close check.
    void slept(Clock::Duration duration)
    {
        if (m_step == QStringLiteral("alert") && duration >= std::chrono::milliseconds(2500)) {
            enter(QStringLiteral("close wait"));
        }
        if (!m_step.isEmpty()) {
            m_waited[m_step] += toSeconds(duration);
            ++m_waits;
        }
    }

    void request(const QString &what)
    {
        if (m_step.isEmpty()) {
            return;
        }
        ++m_calls[m_step];
        ++m_byRequest[what];
    }

    // Closes the step under way at the end of a run.
    void finish() { enter(m_step); }

    quint64 calls(const QString &step) const { return valueOr(m_calls, step); }
    double seconds(const QString &step) const { return valueOr(m_seconds, step); }
    // The waits Quaverlay itself asked for in the step: the Parts' fixed
    // waits, the matrix's delays and the save panel's scaled ones.
    double waited(const QString &step) const { return valueOr(m_waited, step); }
    quint64 waits() const { return m_waits; }
    quint64 calls() const
    {
        quint64 total = 0;
        for (const auto &[step, count] : m_calls) {
            total += count;
        }
        return total;
    }
    const std::map<QString, quint64> &byRequest() const { return m_byRequest; }

private:
    template <typename T>
    static T valueOr(const std::map<QString, T> &map, const QString &key)
    {
        const auto found = map.find(key);
        return found == map.end() ? T{} : found->second;
    }

    void enter(const QString &step)
    {
        const Clock::TimePoint now = m_clock.now();
        if (!m_step.isEmpty()) {
            m_seconds[m_step] += toSeconds(now - m_since);
        }
        m_since = now;
        m_step = step;
    }

    const Clock &m_clock;
    // Empty until the first job starts: the batch's calibration is no step of a job.
    QString m_step;
    Clock::TimePoint m_since;
    std::map<QString, quint64> m_calls;
    std::map<QString, double> m_seconds;
    std::map<QString, double> m_waited;
    quint64 m_waits = 0;
    std::map<QString, quint64> m_byRequest;
};

} // namespace qv::bench
