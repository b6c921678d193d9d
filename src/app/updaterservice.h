#pragma once

namespace qv {

class Updater;

// Connects the application to its updater, which it starts when it is made.
class UpdaterService {
public:
    explicit UpdaterService(Updater &controller);

    UpdaterService(const UpdaterService &) = delete;
    UpdaterService &operator=(const UpdaterService &) = delete;

    Updater &controller() const { return m_controller; }
    // "Check for Updates…".
    void checkForUpdates();

private:
    Updater &m_controller;
};

} // namespace qv
