#pragma once

#include "batch/namingelement.h"
#include "ui/dragstart.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace qv {

// One element row of the naming sheet: its checkbox, its text (the version
// row's text field while it is edited) and a drag handle. The row can be
// dragged by its id and takes drops of another row's id, under a type of our
// own: text dragged from another application is never taken (its drop would
// be a move, which deletes the text there).
class NamingRowView : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(bool)> toggled;
        // The dropped text names the dragged element; false refuses the drop.
        std::function<bool(const QString &)> dropped;
        std::function<void()> editVersion;
        std::function<void(const QString &)> versionTextEdited;
        std::function<void()> versionEditingEnded;
    };

    // The version row shows the version text typed, else the version the
    // batch will take (nextVersion); editing puts its text field up, focused.
    NamingRowView(const NamingElement &element, const QString &customVersionText, const QString &nextVersion,
                  bool editing, Actions actions, QWidget *parent = nullptr);

    // The type a row's id is dragged under.
    static const QString kElementMimeType;

    const QString &elementId() const { return m_id; }
    // The version text field while the row is edited, else null.
    QLineEdit *versionField() const { return m_versionField; }
    // Puts the version row's text field up, with the keyboard's focus, or
    // takes it down. Only the text changes: the checkbox stays, as a click on
    // it may be what ended the edit.
    void setEditing(bool editing, const QString &customVersionText);
    // The version the batch will take, which a batch into the folder may have moved on.
    void showNextVersion(const QString &nextVersion);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The element's label, or the version text field while it is edited.
    QWidget *makeText(bool editing, const QString &customVersionText);

    QString m_id;
    QString m_label;
    Actions m_actions;
    QHBoxLayout *m_layout;
    QWidget *m_text = nullptr;
    QLineEdit *m_versionField = nullptr;
    QString m_nextVersionText;
    // The version the batch will take, while the row shows it.
    QLabel *m_nextVersion = nullptr;
    DragStart m_drag;
};

} // namespace qv
