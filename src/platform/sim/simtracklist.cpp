#include "platform/sim/simtracklist.h"

#include "platform/axnames.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr quint16 kUpArrow = 126;
constexpr Clock::Duration kAnimationStep = 50ms;
// A drifting list moves 10 points per 100 ms and jumps back every 400 ms.
constexpr double kDriftPerMillisecond = 0.1;
constexpr double kDriftRange = 40;

} // namespace

std::shared_ptr<SimTrackList> SimTrackList::install(SimLogicPro &logic, ProcessId pid, const SimTracksWindow &window)
{
    auto list = std::make_shared<SimTrackList>(logic, pid, window);
    list->installBehaviour();
    return list;
}

SimTrackList::SimTrackList(SimLogicPro &logic, ProcessId pid, const SimTracksWindow &window)
    : m_mac(logic.mac())
    , m_logic(logic)
    , m_pid(pid)
    , m_window(window)
{
    for (const SimTrack &track : logic.project().tracks) {
        m_names.append(track.name);
    }
}

void SimTrackList::installBehaviour()
{
    const auto guard = m_mac.lock();
    const std::weak_ptr<SimTrackList> weak = weak_from_this();
    shiftPositions(m_window.header());

    SimNode &scrollBar = *m_mac.tree().find(m_window.scrollBar());
    scrollBar
        .compute(ax::value,
                 [weak] {
                     const auto self = weak.lock();
                     const double range = self ? self->maxScrollOffset() : 0;
                     return AXValue(range > 0 ? self->m_offset / range : 0.0);
                 })
        .allowSet(ax::value, [weak](const AXValue &value) {
            const auto self = weak.lock();
            const double *fraction = axValueAs<double>(value);
            const qint64 *whole = axValueAs<qint64>(value);
            if (!self || (!fraction && !whole)) {
                return AXError::IllegalArgument;
            }
            self->setScrollOffset((fraction ? *fraction : double(*whole)) * self->maxScrollOffset());
            return AXError::Success;
        });

    const std::vector<SimTrackRow> &rows = m_window.rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        m_mac.tree()
            .find(rows[row].solo)
            ->onClick([weak, row] {
                const auto self = weak.lock();
                if (!self || self->m_logic.knobs().trackList.ignoresClicks) {
                    return;
                }
                self->m_mac.after(self->m_logic.knobs().trackList.checkBoxDelay, [weak, row] {
                    if (const auto later = weak.lock()) {
                        later->switchSolo(row);
                    }
                });
            })
            .addAction(ax::press, [weak, row] {
                if (const auto self = weak.lock()) {
                    self->switchSolo(row);
                }
                return AXError::Success;
            });
    }

    m_mac.addEventHandler([weak](const SimInputEvent &received) {
        if (const auto self = weak.lock()) {
            self->handle(received);
        }
    });
}

void SimTrackList::shiftPositions(quint64 id)
{
    SimNode &node = *m_mac.tree().find(id);
    const AXValue position = node.value(ax::position);
    if (const QPointF *base = axValueAs<QPointF>(position)) {
        node.compute(ax::position, [weak = weak_from_this(), base = *base] {
            const auto self = weak.lock();
            return AXValue(self ? self->shifted(base) : base);
        });
    }
    for (const quint64 child : node.children()) {
        shiftPositions(child);
    }
}

QPointF SimTrackList::shifted(const QPointF &position) const
{
    double drift = 0;
    if (m_logic.knobs().trackList.neverSettles) {
        const double elapsed = std::chrono::duration<double, std::milli>(m_mac.clock().now().time_since_epoch()).count();
        drift = std::fmod(elapsed * kDriftPerMillisecond, kDriftRange);
    }
    return {position.x(), position.y() - m_offset + drift};
}

double SimTrackList::scrollOffset() const
{
    const auto guard = m_mac.lock();
    return m_offset;
}

