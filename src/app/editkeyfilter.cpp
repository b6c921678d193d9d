#include "app/editkeyfilter.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv {

EditKeyFilter::EditKeyFilter(QWidget &window, QAction &undo, QAction &redo)
    : QObject(&window)
    , m_window(window)
    , m_undo(undo)
    , m_redo(redo)
{
}

bool EditKeyFilter::isTextField(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QTextEdit *>(object)
           || qobject_cast<const QPlainTextEdit *>(object);
}

bool EditKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !isTextField(widget) || widget->window() != &m_window) {
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    QAction *item = pressed == m_undo.shortcut() ? &m_undo : pressed == m_redo.shortcut() ? &m_redo : nullptr;
    if (!item) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        if (item->isEnabled()) {
            item->trigger();
        }
        return true;
    }
    // Claimed, so that the key press comes here rather than to a shortcut.
    event->accept();
    return true;
}

} // namespace qv
