#include "app/diagnosticupload.h"

#include "platform/clock.h"
#include "platform/httpclient.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace qv {

namespace {

const QString kPrefix = QStringLiteral("[DiagnosticReporter] ");
const QString kBadUrl = QStringLiteral("bad URL");
const QString kBadServerResponse = QStringLiteral("bad server response");

// Anything but an http(s) address with a host is a bad URL.
std::optional<QUrl> webUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return isWebAddress(url) ? std::optional(url) : std::nullopt;
}

QString bodyText(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(body);
    return decoder.hasError() ? QStringLiteral("<non-UTF8 body>") : text;
}

} // namespace

DiagnosticUpload::DiagnosticUpload(Dependencies dependencies, Backend backend)
    : m_dependencies(std::move(dependencies))
    , m_backend(std::move(backend))
{
}

UploadResult DiagnosticUpload::deliver(const QJsonObject &submission, const QByteArray &report) const
{
    if (const std::optional<QString> name = submitToEdgeFunction(submission)) {
        return UploadResult::uploaded(*name);
    }
    const QString objectPath = storagePath(m_dependencies.clock.wallNow());
    const std::optional<QString> storageError = uploadToStorage(objectPath, report);
    if (!storageError) {
        return UploadResult::uploaded(objectPath);
    }
    m_dependencies.print(kPrefix + QStringLiteral("fallback upload threw: ") + *storageError);
    if (const std::optional<QString> path = saveToDesktop(objectPath, report)) {
        return UploadResult::savedToDesktop(*path);
    }
    // The user needs to know why the upload failed, not why the Desktop refused.
    return UploadResult::failed(*storageError);
}

QString DiagnosticUpload::storagePath(const QDateTime &now)
{
    const QString stamp = now.toUTC().toString(Qt::ISODate).replace(u':', u'-');
    return stamp.left(7) + u'/' + stamp + QStringLiteral("_unknown_00000000.txt");
}

std::optional<QString> DiagnosticUpload::submitToEdgeFunction(const QJsonObject &submission) const
{
    const std::optional<QUrl> url = webUrl(m_backend.baseUrl + QStringLiteral("/functions/v1/submit-diagnostic"));
    if (!url) {
        m_dependencies.print(kPrefix + QStringLiteral("submit-diagnostic: bad URL"));
        return std::nullopt;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = *url;
    request.timeout = kRequestTimeout;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + m_backend.key.toUtf8()}};
    request.body = QJsonDocument(submission).toJson(QJsonDocument::Compact);
    const HttpResponse response = m_dependencies.http.send(request);
    if (!response.received()) {
        m_dependencies.print(kPrefix + QStringLiteral("submit-diagnostic: %1 — using fallback").arg(response.error));
        return std::nullopt;
    }
    if (response.status != 200) {
        m_dependencies.print(kPrefix + QStringLiteral("submit-diagnostic: HTTP %1 — using fallback").arg(response.status));
        return std::nullopt;
    }
    // Only {"data": {"path": "..."}} names the report; any other answer is still a success.
    const QJsonValue data = QJsonDocument::fromJson(response.body).object().value(QStringLiteral("data"));
    const QJsonValue path = data.toObject().value(QStringLiteral("path"));
    return path.isString() ? path.toString() : QStringLiteral("uploaded");
}

std::optional<QString> DiagnosticUpload::uploadToStorage(const QString &objectPath, const QByteArray &report) const
{
    const std::optional<QUrl> url =
        webUrl(m_backend.baseUrl + QStringLiteral("/storage/v1/object/diagnostic-reports/") + objectPath);
    if (!url) {
        return kBadUrl;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = *url;
    request.timeout = kRequestTimeout;
    request.headers = {{"Authorization", "Bearer " + m_backend.key.toUtf8()}, {"Content-Type", "text/plain"}};
    request.body = report;
    const HttpResponse response = m_dependencies.http.send(request);
    if (!response.received()) {
        return response.error;
    }
    if (response.status < 200 || response.status > 299) {
        m_dependencies.print(kPrefix + QStringLiteral("fallback upload failed — HTTP %1: %2")
                                           .arg(QString::number(response.status), bodyText(response.body)));
        return kBadServerResponse;
    }
    return std::nullopt;
}

std::optional<QString> DiagnosticUpload::saveToDesktop(const QString &objectPath, const QByteArray &report) const
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path = QDir(desktop).absoluteFilePath(objectPath.section(u'/', -1));
    QSaveFile file(path);
    // A failed write shows in the check below.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(report);
        file.commit();
    }
    return QFileInfo(path).isFile() ? std::optional(path) : std::nullopt;
}

} // namespace qv
