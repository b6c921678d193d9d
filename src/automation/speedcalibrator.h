#pragma once

namespace qv {

class AccessibilityController;

// Measures how long Logic Pro takes to answer accessibility reads and turns
// the median of three samples into the controller's slowness factor: 1.0 up to
// 100 ms, the median / 100 ms above, at most 4.0.
class SpeedCalibrator {
public:
    explicit SpeedCalibrator(AccessibilityController &controller);

    void calibrate() const;

private:
    AccessibilityController &m_controller;
};

} // namespace qv
