#include "automation/speedcalibrator.h"

#include "automation/accessibilitycontroller.h"
#include "automation/debuglog.h"
#include "platform/clock.h"
#include "platform/axnames.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

SpeedCalibrator::SpeedCalibrator(AccessibilityController &controller)
    : m_controller(controller)
{
}

void SpeedCalibrator::calibrate() const
{
    const auto logic = m_controller.logic();
    if (!logic) {
        m_controller.setSlownessFactor(1.0);
        log(QStringLiteral("[Timing] Logic not running — using slowness factor 1.0"));
        return;
    }
    Accessibility &accessibility = m_controller.accessibility();
    const Clock &clock = m_controller.clock();
    const AXElement application = accessibility.applicationElement(logic->pid);
    std::array<double, 3> samples{};
    for (double &sample : samples) {
        const Clock::TimePoint start = clock.now();
        // A failed read is timed like a successful one.
        const AXElementList windows = m_controller.reader().elementList(ax::windows, application);
        if (!windows.empty()) {
            accessibility.copyAttribute(windows.front(), ax::title);
        }
        sample = std::chrono::duration<double, std::milli>(clock.now() - start).count();
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples[1];
    const double factor = std::clamp(median / 100.0, 1.0, 4.0);
    m_controller.setSlownessFactor(factor);
    log(QStringLiteral("[Timing] Logic AX median %1 ms, slowness factor %2")
            .arg(QString::number(std::llround(median)), QString::asprintf("%.2f", factor)));
}

} // namespace qv
