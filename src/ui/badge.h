#pragma once

#include "ui/palette.h"

#include <QLabel>

namespace qv {

// A short plain text in the second caption, drawn in a role's colour on a
// rounded background tinted with it: a track's "Silent", a group's warning.
class Badge : public QLabel {
    Q_OBJECT

public:
    // A narrow badge's text comes close to its edges: a word on a crowded
    // row. A wide one leaves a little more room: a short sentence.
    enum class Padding { narrow, wide };

    Badge(const QString &text, ColorRole role, QWidget *parent = nullptr);
    Badge(const QString &text, ColorRole role, Padding padding, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorRole m_role;
};

} // namespace qv
