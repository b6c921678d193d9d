#include "platform/linux/qsystemtrayiconstatusitem.h"

#include <QKeySequence>

namespace qv {

namespace {

// Menu titles read "&" as a mnemonic mark; a template called "Drums & Bass"
// must show its own name.
QString literalTitle(QString title)
{
    return title.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

QSystemTrayIconStatusItem::QSystemTrayIconStatusItem(IconForSymbol iconFor)
    : m_iconFor(std::move(iconFor))
{
}

QSystemTrayIconStatusItem::~QSystemTrayIconStatusItem()
{
    m_tray.setContextMenu(nullptr);
}

bool QSystemTrayIconStatusItem::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QSystemTrayIconStatusItem::setIcon(const QString &symbol, const QString &accessibilityDescription)
{
    m_tray.setIcon(m_iconFor(symbol));
    // Trays name an item to assistive technology by its tool tip.
    m_tray.setToolTip(accessibilityDescription);
    if (isAvailable()) {
        m_tray.show();
    }
}

void QSystemTrayIconStatusItem::setMenu(const StatusMenu &menu)
{
    auto built = std::make_unique<QMenu>();
    fill(*built, menu);
    m_tray.setContextMenu(built.get());
    // Later, as the old menu may be the one whose item is being chosen; its
    // tags no longer mean anything, so nothing more is chosen from it.
    if (m_menu) {
        m_menu->setEnabled(false);
        m_menu.release()->deleteLater();
    }
    m_menu = std::move(built);
}

void QSystemTrayIconStatusItem::setChosenCallback(std::function<void(int tag)> chosen)
{
    m_chosen = std::move(chosen);
}

void QSystemTrayIconStatusItem::fill(QMenu &menu, const StatusMenu &items)
{
    for (const StatusMenuItem &item : items) {
        switch (item.kind) {
        case StatusMenuItem::Kind::separator:
            menu.addSeparator();
            break;
        case StatusMenuItem::Kind::submenu:
            fill(*menu.addMenu(literalTitle(item.title)), item.submenu);
            break;
        case StatusMenuItem::Kind::command: {
            QAction *action = menu.addAction(literalTitle(item.title));
            action->setEnabled(item.enabled);
            action->setShortcut(QKeySequence(item.shortcut));
            const int tag = item.tag;
            QObject::connect(action, &QAction::triggered, action, [this, tag] {
                if (m_chosen) {
                    m_chosen(tag);
                }
            });
            break;
        }
        }
    }
}

} // namespace qv
