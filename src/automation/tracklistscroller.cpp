#include "automation/tracklistscroller.h"

#include "automation/accessibilitycontroller.h"
#include "automation/debuglog.h"
#include "automation/geometryformat.h"
#include "automation/logformat.h"
#include "automation/tracklistreader.h"
#include "platform/axnames.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

using namespace std::chrono_literals;

constexpr auto kFocusClickSettle = 100ms;
constexpr auto kStablePollInterval = 100ms;
constexpr auto kStableDeadline = 1500ms;
constexpr auto kSettleWithoutRows = 500ms;
constexpr auto kWarpSettle = 50ms;
constexpr auto kFirstPassWait = 200ms;
constexpr auto kLaterPassWait = 400ms;
constexpr auto kScrollBarWait = 200ms;
// Points a reading may move and still count as standing still, or as not moved.
constexpr double kStillDistance = 2;
constexpr int kLastWheelPass = 7;
constexpr quint16 kUpArrowKey = 126;
const QPointF kFallbackFocusPoint(200, 500);

QString whole(double value)
{
    return GeometryFormat::whole(value);
}

QString sign(double value)
{
    return value > 0 ? QStringLiteral("+") : QStringLiteral("-");
}

qint32 roundedWheel(double delta)
{
    const double rounded = std::round(delta);
    return qint32(std::clamp(rounded, double(std::numeric_limits<qint32>::min()),
                             double(std::numeric_limits<qint32>::max())));
}

QString wholeOrNil(const std::optional<double> &value)
{
    return value ? whole(*value) : QStringLiteral("nil");
}

} // namespace

TrackListScroller::TrackListScroller(AccessibilityController &controller)
    : m_controller(controller)
{
}

std::optional<AXValue> TrackListScroller::readValue(const AXElement &element, const QString &attribute) const
{
    AXResult<AXValue> read = m_controller.accessibility().copyAttribute(element, attribute);
    if (!read.ok() || std::holds_alternative<std::monostate>(read.value)) {
        return std::nullopt;
    }
    return std::move(read.value);
}

std::optional<QRectF> TrackListScroller::elementFrame(const AXElement &element) const
{
    const AttributeValues geometry = m_controller.reader().attributes(element, {ax::position, ax::size});
    const AXResult<AXValue> &position = geometry.result(ax::position);
    const AXResult<AXValue> &size = geometry.result(ax::size);
    const QPointF *topLeft = position.ok() ? axValueAs<QPointF>(position.value) : nullptr;
    const QSizeF *extent = size.ok() ? axValueAs<QSizeF>(size.value) : nullptr;
    if (!topLeft || !extent) {
        return std::nullopt;
    }
    return QRectF(*topLeft, *extent);
}

std::optional<QPointF> TrackListScroller::elementCenter(const AXElement &element) const
{
    const auto frame = elementFrame(element);
    return frame ? std::optional(QPointF(frame->x() + frame->width() * 0.5, frame->y() + frame->height() * 0.5))
                 : std::nullopt;
}

bool TrackListScroller::frameContains(const QRectF &frame, const QPointF &point)
{
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
        && point.y() < frame.bottom();
}

bool TrackListScroller::inside(const std::optional<QPointF> &point, const QRectF &frame) const
{
    return point && frameContains(frame, *point);
}

std::optional<QRectF> TrackListScroller::tracksWindowFrame() const
{
    const auto logic = m_controller.logic();
    if (!logic) {
        return std::nullopt;
    }
    const ElementReader &reader = m_controller.reader();
    const AXElement application = m_controller.accessibility().applicationElement(logic->pid);
    for (const AXElement &window : reader.elementList(ax::windows, application)) {
        if (reader.isTracksWindow(window)) {
            return elementFrame(window);
        }
    }
    return std::nullopt;
}

QRectF TrackListScroller::visibleTrackList(const AXElement &application, const QRectF &windowFrame) const
{
    const auto area = findTracksScrollArea(application);
    const auto areaFrame = area ? elementFrame(*area) : std::nullopt;
    const QRectF visible = areaFrame ? windowFrame.intersected(*areaFrame) : QRectF();
    return visible.isEmpty() ? windowFrame : visible;
}

