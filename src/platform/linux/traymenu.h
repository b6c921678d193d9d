#pragma once

#include "platform/linux/menuplacement.h"

#include <QMenu>

#include <optional>

namespace qv {

// A menu of the tray's item. While it is open and its content changes size,
// it keeps the corner that faces where it was opened from, within its screen.
class TrayMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;

    // Takes the size the content asks for, where a menu opened in that size would be.
    void followSize();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<MenuPlacement> m_placement;
};

} // namespace qv