double SimTrackList::maxScrollOffset() const
{
    const auto guard = m_mac.lock();
    const AXValue content = m_mac.tree().find(m_window.header())->value(ax::size);
    const QSizeF *size = axValueAs<QSizeF>(content);
    return size ? std::max(0.0, size->height() - viewport().height()) : 0.0;
}

void SimTrackList::setScrollOffset(double offset)
{
    const auto guard = m_mac.lock();
    ++m_scrollGeneration;
    m_offset = std::clamp(offset, 0.0, maxScrollOffset());
}

QRectF SimTrackList::viewport() const
{
    const auto guard = m_mac.lock();
    return SimHitTest::frame(*m_mac.tree().find(m_window.scrollArea())).value_or(QRectF());
}

QStringList SimTrackList::soloedTracks() const
{
    const auto guard = m_mac.lock();
    QStringList soloed;
    const std::vector<SimTrackRow> &rows = m_window.rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (m_mac.tree().find(rows[row].solo)->value(ax::value) == AXValue(qint64(1))) {
            soloed.append(m_names[qsizetype(row)]);
        }
    }
    return soloed;
}

void SimTrackList::handle(const SimInputEvent &received)
{
    if (const auto *wheel = std::get_if<ScrollWheelEvent>(&received.event)) {
        // The system sends a wheel to the window under the cursor; a process
        // takes it at the location it carries.
        const SimHit hit = received.throughSystem ? SimHitTest::at(m_mac, m_mac.cursorPosition())
                                                  : SimHitTest::at(m_mac, wheel->location, received.receiver);
        if (isOverList(hit)) {
            scrollBy(wheel->wheel1);
        }
    } else if (const auto *key = std::get_if<KeyEvent>(&received.event)) {
        if (received.receiver == m_pid && key->keyDown && key->keyCode == kUpArrow && (key->flags & KeyEvent::Command)) {
            animateToTop();
        }
    }
}

bool SimTrackList::isOverList(const SimHit &hit) const
{
    // The list and the arrangement beside it scroll together.
    const quint64 list = m_mac.tree().find(m_window.scrollArea())->parent();
    for (quint64 node = hit.element; node != 0; node = m_mac.tree().find(node)->parent()) {
        if (node == list) {
            return true;
        }
    }
    return false;
}

void SimTrackList::scrollBy(qint32 wheel)
{
    const SimTrackListKnobs knobs = m_logic.knobs().trackList;
    if (!knobs.wheelDead) {
        setScrollOffset(m_offset + (knobs.wheelInverted ? wheel : -wheel));
    }
}

void SimTrackList::animateToTop()
{
    const quint64 generation = ++m_scrollGeneration;
    const double start = m_offset;
    const int steps = std::max(1, int(m_logic.knobs().trackList.scrollToTopDuration / kAnimationStep));
    for (int step = 1; step <= steps; ++step) {
        m_mac.after(kAnimationStep * step, [weak = weak_from_this(), generation, start, step, steps] {
            const auto self = weak.lock();
            if (self && self->m_scrollGeneration == generation) {
                self->m_offset = start * double(steps - step) / double(steps);
            }
        });
    }
}

void SimTrackList::switchSolo(std::size_t row)
{
    if (m_logic.knobs().trackList.stuckSolos.contains(m_names[qsizetype(row)])) {
        return;
    }
    SimNode *solo = m_mac.tree().find(m_window.rows()[row].solo);
    if (!solo) {
        return;
    }
    const qint64 state = solo->value(ax::value) == AXValue(qint64(1)) ? 0 : 1;
    solo->set(ax::value, state);
    const QString linked = m_logic.knobs().trackList.linkedSolos.value(m_names[qsizetype(row)]);
    for (qsizetype other = 0; !linked.isEmpty() && other < m_names.size(); ++other) {
        if (m_names[other] == linked) {
            if (SimNode *follower = m_mac.tree().find(m_window.rows()[std::size_t(other)].solo)) {
                follower->set(ax::value, state);
            }
        }
    }
}

} // namespace qv
