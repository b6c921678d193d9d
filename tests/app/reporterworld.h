#pragma once

#include "app/diagnosticreporter.h"
#include "pipeline/fakebundleinfo.h"
#include "pipeline/fakesysteminfo.h"
#include "platform/inlineexecutor.h"
#include "platform/memorykeyvaluestore.h"
#include "platform/virtualclock.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <ostream>

namespace qv {

inline void PrintTo(const UploadResult &result, std::ostream *out)
{
    static const char *const kinds[] = {"uploaded", "savedToDesktop", "failed"};
    *out << kinds[static_cast<int>(result.kind())] << "(" << result.text().toStdString() << ")";
}

} // namespace qv

namespace qv::test {

// The ports a diagnostic reporter is made of, with a debug log in a temporary
// folder, the clock at 2025-01-15T10:20:30Z and the printed lines kept.
struct ReporterWorld {
    ReporterWorld()
    {
        bundle.values = {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.0")},
                         {QStringLiteral("CFBundleVersion"), QStringLiteral("42")}};
        bundle.installedVersions = {{QStringLiteral("/Applications/Logic Pro.app"), QStringLiteral("11.1.2")}};
    }

    QString logPath() const { return folder.filePath(QStringLiteral("quaverlay-track.log")); }

    QStringList printedLines() const
    {
        std::lock_guard lock(*linesMutex);
        return *lines;
    }

    std::unique_ptr<DiagnosticReporter> reporter(HttpClient &http, Executor &worker, Executor &gui)
    {
        return std::make_unique<DiagnosticReporter>(DiagnosticReporter::Services{
            http,
            clock,
            system,
            bundle,
            defaults,
            [this](const QString &name) { return environment.value(name); },
            worker,
            gui,
            [lines = lines, mutex = linesMutex](const QString &line) {
                std::lock_guard lock(*mutex);
                lines->append(line);
            },
            logPath(),
            folder.filePath(QStringLiteral("machine-id")),
        });
    }

    std::unique_ptr<DiagnosticReporter> reporter(HttpClient &http) { return reporter(http, inlineExecutor, inlineExecutor); }

    QTemporaryDir folder;
    VirtualClock clock{QDateTime(QDate(2025, 1, 15), QTime(10, 20, 30), Qt::UTC)};
    FakeSystemInfo system;
    FakeBundleInfo bundle;
    MemoryKeyValueStore defaults;
    QHash<QString, QString> environment;
    InlineExecutor inlineExecutor;
    std::shared_ptr<QStringList> lines = std::make_shared<QStringList>();
    std::shared_ptr<std::mutex> linesMutex = std::make_shared<std::mutex>();
};

} // namespace qv::test
