#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QPushButton;

namespace qv {

class CoachMarkGuide;

// Draws the first-use guide over the whole of its host: a dimmed layer that
// takes every click (a click advances) and the current hint's bubble, kept
// inside the host. It follows the host's size and goes when the guide ends.
class CoachMarkOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBubbleWidth = 260;

    CoachMarkOverlay(CoachMarkGuide &guide, QWidget &host);

    QWidget *bubble() const { return m_bubble; }
    QPushButton *mainButton() const { return m_next; }
    QPushButton *closeButton() const { return m_close; }
    // Whether the bubble is still on its way to the current hint's place.
    bool isMoving() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStep();
    QRect bubblePlace() const;
    void fadeOut();

    // Gone soon after it finishes, while this overlay still fades.
    QPointer<CoachMarkGuide> m_guide;
    QWidget *m_bubble;
    QLabel *m_counter;
    QLabel *m_title;
    QLabel *m_body;
    QPushButton *m_next;
    QPushButton *m_close;
    QPropertyAnimation *m_move;
};

} // namespace qv
