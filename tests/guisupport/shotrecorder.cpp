#include "guisupport/shotrecorder.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace qv::test {

ShotRecorder::ShotRecorder(QString journey)
{
    const QString root = qEnvironmentVariable("QUAVERLAY_SHOTS_DIR", QStringLiteral(QUAVERLAY_SHOTS_DIR));
    m_folder = root + QLatin1Char('/') + journey;
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
}

QString ShotRecorder::shot(QWidget &widget, const QString &step)
{
    const QString path = QStringLiteral("%1/%2-%3.png").arg(m_folder).arg(m_next++, 2, 10, QLatin1Char('0')).arg(step);
    widget.grab().save(path);
    return path;
}

} // namespace qv::test
