#pragma once

#include <QPushButton>

namespace qv {

// The kit's push button, in the platform's bordered look unless a kit button
// drawn from it paints its own. Return never presses one: each screen chooses
// its default itself, where it has one.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(const QString &text = QString(), QWidget *parent = nullptr);
};

} // namespace qv
