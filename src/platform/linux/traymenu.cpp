#include "platform/linux/traymenu.h"

#include <QCursor>
#include <QScreen>

namespace qv {

void TrayMenu::followSize()
{
    if (!isVisible() || !m_placement || screen() == nullptr) {
        return;
    }
    setGeometry(m_placement->place(sizeHint(), screen()->availableGeometry()));
}

void TrayMenu::showEvent(QShowEvent *event)
{
    QMenu::showEvent(event);
    // A menu opens at the click that asked for it: on the tray's icon, or on
    // its item in the menu above.
    m_placement.emplace(geometry(), QCursor::pos());
}

} // namespace qv