void TrackListScroller::scrollToTop(ProcessId pid) const
{
    const auto frame = tracksWindowFrame();
    QPointF point = kFallbackFocusPoint;
    if (frame) {
        point = QPointF(frame->left() + 0.15 * frame->width(), frame->center().y());
        log(QStringLiteral("[Scroll] clicking tracks window at (%1, %2) (frame=%3) before Cmd+Up")
                .arg(whole(point.x()), whole(point.y()), GeometryFormat::rect(*frame)));
    } else {
        log(QStringLiteral("[Scroll] WARNING: could not read tracks window frame — using fallback (200, 500) before Cmd+Up"));
    }
    EventPoster &events = m_controller.eventPoster();
    events.postToProcess(pid, MouseEvent{MouseEvent::Type::LeftMouseDown, point, 0});
    events.postToProcess(pid, MouseEvent{MouseEvent::Type::LeftMouseUp, point, 0});
    m_controller.clock().sleepFor(kFocusClickSettle);
    const ElementReader &reader = m_controller.reader();
    log(QStringLiteral("[Scroll] focused after click: ") + reader.focusedElementSummary(pid));
    events.postToProcess(pid, KeyEvent{kUpArrowKey, true, KeyEvent::Command});
    events.postToProcess(pid, KeyEvent{kUpArrowKey, false, KeyEvent::Command});
    log(QStringLiteral("[Scroll] scroll-to-top: focus-click + Cmd+Up sent via postToPid to Logic PID %1").arg(pid));
    log(QStringLiteral("[Scroll] focused after Cmd+Up: ") + reader.focusedElementSummary(pid));
}

std::optional<AXElement> TrackListScroller::findTracksHeader(const AXElement &root) const
{
    const auto header = tracksHeader(root, {});
    return header ? std::optional(header->element) : std::nullopt;
}

std::optional<TrackListScroller::TracksHeader> TrackListScroller::tracksHeader(const AXElement &root,
                                                                             const QStringList &attributes) const
{
    const ElementReader &reader = m_controller.reader();
    if (const auto cached = m_controller.cachedTracksHeader()) {
        AttributeValues values = reader.attributes(*cached, QStringList{ax::description} + attributes);
        if (values.string(ax::description) == TrackListReader::kTracksHeader) {
            return TracksHeader{*cached, std::move(values)};
        }
    }
    const auto found = TrackListReader(m_controller).findTracksHeader(root, kHeaderDepthLimit);
    m_controller.setCachedTracksHeader(found);
    if (!found) {
        return std::nullopt;
    }
    return TracksHeader{*found, reader.attributes(*found, attributes)};
}

TrackListPositions TrackListScroller::trackListPositions(const AXElement &root) const
{
    const auto header = tracksHeader(root, {ax::position, ax::children});
    if (!header) {
        return {};
    }
    TrackListPositions positions;
    const AXResult<AXValue> &position = header->values.result(ax::position);
    if (const QPointF *point = position.ok() ? axValueAs<QPointF>(position.value) : nullptr) {
        positions.tracksHeaderY = point->y();
    }
    const AXElementList rows = header->values.elementList(ax::children);
    if (!rows.empty()) {
        if (const auto center = elementCenter(rows.front())) {
            positions.firstRowY = center->y();
        }
    }
    return positions;
}

std::optional<double> TrackListScroller::tracksScrollAreaY(const AXElement &root) const
{
    const auto area = findTracksScrollArea(root);
    const auto position = area ? readValue(*area, ax::position) : std::nullopt;
    const QPointF *point = position ? axValueAs<QPointF>(*position) : nullptr;
    return point ? std::optional(point->y()) : std::nullopt;
}

