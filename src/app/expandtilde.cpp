#include "app/expandtilde.h"

#include <QDir>
#include <QFile>

#include <vector>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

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
    } else {
        // The reentrant form: the orchestrator and the GUI may expand at once.
        passwd entry{};
        passwd *found = nullptr;
        const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
        int error = 0;
        while ((error = ::getpwnam_r(QFile::encodeName(user).constData(), &entry, buffer.data(), buffer.size(), &found))
               == ERANGE) {
            buffer.resize(buffer.size() * 2);
        }
        if (error != 0 || !found || !found->pw_dir) {
            return path;
        }
        home = QFile::decodeName(found->pw_dir);
    }
    if (slash < 0) {
        return home;
    }
    // A home of "/" must not give "//x".
    return (home.endsWith(QLatin1Char('/')) ? home.chopped(1) : home) + path.mid(slash);
}

} // namespace qv
