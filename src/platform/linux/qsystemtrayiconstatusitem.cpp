#include "platform/linux/qsystemtrayiconstatusitem.h"

#include <QKeySequence>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

// Menu titles read "&" as a mnemonic mark; a template called "Drums & Bass"
// must show its own name.
QString literalTitle(QString title)
{
    return title.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// An action shows the item when it is of the item's kind and, for a command,
// carries its tag: the tag names the item from one menu to the next.
bool showsItem(const QAction &action, const StatusMenuItem &item)
{
    switch (item.kind) {
    case StatusMenuItem::Kind::separator:
        return action.isSeparator();
    case StatusMenuItem::Kind::submenu:
        return action.menu() != nullptr;
    case StatusMenuItem::Kind::command:
        return !action.isSeparator() && action.menu() == nullptr && action.data().toInt() == item.tag;
    }
    return false;
}

void showItem(QAction &action, const StatusMenuItem &item)
{
    action.setText(literalTitle(item.title));
    action.setEnabled(item.enabled);
    action.setShortcut(QKeySequence(item.shortcut));
    action.setData(item.tag);
}

// Later, as the action may be the one whose choice is being handled (a modal
// confirmation lets the states in that change the menu).
void dropAction(QMenu &menu, QAction *action)
{
    menu.removeAction(action);
    if (QMenu *submenu = action->menu()) {
        submenu->deleteLater();
    } else {
        action->deleteLater();
    }
}

// An open menu that changes size stays within its screen's available area,
// where one opened in its new form would be placed: it grows away from the
// edge it stands against.
void keepOnScreen(QMenu &menu)
{
    if (!menu.isVisible() || menu.screen() == nullptr) {
        return;
    }
    const QRect available = menu.screen()->availableGeometry();
    const QSize size = menu.sizeHint();
    const QPoint position(std::max(available.left(), std::min(menu.x(), available.right() - size.width() + 1)),
                          std::max(available.top(), std::min(menu.y(), available.bottom() - size.height() + 1)));
    menu.setGeometry(QRect(position, size));
}

} // namespace

QSystemTrayIconStatusItem::QSystemTrayIconStatusItem(IconForSymbol iconFor)
    : m_iconFor(std::move(iconFor))
{
    m_tray.setContextMenu(&m_menu);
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
    // In place: a new menu would close the one open under the pointer.
    update(m_menu, menu);
}

void QSystemTrayIconStatusItem::setChosenCallback(std::function<void(int tag)> chosen)
{
    m_chosen = std::move(chosen);
}

void QSystemTrayIconStatusItem::update(QMenu &menu, const StatusMenu &items)
{
    // The longest run of actions that can stay, in order, found as the longest
    // common subsequence: kept[i][j] counts it for actions from i and items from j.
    const QList<QAction *> actions = menu.actions();
    const std::size_t actionCount = std::size_t(actions.size());
    std::vector<std::vector<int>> kept(actionCount + 1, std::vector<int>(items.size() + 1, 0));
    for (std::size_t i = actionCount; i-- > 0;) {
        for (std::size_t j = items.size(); j-- > 0;) {
            kept[i][j] = showsItem(*actions[qsizetype(i)], items[j])
                             ? kept[i + 1][j + 1] + 1
                             : std::max(kept[i + 1][j], kept[i][j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < actionCount || j < items.size()) {
        QAction *action = i < actionCount ? actions[qsizetype(i)] : nullptr;
        if (action && j < items.size() && showsItem(*action, items[j])) {
            showItem(*action, items[j]);
            if (QMenu *submenu = action->menu()) {
                update(*submenu, items[j].submenu);
            }
            ++i;
            ++j;
        } else if (action && (j == items.size() || kept[i + 1][j] >= kept[i][j + 1])) {
            dropAction(menu, action);
            ++i;
        } else {
            menu.insertAction(action, create(menu, items[j]));
            ++j;
        }
    }
    keepOnScreen(menu);
}

QAction *QSystemTrayIconStatusItem::create(QMenu &menu, const StatusMenuItem &item)
{
    QAction *action = nullptr;
    switch (item.kind) {
    case StatusMenuItem::Kind::separator:
        action = new QAction(&menu);
        action->setSeparator(true);
        break;
    case StatusMenuItem::Kind::submenu: {
        auto *submenu = new QMenu(&menu);
        update(*submenu, item.submenu);
        action = submenu->menuAction();
        break;
    }
    case StatusMenuItem::Kind::command:
        action = new QAction(&menu);
        // The tag it carries, which names the item it shows.
        QObject::connect(action, &QAction::triggered, action, [this, action] {
            if (m_chosen) {
                m_chosen(action->data().toInt());
            }
        });
        break;
    }
    showItem(*action, item);
    return action;
}

} // namespace qv
