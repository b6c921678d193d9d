#pragma once

#include "editor/renameedit.h"
#include "model/stemgroup.h"
#include "ui/borderedcard.h"
#include "ui/dragstart.h"

class QLabel;
class QLineEdit;
class QMimeData;

namespace qv {

class ElidedLabel;
class FlowLayout;
class IconButton;
class NumberLabel;
class TrackChipView;

// One stem group in the list: number, expand button, name (renamed in place
// after a double click), warnings, delete button, and the group's tracks as
// chips. It changes nothing itself; its signals say what the user asked for.
// Its own state (expanded, editing) lasts as long as the card.
class StemGroupCardView : public BorderedCard {
    Q_OBJECT

public:
    explicit StemGroupCardView(const StemGroup &group, int stemNumber, QWidget *parent = nullptr);

    void setGroup(const StemGroup &group, int stemNumber);
    const QUuid &groupId() const { return m_group.id; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool isEditingName() const { return m_rename.isEditing(); }
    void beginRename();
    // The chips as shown, in the group's order.
    QList<TrackChipView *> chips() const;
    QLineEdit *nameField() const { return m_nameField; }

Q_SIGNALS:
    void deleteRequested();
    void renameRequested(const QString &name);
    void unassignRequested(const QString &trackName);
    void namesDropped(const QMimeData &data);
    // A card was dropped on this one: before it, or after it when `after`.
    void groupMoveDropped(const QMimeData &data, bool after);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showGroup();
    void rebuildChips();
    void endRename();

    StemGroup m_group;
    int m_stemNumber;
    bool m_expanded = true;
    RenameEdit m_rename;
    NumberLabel *m_number;
    IconButton *m_expandButton;
    ElidedLabel *m_name;
    QLineEdit *m_nameField;
    QLabel *m_noTracksWarning;
    QLabel *m_realTimeWarning;
    QWidget *m_trackArea;
    FlowLayout *m_chipLayout;
    QLabel *m_dropHint;
    QStringList m_chipNames;
    DragStart m_drag;
};

} // namespace qv
