#pragma once

#include "platform/clock.h"
#include "platform/systeminfo.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv {

// A script error that the simulated macOS answers instead of running a script.
struct SimScriptRefusal {
    qint64 number = -1743;
    QString message;
};

// The settings of the simulated macOS that tests and demos turn. Per
// application settings live in SimApplication.
struct SimKnobs {
    // Whether Quaverlay may use the accessibility interface; while it may not,
    // every request fails with APIDisabled.
    bool trusted = true;
    // Seconds a request waits for an answer when its handle sets no time-out.
    double defaultMessagingTimeout = 6.0;

    // Time every script takes on top of what it does.
    Clock::Duration scriptLatency = std::chrono::milliseconds(30);
    // Scripts addressed to an application (by name, "Logic Pro" or "System
    // Events") that the user has not allowed.
    QHash<QString, SimScriptRefusal> automationRefusals;
    // Refusal of System Events scripts that drive another process's interface.
    std::optional<SimScriptRefusal> guiScriptingRefusal;

    OperatingSystemVersion macOSVersion{14, 5, 0};
    QString macOSVersionString = QStringLiteral("Version 14.5 (Build 23F79)");
    QString languageCode = QStringLiteral("en");
    // Free bytes on the volume holding a path (absent: unreadable); when unset,
    // the real file system answers, where the simulator writes its files.
    std::function<std::optional<qint64>(const QString &path)> volumeCapacity;
    // When set, the disk holds only this many more bytes: every write of a
    // simulated application takes from it, one that does not fit stops where
    // the disk is full and fails (ENOSPC), and every volume's free space reads
    // as this unless volumeCapacity answers.
    std::optional<qint64> freeDiskBytes;
    // Quaverlay's own information list.
    QHash<QString, QString> mainBundle;
    // The bundle Quaverlay runs from; none, as on Linux, unless a test sets one.
    std::optional<QString> mainBundlePath;
    // Whether Quaverlay runs translated (under Rosetta).
    bool translated = false;
    // Mount points of the attached disk images.
    QStringList attachedDiskImages;
};

} // namespace qv
