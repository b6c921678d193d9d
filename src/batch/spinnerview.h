#pragma once

#include <QTimer>
#include <QWidget>

namespace qv {

// A small spinning arc: work under way whose end is not known.
class SpinnerView : public QWidget {
    Q_OBJECT

public:
    explicit SpinnerView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
};

} // namespace qv
