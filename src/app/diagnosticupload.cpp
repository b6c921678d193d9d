#include "app/diagnosticupload.h"

#include "platform/clock.h"
#include "platform/httpclient.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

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

// Never drawn: Unicode's default-ignorable code points (joiners, variation
// selectors, the Hangul fillers...).
bool isDefaultIgnorable(uint c)
{
    static constexpr std::pair<uint, uint> kRanges[] = {
        {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [c](const auto &range) { return c >= range.first && c <= range.second; });
}

// Draws as empty space, or not at all.
bool showsNothing(uint c)
{
    constexpr uint kBrailleBlank = 0x2800;
    return QChar::isSpace(c) || c == kBrailleBlank || isDefaultIgnorable(c);
}

// Ends the line it is on: the line and paragraph separators, as the control
// characters that do so are unprintable anyway.
bool breaksLine(uint c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// A name shows only when there is something to read on its one line, and
// nothing unprintable that could hide or reorder what follows.
bool isReadableName(const QString &name)
{
    if (!name.isValidUtf16()) {
        return false;
    }
    const QList<uint> codePoints = name.toUcs4();
    const auto printableOnOneLine = [](uint c) { return QChar::isPrint(c) && !breaksLine(c); };
    return std::all_of(codePoints.begin(), codePoints.end(), printableOnOneLine)
        && !std::all_of(codePoints.begin(), codePoints.end(), showsNothing);
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// Why nothing could be saved on the Desktop.
QString desktopFailure()
{
    const QString desktop = desktopFolder();
    return QFileInfo(desktop).isDir() ? QStringLiteral("the report could not be written to ") + desktop
                                      : QStringLiteral("the Desktop folder ") + desktop + QStringLiteral(" is missing");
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
    // With no backend nothing was sent, so the Desktop is what failed; otherwise
    // the user needs to know why the upload failed, not why the Desktop refused.
    return UploadResult::failed(m_backend.baseUrl.isEmpty() ? desktopFailure() : *storageError);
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
    const QString path = data.toObject().value(QStringLiteral("path")).toString();
    return isReadableName(path) ? path : QStringLiteral("uploaded");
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
    const QString path = QDir(desktopFolder()).absoluteFilePath(objectPath.section(u'/', -1));
    QSaveFile file(path);
    // A failed write shows in the check below.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(report);
        file.commit();
    }
    return QFileInfo(path).isFile() ? std::optional(path) : std::nullopt;
}

} // namespace qv
