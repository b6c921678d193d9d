#include "app/appicons.h"

#include <QFile>

#include <mutex>

// Outside the namespace, as Q_INIT_RESOURCE requires: the resource lives in a
// static library, whose initialiser the linker would otherwise leave out.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace qv {

namespace {

QString iconPath(const QString &name)
{
    static std::once_flag initialised;
    std::call_once(initialised, initIconResources);
    return QStringLiteral(":/icons/%1.png").arg(name);
}

} // namespace

QPixmap AppIcons::logo()
{
    return QPixmap(iconPath(QStringLiteral("logo")));
}

QIcon AppIcons::statusIcon(const QString &symbol)
{
    const QString path = iconPath(symbol);
    if (!QFile::exists(path)) {
        return {};
    }
    QIcon icon(path);
    icon.setIsMask(true);
    return icon;
}

} // namespace qv
