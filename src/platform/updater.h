#pragma once

namespace qv {

// The software-update framework's updater.
class Updater {
public:
    virtual ~Updater() = default;
    // Called once, at launch.
    virtual void start() = 0;
    // The user asked for a check; the updater shows the outcome itself.
    virtual void checkForUpdates() = 0;
};

} // namespace qv
