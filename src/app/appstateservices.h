#pragma once

#include "pipeline/compatibilityservice.h"
#include "pipeline/environmentlookup.h"

#include <QString>
#include <QStringList>

namespace qv {

class Accessibility;
class AlertPresenter;
class BundleInfo;
class Clock;
class CurrentAppState;
class EventPoster;
class Executor;
class FileEvents;
class HttpClient;
class KeyValueStore;
class ScriptRunner;
class SystemInfo;
class Telemetry;
class Updater;
class Workspace;

// What the application state is built from. Everything referred to must
// outlive it; the worker executors are ended before it is destroyed, since
// their queued work uses its services.
struct AppStateServices {
    struct Executors {
        // The GUI thread: every observable change and every completion.
        Executor &gui;
        // Accessibility work and track reads, one at a time.
        Executor &automation;
        // The script bridge's queue.
        Executor &scriptQueue;
        // Batches and retries.
        Executor &orchestrator;
        // Anything else that blocks: the pre-flight checks, matrix refreshes.
        Executor &background;
    };

    // Where the application keeps its files.
    struct Locations {
        // Holds "stemgroups.json".
        QString stemGroupFolder;
        CompatibilityService::Sources matrix;
        QString templatesDirectory;
        // Where other volumes are mounted; the file watcher looks there too.
        QStringList volumeFolders;

        // The user's Application Support folder and the mounted volumes.
        static Locations standard();
        // All in one folder and no volumes: for tests and throw-away runs.
        static Locations under(const QString &folder);
    };

    Accessibility &accessibility;
    Workspace &workspace;
    EventPoster &eventPoster;
    FileEvents &fileEvents;
    ScriptRunner &scriptRunner;
    const SystemInfo &system;
    BundleInfo &bundle;
    Clock &clock;
    Executors executors;
    // The user defaults.
    KeyValueStore &defaults;
    HttpClient &http;
    Telemetry &telemetry;
    // Where the orchestrator reads the session and project name from.
    CurrentAppState &currentAppState;
    AlertPresenter &alerts;
    Updater &updater;
    EnvironmentLookup environment;
    Locations locations;
};

} // namespace qv
