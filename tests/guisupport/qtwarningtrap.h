#pragma once

namespace qv::test {

// Turns every warning Qt prints while the GUI tests run into a failure of the
// test that was running, naming the warning: a painter, layout, object or
// connection fault is caught where it starts. Only the test machine's own
// warnings pass. Lives as long as the test binary's main.
class QtWarningTrap {
public:
    QtWarningTrap();
    ~QtWarningTrap();

    QtWarningTrap(const QtWarningTrap &) = delete;
    QtWarningTrap &operator=(const QtWarningTrap &) = delete;

    // Warnings that came while no test ran (the application starting or
    // ending); the main fails on them, since no test can.
    int strayWarnings() const;
};

} // namespace qv::test
