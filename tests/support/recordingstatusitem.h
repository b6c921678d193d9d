#pragma once

#include "platform/statusitem.h"
#include "support/statusmenulines.h"

namespace qv::test {

// Keeps what the controller shows and lets a test choose a menu item by its
// title, as a click would.
class RecordingStatusItem : public StatusItem {
public:
    explicit RecordingStatusItem(bool available = true)
        : m_available(available)
    {
    }

    bool isAvailable() const override { return m_available; }

    void setIcon(const QString &symbol, const QString &accessibilityDescription) override
    {
        m_symbol = symbol;
        m_description = accessibilityDescription;
    }

    void setMenu(const StatusMenu &menu) override
    {
        m_menu = menu;
        ++m_menuBuilds;
    }

    void setChosenCallback(std::function<void(int tag)> chosen) override { m_chosen = std::move(chosen); }

    const QString &symbol() const { return m_symbol; }
    const QString &description() const { return m_description; }
    const StatusMenu &menu() const { return m_menu; }
    int menuBuilds() const { return m_menuBuilds; }

    QStringList lines() const { return menuLines(m_menu); }

    // Chooses the first enabled command of that title, in submenus too;
    // false when there is none.
    bool choose(const QString &title)
    {
        const StatusMenuItem *item = find(m_menu, title);
        if (!item) {
            return false;
        }
        m_chosen(item->tag);
        return true;
    }

private:
    static const StatusMenuItem *find(const StatusMenu &menu, const QString &title)
    {
        for (const StatusMenuItem &item : menu) {
            if (item.kind == StatusMenuItem::Kind::command && item.enabled && item.title == title) {
                return &item;
            }
            if (const StatusMenuItem *inner = find(item.submenu, title)) {
                return inner;
            }
        }
        return nullptr;
    }

    bool m_available;
    QString m_symbol;
    QString m_description;
    StatusMenu m_menu;
    int m_menuBuilds = 0;
    std::function<void(int)> m_chosen;
};

} // namespace qv::test
