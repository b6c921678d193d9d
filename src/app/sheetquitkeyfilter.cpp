#include "app/sheetquitkeyfilter.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace qv {

SheetQuitKeyFilter::SheetQuitKeyFilter(QWidget &window, QAction &quit)
    : QObject(&window)
    , m_window(window)
    , m_quit(quit)
{
}

bool SheetQuitKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget) {
        return false;
    }
    const QWidget *sheet = widget->window();
    const bool inSheetOfWindow = sheet != &m_window && sheet->isModal() && sheet->parentWidget()
                                 && sheet->parentWidget()->window() == &m_window;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!inSheetOfWindow || QKeySequence(key->keyCombination()) != m_quit.shortcut()) {
        return false;
    }
    m_quit.trigger();
    return true;
}

} // namespace qv
