#pragma once

#include "platform/statusitem.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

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

    // The menu the tray opens; none before the first setMenu.
    QMenu *menu() const { return m_menu.get(); }

private:
    void fill(QMenu &menu, const StatusMenu &items);

    IconForSymbol m_iconFor;
    QSystemTrayIcon m_tray;
    std::unique_ptr<QMenu> m_menu;
    std::function<void(int)> m_chosen;
};

} // namespace qv