bool TrackListScroller::waitForTrackListStable(const AXElement &application) const
{
    Clock &clock = m_controller.clock();
    const Clock::TimePoint deadline = clock.now() + kStableDeadline;
    const auto scrollAreaY = tracksScrollAreaY(application);
    log(QStringLiteral("[Scroll] scrollArea.y=")
        + (scrollAreaY ? whole(*scrollAreaY) : QStringLiteral("nil (will fall back to tracksHeader.y)")));

    int polls = 0;
    const auto poll = [&] {
        const TrackListPositions reading = trackListPositions(application);
        log(QStringLiteral("[Scroll] poll %1: first-row=%2  tracksHeader.y=%3")
                .arg(QString::number(polls), wholeOrNil(reading.firstRowY), wholeOrNil(reading.tracksHeaderY)));
        ++polls;
        return reading;
    };

    const TrackListPositions first = poll();
    const std::optional<double> initialHeaderY = first.tracksHeaderY;
    clock.sleepFor(kStablePollInterval);
    const TrackListPositions second = poll();
    std::optional<double> lastY = second.firstRowY;
    bool closeBefore = false;
    bool seen = first.firstRowY || second.firstRowY;

    while (clock.now() < deadline) {
        clock.sleepFor(kStablePollInterval);
        const std::optional<double> y = poll().firstRowY;
        if (!y) {
            continue;
        }
        if (lastY && std::abs(*y - *lastY) < kStillDistance) {
            if (closeBefore) {
                const std::optional<double> reference = scrollAreaY ? scrollAreaY : initialHeaderY;
                if (!reference) {
                    log(QStringLiteral("[Scroll] stable at %1 — no reference Y").arg(whole(*y)));
                } else {
                    log(QStringLiteral("[Scroll] stable at %1, %2=%3 — at-top: %4 (informational)")
                            .arg(whole(*y), scrollAreaY ? QStringLiteral("scrollArea.y") : QStringLiteral("tracksHeader.y(init)"),
                                 whole(*reference), *y >= *reference - 10 ? QStringLiteral("true") : QStringLiteral("false")));
                }
                return true;
            }
            closeBefore = true;
        } else {
            closeBefore = false;
        }
        lastY = y;
        seen = true;
    }
    if (seen) {
        const std::optional<double> finalY = trackListPositions(application).firstRowY;
        log(QStringLiteral("[Scroll] WARNING: first-row Y did not stabilize within %1s — final: %2")
                .arg(GeometryFormat::decimal(toSeconds(kStableDeadline)), wholeOrNil(finalY)));
        return false;
    }
    log(QStringLiteral("[Scroll] first-row Y was nil throughout — falling back to fixed 500ms settle"));
    clock.sleepFor(kSettleWithoutRows);
    return true;
}

std::optional<AXElement> TrackListScroller::findTracksScrollArea(const AXElement &root) const
{
    Clock &clock = m_controller.clock();
    const Clock::TimePoint start = clock.now();
    const auto elapsed = [&] {
        return whole(std::chrono::duration<double, std::milli>(clock.now() - start).count());
    };
    if (const auto cached = m_controller.cachedTracksScrollArea()) {
        const AXResult<AXValue> role = m_controller.accessibility().copyAttribute(*cached, ax::role);
        if (role.ok()) {
            log(QStringLiteral("[Scroll] findTracksScrollArea took %1ms (cached), found: true").arg(elapsed()));
            return cached;
        }
        log(QStringLiteral("[Scroll] findTracksScrollArea cache invalid (AX error %1) — re-searching")
                .arg(axErrorCode(role.error)));
        m_controller.setCachedTracksScrollArea(std::nullopt);
    }
    const auto found = m_controller.search().searchTracksScrollArea(root);
    log(QStringLiteral("[Scroll] findTracksScrollArea took %1ms (searched), found: %2")
            .arg(elapsed(), found ? QStringLiteral("true") : QStringLiteral("false")));
    m_controller.setCachedTracksScrollArea(found);
    return found;
}

ScrollWheelEvent TrackListScroller::makeScrollWheelEvent(double delta, const QPointF &location)
{
    return ScrollWheelEvent{roundedWheel(delta), location};
}

