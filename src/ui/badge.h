#pragma once

#include "ui/palette.h"

#include <QLabel>

namespace qv {

// A short plain text in the second caption, drawn in a role's colour on a
// rounded background tinted with it: a track's "Silent", a group's warning.
class Badge : public QLabel {
    Q_OBJECT

public:
    Badge(const QString &text, ColorRole role, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole m_role;
};

} // namespace qv
