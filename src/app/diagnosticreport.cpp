#include "app/diagnosticreport.h"

#include "automation/logicpro.h"
#include "platform/bundleinfo.h"
#include "platform/clock.h"
#include "platform/systeminfo.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

const QString kUnknown = QStringLiteral("unknown");

QString labelled(const QString &label, const QString &value)
{
    return label.leftJustified(20) + value;
}

// The whole file, only when it is a regular file reached without following a
// link: the log sits in a shared folder where anyone may plant a link or a FIFO.
std::optional<QByteArray> readRegularFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<QByteArray> content;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            content = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                content.reset();
            }
        }
    }
    ::close(fd);
    return content;
}

} // namespace

DiagnosticReport::DiagnosticReport(Sources sources)
    : m_sources(std::move(sources))
{
}

QString DiagnosticReport::text() const
{
    const QStringList lines = {
        QStringLiteral("Quaverlay Diagnostic Report"),
        QStringLiteral("Generated: ") + m_sources.clock.wallNow().toUTC().toString(Qt::ISODate),
        QString(),
        QStringLiteral("=== System ==="),
        labelled(QStringLiteral("macOS:"), operatingSystemVersion()),
        // The application is built for x86-64 only.
        labelled(QStringLiteral("Hardware Arch:"), QStringLiteral("x86_64")),
        labelled(QStringLiteral("Rosetta:"), m_sources.system.isTranslated() ? QStringLiteral("yes") : QStringLiteral("no")),
        QString(),
        QStringLiteral("=== Application ==="),
        labelled(QStringLiteral("Quaverlay Version:"),
                 QStringLiteral("%1 (%2)").arg(appVersion(),
                                               m_sources.bundle.mainBundleValue(QStringLiteral("CFBundleVersion"))
                                                   .value_or(kUnknown))),
        QString(),
        QStringLiteral("=== Logic Pro ==="),
        labelled(QStringLiteral("Logic Pro Version:"), logicProVersion()),
        QString(),
        QStringLiteral("=== Log (last %1 lines of %2) ===").arg(kLogLines).arg(m_sources.logPath),
        logTail(kLogLines),
    };
    return lines.join(u'\n');
}

QString DiagnosticReport::appVersion() const
{
    return m_sources.bundle.mainBundleValue(QStringLiteral("CFBundleShortVersionString")).value_or(kUnknown);
}

QString DiagnosticReport::logicProVersion() const
{
    return m_sources.bundle.shortVersionOfBundle(LogicPro::bundlePath)
        .value_or(QStringLiteral("Not found at ") + LogicPro::bundlePath);
}

QString DiagnosticReport::operatingSystemVersion() const
{
    return m_sources.system.operatingSystemVersionString();
}

QString DiagnosticReport::logTail(int lines) const
{
    const QString notFound = QStringLiteral("Log file not found at ") + m_sources.logPath;
    const std::optional<QByteArray> content = readRegularFile(m_sources.logPath);
    if (!content) {
        return notFound;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(*content);
    if (decoder.hasError()) {
        return notFound;
    }
    const QStringList pieces = text.split(u'\n');
    return pieces.mid(std::max<qsizetype>(0, pieces.size() - lines)).join(u'\n');
}

} // namespace qv
