#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace qv {

// Where and with which key error reports go, from a DSN of the form
// scheme://key@host[:port]/[path/]project.
struct ErrorReportingDsn {
    QString publicKey;
    // scheme://host[:port]/[path/]api/<project>/envelope/
    QUrl envelopeUrl;

    // Absent when a part is missing or the scheme is not http or https.
    static std::optional<ErrorReportingDsn> parse(const QString &dsn);
};

} // namespace qv
