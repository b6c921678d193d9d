#include "app/feedupdater.h"

#include "pipeline/versioncomparison.h"
#include "platform/alert.h"
#include "platform/alertpresenter.h"
#include "platform/bundleinfo.h"
#include "platform/guiroundtrip.h"
#include "platform/httpclient.h"
#include "platform/keyvaluestore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace qv {

namespace {

Alert okAlert(Alert::Style style, QString title, QString message)
{
    return {style, std::move(title), std::move(message), {{QStringLiteral("OK"), Alert::Button::Role::normal}}};
}

Alert failureAlert(const QString &reason)
{
    return okAlert(Alert::Style::warning, QStringLiteral("Update Check Failed"),
                   QStringLiteral("The update feed could not be read (%1).").arg(reason));
}

// Dotted whole numbers, each within 64 bits, so that none is lost in the comparison.
bool isVersionNumber(const QString &text)
{
    // Anchored as a whole: "$" alone would let a final newline through.
    static const QRegularExpression dotted(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)*")));
    if (!dotted.match(text).hasMatch()) {
        return false;
    }
    const QStringList parts = text.split(u'.');
    return std::all_of(parts.begin(), parts.end(), [](const QString &part) {
        bool fits = false;
        part.toLongLong(&fits);
        return fits;
    });
}

// The alert for a feed's answer, given the running version.
Alert outcomeAlert(const HttpResponse &response, const QString &currentVersion)
{
    if (!response.received()) {
        return failureAlert(response.error);
    }
    if (response.status < 200 || response.status > 299) {
        return failureAlert(QStringLiteral("HTTP %1").arg(response.status));
    }
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    if (!document.isObject()) {
        return failureAlert(QStringLiteral("not a JSON object"));
    }
    const QJsonObject feed = document.object();
    const QString version = feed.value(QStringLiteral("version")).toString();
    if (!isVersionNumber(version)) {
        return failureAlert(QStringLiteral("\"version\" missing or not a version number"));
    }
    if (!feed.value(QStringLiteral("url")).isString()) {
        return failureAlert(QStringLiteral("\"url\" missing or not a text"));
    }

    if (compareVersions(version, currentVersion) <= 0) {
        return okAlert(Alert::Style::informational, QStringLiteral("You're Up to Date"),
                       QStringLiteral("Quaverlay %1 is the newest version.").arg(currentVersion));
    }
    QString message = QStringLiteral("Quaverlay %1 is available; you have %2.").arg(version, currentVersion);
    const QUrl page(feed.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    if (isWebAddress(page)) {
        // Percent-encoded, so that no bidirectional control can disguise where it leads.
        message += QStringLiteral("\n\nDownload it from ") + QString::fromLatin1(page.toEncoded());
    }
    return okAlert(Alert::Style::informational, QStringLiteral("A New Version Is Available"), message);
}

} // namespace

FeedUpdater::FeedUpdater(Dependencies dependencies)
    : m_deps(dependencies)
{
}

FeedUpdater::~FeedUpdater()
{
    m_stop.request_stop();
}

void FeedUpdater::start()
{
    const QString feed = m_deps.defaults.value(feedUrlKey()).toString().trimmed();
    m_feed = feed.isEmpty() ? std::nullopt : std::optional(feed);
}

void FeedUpdater::checkForUpdates()
{
    if (!m_feed) {
        present(okAlert(Alert::Style::informational, QStringLiteral("Update Checks Not Set Up"),
                        QStringLiteral("This copy of Quaverlay has no update feed.")));
        return;
    }
    const QUrl url(*m_feed, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        present(failureAlert(QStringLiteral("not an http(s) address")));
        return;
    }
    const std::optional<QString> current = m_deps.bundle.mainBundleValue(QStringLiteral("CFBundleShortVersionString"));
    if (!current) {
        present(failureAlert(QStringLiteral("this copy's version is unknown")));
        return;
    }

    HttpRequest request;
    request.url = url;
    request.timeout = kTimeout;
    request.stop = m_stop.get_token();
    runThenResume(
        m_deps.background, m_deps.gui, this, m_stop.get_token(),
        [request, current = *current, &http = m_deps.http] { return outcomeAlert(http.send(request), current); },
        [this](const Alert &alert) { present(alert); });
}

void FeedUpdater::present(const Alert &alert)
{
    m_deps.alerts.present(alert);
}

} // namespace qv
