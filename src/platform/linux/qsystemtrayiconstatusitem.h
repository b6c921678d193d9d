#pragma once

#include "platform/linux/traymenu.h"
#include "platform/statusitem.h"

#include <QSystemTrayIcon>

#include <functional>

namespace qv {

// The status item in the desktop's system tray. Without a tray it shows
// nothing, as there is nowhere to show it.
class QSystemTrayIconStatusItem : public StatusItem {
public:
    // The picture for a symbol name; the application's own icons.
    using IconForSymbol = std::function<QIcon(const QString &symbol)>;

    explicit QSystemTrayIconStatusItem(IconForSymbol iconFor);
    ~QSystemTrayIconStatusItem() override;

    bool isAvailable() const override;
    void setIcon(const QString &symbol, const QString &accessibilityDescription) override;
    void setMenu(const StatusMenu &menu) override;
    void setChosenCallback(std::function<void(int tag)> chosen) override;

    // The menu the tray opens, the same one for the item's life; empty before
    // the first setMenu.
    QMenu *menu() { return &m_menu; }

private:
    // Makes the menu show the items, keeping the action of every item that
    // stays, so that an open menu keeps the one under the pointer. True when
    // rows came into or left a menu that is open.
    bool update(QMenu &menu, const StatusMenu &items);
    QAction *create(QMenu &menu, const StatusMenuItem &item);

    IconForSymbol m_iconFor;
    QSystemTrayIcon m_tray;
    TrayMenu m_menu;
    // What the menu shows, with its titles whole.
    StatusMenu m_items;
    std::function<void(int)> m_chosen;
};

} // namespace qv
