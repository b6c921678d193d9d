#pragma once

#include "pipeline/errorreport.h"
#include "pipeline/errorreportingdsn.h"

#include <functional>

namespace qv {

class Clock;
class TelemetrySender;

// Our own client of the error-reporting service: each captured error becomes
// an event envelope posted to the DSN's project from the sender's thread.
class ErrorReportingClient {
public:
    // Runs on every report before it is sent; what it returns is sent.
    using BeforeSend = std::function<ErrorReport(ErrorReport)>;

    struct Options {
        ErrorReportingDsn dsn;
        QString environment;
        BeforeSend beforeSend;
    };

    ErrorReportingClient(Options options, TelemetrySender &sender, const Clock &clock);

    // Reports the error with the scope's tags; returns at once.
    void captureError(const QString &errorType, const QString &errorValue, const QMap<QString, QString> &scopeTags);

private:
    Options m_options;
    TelemetrySender &m_sender;
    const Clock &m_clock;
};

} // namespace qv
