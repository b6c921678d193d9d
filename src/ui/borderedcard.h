#pragma once

#include <QWidget>

namespace qv {

// A panel a little apart from the window, on a rounded background with a
// hairline border: a stem group in the editor's list.
class BorderedCard : public QWidget {
    Q_OBJECT

public:
    explicit BorderedCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qv
