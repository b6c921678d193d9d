#include "pipeline/errorreportingdsn.h"

namespace qv {

std::optional<ErrorReportingDsn> ErrorReportingDsn::parse(const QString &dsn)
{
    const QUrl url(dsn, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        || url.userName().isEmpty() || url.host().isEmpty()) {
        return std::nullopt;
    }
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
