#include "app/applicationmover.h"

#include "platform/alertpresenter.h"
#include "platform/bundlefiles.h"
#include "platform/bundleinfo.h"
#include "platform/diskimages.h"
#include "platform/processlauncher.h"
#include "platform/workspace.h"

#include <QFileInfo>
#include <QUuid>

namespace qv {

namespace {

// The folder path arrives as $1 and is only ever used double-quoted, so nothing
// in it is interpreted. hdiutil's status is taken before its output goes to
// logger, whose status a pipe would report instead.
const QString kDetachScript = QStringLiteral(
    "sleep 2\n"
    "logger -t Quaverlay-dmg \"hdiutil detach starting: $1\"\n"
    "output=$(hdiutil detach -force \"$1\" 2>&1)\n"
    "status=$?\n"
    "[ -n \"$output\" ] && printf '%s\\n' \"$output\" | logger -t Quaverlay-dmg\n"
    "if [ \"$status\" -eq 0 ]; then\n"
    "    logger -t Quaverlay-dmg \"hdiutil detach succeeded\"\n"
    "else\n"
    "    logger -t Quaverlay-dmg \"hdiutil detach failed\"\n"
    "fi\n");

Alert::Button button(const QString &title, Alert::Button::Role role = Alert::Button::Role::normal)
{
    return {title, role};
}

} // namespace

ApplicationMover::ApplicationMover(Services services)
    : m_services(std::move(services))
{
}

ApplicationMover::Outcome ApplicationMover::moveToApplicationsIfNeeded()
{
    const std::optional<QString> bundlePath = m_services.bundle.mainBundlePath();
    if (!bundlePath) {
        return Outcome::continueLaunch;
    }
    const QString source = *bundlePath;
    m_services.print(QStringLiteral("[ApplicationMover] Bundle path at runtime: ") + source);
    if (source.startsWith(m_services.applicationsFolder + u'/') || source.contains(QStringLiteral("DerivedData"))
        || source.contains(QStringLiteral("/Xcode/"))) {
        return Outcome::continueLaunch;
    }
    const QString destination = m_services.applicationsFolder + u'/' + QFileInfo(source).fileName();
    // Already there under another name for the folder: replacing the
    // destination would delete the running bundle.
    if (m_services.files.isSameEntry(source, destination)) {
        return Outcome::continueLaunch;
    }

    const QString name = m_services.bundle.mainBundleValue(QStringLiteral("CFBundleName")).value_or(QStringLiteral("Quaverlay"));
    const Alert offer{
        Alert::Style::informational,
        QStringLiteral("Move %1 to Applications folder?").arg(name),
        QStringLiteral("%1 needs to run from your Applications folder so macOS can reliably grant Accessibility "
                       "permission. You can move it automatically now.")
            .arg(name),
        {button(QStringLiteral("Move to Applications")), button(QStringLiteral("Don't Move"), Alert::Button::Role::cancel)},
    };
    if (m_services.alerts.present(offer) != 0) {
        return Outcome::continueLaunch;
    }

    if (const std::optional<QString> error = install(source, destination)) {
        m_services.alerts.present({
            Alert::Style::warning,
            QStringLiteral("Couldn't move ") + name,
            QStringLiteral("Please drag %1 into your Applications folder manually, then relaunch. (%2)").arg(name, *error),
            {button(QStringLiteral("OK"))},
        });
        return Outcome::continueLaunch;
    }

    // A quarantine mark left on the copy only costs the user a prompt.
    m_services.processes.run(QStringLiteral("/usr/bin/xattr"),
                             {QStringLiteral("-dr"), QStringLiteral("com.apple.quarantine"), destination});
    m_services.workspace.revealFile(destination);
    m_services.alerts.present({
        Alert::Style::informational,
        QStringLiteral("Quaverlay is ready!"),
        QStringLiteral("Quaverlay has been moved to your Applications folder. Click it there to launch."),
        {button(QStringLiteral("OK"))},
    });
    detachDiskImage(QFileInfo(source).path());
    return Outcome::quit;
}

std::optional<QString> ApplicationMover::install(const QString &source, const QString &destination)
{
    BundleFiles &files = m_services.files;
    // Hidden and beside the destination, so the final renames stay on one volume.
    const QString staging = m_services.applicationsFolder + QStringLiteral("/.%1.%2")
                                                                .arg(QFileInfo(destination).fileName(),
                                                                     QUuid::createUuid().toString(QUuid::Id128).left(12));
    const QString incoming = staging + QStringLiteral(".new");
    const QString previous = staging + QStringLiteral(".old");

    if (std::optional<QString> error = files.copyTree(source, incoming)) {
        files.removeTree(incoming);
        return error;
    }
    const bool replacing = files.exists(destination);
    if (replacing) {
        if (std::optional<QString> error = files.rename(destination, previous)) {
            files.removeTree(incoming);
            return error;
        }
    }
    if (std::optional<QString> error = files.rename(incoming, destination)) {
        if (replacing) {
            files.rename(previous, destination);
        }
        files.removeTree(incoming);
        return error;
    }
    if (replacing) {
        // The new copy is in place; an old one that will not go is only clutter.
        files.removeTree(previous);
    }
    return std::nullopt;
}

void ApplicationMover::detachDiskImage(const QString &folder)
{
    // Force-detaching a volume that is no disk image could cut off programs writing to it.
    if (!m_services.diskImages.isAttachedImageMountPoint(folder)) {
        return;
    }
    // The word after the script becomes $0, so the folder lands in $1.
    const std::optional<QString> error = m_services.processes.startDetached(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kDetachScript, QStringLiteral("quaverlay-detach"), folder});
    if (error) {
        m_services.print(QStringLiteral("[ApplicationMover] Failed to spawn detach process: ") + *error);
    }
}

} // namespace qv