void TrackListScroller::scrollIntoView(const QString &name, const AXElement &element, ProcessId pid,
                                       const QRectF &frame) const
{
    const QString prefix = QStringLiteral("[SCROLL-TO] '") + name + QStringLiteral("' — ");
    const QString result = QStringLiteral("[SCROLL-RESULT] '") + name + QStringLiteral("' — ");
    Clock &clock = m_controller.clock();
    EventPoster &events = m_controller.eventPoster();

    const auto start = elementCenter(element);
    if (!start) {
        log(prefix + QStringLiteral("no position, skipping"));
        return;
    }
    if (frameContains(frame, *start)) {
        return;
    }
    const double targetY = frame.center().y();
    const QPointF scrollPoint(frame.center().x(), frame.center().y() + 0.25 * frame.height());
    log(prefix + QStringLiteral("start: y=%1 target=%2 scrollPt=(%3,%4)")
                     .arg(whole(start->y()), whole(targetY), whole(scrollPoint.x()), whole(scrollPoint.y())));

    // The first pass goes to Logic alone and leaves the user's pointer where it is.
    const ScrollWheelEvent firstWheel = makeScrollWheelEvent(targetY - start->y(), scrollPoint);
    events.postToProcess(pid, firstWheel);
    log(prefix + QStringLiteral("pass1 postToPid wheel1=%1").arg(firstWheel.wheel1));
    clock.sleepFor(kFirstPassWait);
    auto current = elementCenter(element);
    log(prefix + QStringLiteral("after pass1: y=%1 moved=%2px")
                     .arg(current ? whole(current->y()) : QStringLiteral("nil"),
                          current ? whole(current->y() - start->y()) : QStringLiteral("?")));
    if (inside(current, frame)) {
        log(result + QStringLiteral("in view after pass1 (postToPid)"));
        return;
    }

    double lastY = current ? current->y() : start->y();
    double direction = 1;
    bool flipped = false;
    for (int pass = 2; pass <= kLastWheelPass; ++pass) {
        events.warpCursor(scrollPoint);
        clock.sleepFor(kWarpSettle);
        const ScrollWheelEvent wheel = makeScrollWheelEvent((targetY - lastY) * direction, scrollPoint);
        events.postToSystem(wheel);
        log(prefix + QStringLiteral("pass%1 cghidEventTap wheel1=%2").arg(pass).arg(wheel.wheel1));
        clock.sleepFor(pass == 2 ? kFirstPassWait : kLaterPassWait);

        current = elementCenter(element);
        const double currentY = current ? current->y() : lastY;
        const double moved = currentY - lastY;
        log(prefix + QStringLiteral("after pass%1: y=%2 moved=%3px").arg(QString::number(pass), whole(currentY), whole(moved)));
        if (inside(current, frame)) {
            log(result + QStringLiteral("in view after pass%1 (cghidEventTap sign=%2)").arg(QString::number(pass), sign(direction)));
            return;
        }
        if (std::abs(moved) < kStillDistance && flipped) {
            log(prefix + QStringLiteral("pass%1 moved 0px with both signs; abandoning wheel").arg(pass));
            break;
        }
        if (std::abs(moved) < kStillDistance) {
            log(prefix + QStringLiteral("pass%1 moved 0px; trying opposite sign (now %2)").arg(QString::number(pass), sign(-direction)));
            direction = -direction;
            flipped = true;
        } else if (std::abs(currentY - targetY) > std::abs(lastY - targetY) + kStillDistance) {
            log(prefix + QStringLiteral("pass%1 moved away (dist %2→%3); flipping sign to %4")
                             .arg(QString::number(pass), whole(std::abs(lastY - targetY)), whole(std::abs(currentY - targetY)),
                                  sign(-direction)));
            direction = -direction;
            flipped = true;
            lastY = currentY;
        } else {
            lastY = currentY;
        }
    }
    if (inside(elementCenter(element), frame)) {
        return;
    }
    log(prefix + QStringLiteral("wheel did not bring element into view; trying AX scroll bar"));
    scrollWithScrollBar(name, element, pid, frame);
}

