#pragma once

#include "ui/dragstart.h"

#include <QWidget>

namespace qv {

// One assigned track in a card: its name and a button that takes it out of
// the group. Dragging the chip carries its name.
class TrackChipView : public QWidget {
    Q_OBJECT

public:
    explicit TrackChipView(const QString &name, QWidget *parent = nullptr);

    const QString &trackName() const { return m_name; }

Q_SIGNALS:
    void removeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_name;
    DragStart m_drag;
};

} // namespace qv
