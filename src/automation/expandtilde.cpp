#include "automation/expandtilde.h"

#include <QDir>
#include <QFile>

#include <pwd.h>

namespace qv {

QString expandTilde(const QString &path)
{
    if (!path.startsWith(QLatin1Char('~'))) {
        return path;
    }
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    QString home;
    if (user.isEmpty()) {
        home = QDir::homePath();
    } else if (const passwd *entry = ::getpwnam(QFile::encodeName(user).constData()); entry && entry->pw_dir) {
        home = QFile::decodeName(entry->pw_dir);
    } else {
        return path;
    }
    if (slash < 0) {
        return home;
    }
    // A home of "/" must not give "//x".
    return (home.endsWith(QLatin1Char('/')) ? home.chopped(1) : home) + path.mid(slash);
}

} // namespace qv