void TrackListScroller::scrollWithScrollBar(const QString &name, const AXElement &element, ProcessId pid,
                                            const QRectF &frame) const
{
    const QString prefix = QStringLiteral("[SCROLL-TO] '") + name + QStringLiteral("' — ");
    const auto fail = [&](const QString &reason) { log(prefix + reason); };
    Accessibility &accessibility = m_controller.accessibility();

    const AXElement application = accessibility.applicationElement(pid);
    const auto area = findTracksScrollArea(application);
    if (!area) {
        return fail(QStringLiteral("AX fallback: scroll area not found"));
    }
    const auto areaPosition = readValue(*area, ax::position);
    const auto areaSize = readValue(*area, ax::size);
    if (!areaPosition || !areaSize) {
        return fail(QStringLiteral("AX fallback: cannot read scroll area geometry"));
    }
    const QPointF *areaOrigin = axValueAs<QPointF>(*areaPosition);
    const QSizeF *areaExtent = axValueAs<QSizeF>(*areaSize);
    if (!areaOrigin || !areaExtent) {
        return fail(QStringLiteral("AX fallback: AXValue decode failed for scroll area geometry"));
    }
    const auto header = tracksHeader(application, {ax::size});
    if (!header) {
        return fail(QStringLiteral("AX fallback: tracks header not found"));
    }
    const AXResult<AXValue> &contentSize = header->values.result(ax::size);
    if (!contentSize.ok() || std::holds_alternative<std::monostate>(contentSize.value)) {
        return fail(QStringLiteral("AX fallback: cannot read content size"));
    }
    const QSizeF *content = axValueAs<QSizeF>(contentSize.value);
    if (!content) {
        return fail(QStringLiteral("AX fallback: AXValue decode failed for content size"));
    }
    const double range = content->height() - areaExtent->height();
    if (range <= 1) {
        return fail(QStringLiteral("AX fallback: content fits in viewport (scrollableRange=%1), nothing to do").arg(whole(range)));
    }
    const auto scrollBarValue = readValue(*area, ax::verticalScrollBar);
    const AXElement *scrollBar = scrollBarValue ? axValueAs<AXElement>(*scrollBarValue) : nullptr;
    if (!scrollBar) {
        return fail(QStringLiteral("AX fallback: kAXVerticalScrollBarAttribute not available"));
    }
    const AXResult<QStringList> names = accessibility.attributeNames(*scrollBar);
    log(prefix + QStringLiteral("scroll bar attrs: ") + LogFormat::quotedList(names.ok() ? names.value : QStringList()));

    const AXResult<AXValue> before = accessibility.copyAttribute(*scrollBar, ax::value);
    if (!before.ok()) {
        return fail(QStringLiteral("AX fallback: kAXValueAttribute not readable on scroll bar"));
    }
    const auto number = [](const AXValue &value) -> std::optional<double> {
        if (const double *fraction = axValueAs<double>(value)) {
            return *fraction;
        }
        if (const qint64 *integer = axValueAs<qint64>(value)) {
            return double(*integer);
        }
        return std::nullopt;
    };
    const auto current = number(before.value);
    if (!current) {
        return fail(QStringLiteral("AX fallback: value not numeric"));
    }
    log(prefix + QStringLiteral("scroll bar before: value=") + GeometryFormat::decimal(*current));
    const AXResult<bool> settable = accessibility.isAttributeSettable(*scrollBar, ax::value);
    if (!settable.ok() || !settable.value) {
        return fail(QStringLiteral("AX fallback: kAXValueAttribute is not settable on scroll bar"));
    }
    const auto center = elementCenter(element);
    if (!center) {
        return fail(QStringLiteral("AX fallback: element position unavailable"));
    }
    // Moves the list so that the element's centre comes to the middle of the scroll area.
    double target = *current + (center->y() - (areaOrigin->y() + areaExtent->height() * 0.5)) / range;
    target = std::isnan(target) ? 0.0 : std::clamp(target, 0.0, 1.0);
    log(prefix
        + QStringLiteral("AX fallback: element.y=%1 sa.y=%2 sa.h=%3 content.h=%4 scrollableRange=%5 currentV=%6 targetV=%7")
              .arg(whole(center->y()), whole(areaOrigin->y()), whole(areaExtent->height()), whole(content->height()),
                   whole(range), GeometryFormat::decimal(*current), GeometryFormat::decimal(target)));
    const AXError set = accessibility.setAttribute(*scrollBar, ax::value, target);
    log(prefix + QStringLiteral("AX fallback: set result=%1").arg(axErrorCode(set)));
    m_controller.clock().sleepFor(kScrollBarWait);
    const AXResult<AXValue> after = accessibility.copyAttribute(*scrollBar, ax::value);
    const auto afterValue = after.ok() ? number(after.value) : std::nullopt;
    log(prefix
        + (afterValue ? QStringLiteral("scroll bar after: value=") + GeometryFormat::decimal(*afterValue)
                      : QStringLiteral("scroll bar after: value unreadable")));
    const auto final = elementCenter(element);
    if (inside(final, frame)) {
        log(QStringLiteral("[SCROLL-RESULT] '") + name + QStringLiteral("' — in view after AX scroll bar fallback"));
    } else {
        log(prefix + QStringLiteral("AX fallback did not bring element into view (final y=%1)")
                         .arg(final ? whole(final->y()) : QStringLiteral("nil")));
    }
}

} // namespace qv
