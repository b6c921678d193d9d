#include "app/diagnosticreporter.h"

#include "app/diagnosticreport.h"
#include "app/diagnosticupload.h"
#include "app/machinefingerprint.h"
#include "platform/guiroundtrip.h"
#include "platform/keyvaluestore.h"

namespace qv {

DiagnosticReporter::DiagnosticReporter(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void DiagnosticReporter::submit(const QString &machineId, std::function<void(const UploadResult &)> completion)
{
    const DiagnosticReport report(
        {m_services.clock, m_services.system, m_services.bundle, m_services.logPath});
    const DiagnosticUpload upload(
        {m_services.http, m_services.clock, m_services.print},
        {setting(QStringLiteral("SUPABASE_URL"), baseUrlKey()), setting(QStringLiteral("SUPABASE_ANON_KEY"), anonKeyKey())});
    runThenResume(
        m_services.worker, m_services.gui, this,
        [report, upload, machineId] {
            const QString text = report.text();
            const QJsonObject submission{
                {QStringLiteral("report"), text},
                {QStringLiteral("app_version"), report.appVersion()},
                {QStringLiteral("logic_version"), report.logicProVersion()},
                {QStringLiteral("macos_version"), report.operatingSystemVersion()},
                {QStringLiteral("machine_fingerprint"), machineId},
            };
            return upload.deliver(submission, text.toUtf8());
        },
        [this, completion = std::move(completion)](const UploadResult &result) {
            m_lastResult = result;
            Q_EMIT lastResultChanged();
            if (completion) {
                completion(result);
            }
        });
}

QString DiagnosticReporter::machineFingerprint() const
{
    return qv::machineFingerprint(m_services.defaults, m_services.machineIdPath);
}

QString DiagnosticReporter::setting(const QString &variable, const QString &defaultsKey) const
{
    const QString fromEnvironment = m_services.environment ? m_services.environment(variable) : QString();
    return fromEnvironment.isEmpty() ? m_services.defaults.value(defaultsKey).toString() : fromEnvironment;
}

} // namespace qv
