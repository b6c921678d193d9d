#pragma once

#include <QWidget>

namespace qv {

// Four dots for the screens after the welcome, the current one in the accent colour.
class ProgressDots : public QWidget {
    Q_OBJECT

public:
    explicit ProgressDots(QWidget *parent = nullptr);

    // The screen shown, 1 to 4.
    void setCurrent(int screen);
    int current() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_current = 1;
};

} // namespace qv
