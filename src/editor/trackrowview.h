#pragma once

#include "model/importedtrack.h"
#include "ui/dragstart.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace qv {

// One unassigned track: its kind, name, stack and flags. A click reports its
// modifiers; a drag (rows given a source of names) carries those names.
class TrackRowView : public QWidget {
    Q_OBJECT

public:
    using DragNames = std::function<QStringList()>;

    // Without dragNames the row cannot start a drag (muted rows).
    TrackRowView(const ImportedTrack &track, DragNames dragNames, QWidget *parent = nullptr);

    const QUuid &trackId() const { return m_id; }
    const QString &trackName() const { return m_name; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

Q_SIGNALS:
    void tapped(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QUuid m_id;
    QString m_name;
    DragNames m_dragNames;
    DragStart m_drag;
    bool m_selected = false;
};

} // namespace qv
