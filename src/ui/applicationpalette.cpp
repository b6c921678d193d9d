#include "ui/applicationpalette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace qv {

ApplicationPalette &ApplicationPalette::instance()
{
    // It goes with the application it watches.
    static QPointer<ApplicationPalette> watching;
    if (!watching) {
        watching = new ApplicationPalette(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watching);
    }
    return *watching;
}

bool ApplicationPalette::eventFilter(QObject *watched, QEvent *event)
{
    // Each window hears of the change and hands it to its widgets at once; all
    // have taken it by the next turn of the event loop.
    if (event->type() == QEvent::ApplicationPaletteChange && watched->isWidgetType() && !m_pending) {
        m_pending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pending = false;
                Q_EMIT changed();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qv
