#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace qv {

// Text fields take the undo and redo keys for themselves before any menu
// shortcut sees them. Installed on the application, this filter hands those
// keys, pressed in a text field of its window, to the window's Undo and Redo
// items instead, so a disabled item does nothing there either.
class EditKeyFilter : public QObject {
    Q_OBJECT

public:
    EditKeyFilter(QWidget &window, QAction &undo, QAction &redo);

    // A line edit, text edit or plain text edit: the widgets with their own undo.
    static bool isTextField(const QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    QAction &m_undo;
    QAction &m_redo;
};

} // namespace qv
