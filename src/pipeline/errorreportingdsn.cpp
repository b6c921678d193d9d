#include "pipeline/errorreportingdsn.h"

#include "platform/httpclient.h"

namespace qv {

std::optional<ErrorReportingDsn> ErrorReportingDsn::parse(const QString &dsn)
{
    const QUrl url(dsn, QUrl::StrictMode);
    if (!isWebAddress(url) || url.userName().isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    const QString path = url.path();
    const qsizetype lastSlash = path.lastIndexOf(u'/');
    const QString project = path.mid(lastSlash + 1);
    if (lastSlash < 0 || project.isEmpty()) {
        return std::nullopt;
    }
    QUrl envelope;
    envelope.setScheme(scheme);
    envelope.setHost(url.host());
    envelope.setPort(url.port());
    envelope.setPath(path.left(lastSlash) + QStringLiteral("/api/") + project + QStringLiteral("/envelope/"));
    return ErrorReportingDsn{url.userName(), envelope};
}

} // namespace qv
