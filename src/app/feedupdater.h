#pragma once

#include "platform/updater.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>
#include <stop_token>

namespace qv {

class AlertPresenter;
class BundleInfo;
class Executor;
class HttpClient;
class KeyValueStore;
struct Alert;

// Our update framework. When asked, it reads a small JSON feed,
// {"version": "1.2.0", "url": "<page>"}, from the address under the user
// default "updateFeedURL" and tells the user in an alert whether a newer
// version exists. It never checks by itself and never downloads, installs or
// runs anything: only http(s) feeds are read, and the page is shown as a link
// only when it is http(s).
class FeedUpdater : public QObject, public Updater {
public:
    struct Dependencies {
        const KeyValueStore &defaults;
        const BundleInfo &bundle;
        HttpClient &http;
        AlertPresenter &alerts;
        // The feed is read here ...
        Executor &background;
        // ... and the outcome shown here.
        Executor &gui;
    };

    static QString feedUrlKey() { return QStringLiteral("updateFeedURL"); }
    static constexpr std::chrono::seconds kTimeout{30};

    // The HTTP client and the executors must outlive every check.
    explicit FeedUpdater(Dependencies dependencies);
    // Ends a check under way; its outcome is not shown.
    ~FeedUpdater() override;

    FeedUpdater(const FeedUpdater &) = delete;
    FeedUpdater &operator=(const FeedUpdater &) = delete;

    // Takes the feed address from the user defaults; a change applies from the next launch.
    void start() override;
    // From the GUI thread; returns at once, the alert comes when the feed has been read.
    void checkForUpdates() override;

private:
    void present(const Alert &alert);

    Dependencies m_deps;
    std::optional<QString> m_feed;
    // Asked at destruction: a check under way ends, and its outcome is not shown.
    std::stop_source m_stop;
};

} // namespace qv
