#include "platform/linux/qsystemtrayiconstatusitem.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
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
        submenu->hide();
        submenu->deleteLater();
    } else {
        action->deleteLater();
    }
}

// A title as the menu shows it.
QString shownTitle(const QAction &action)
{
    return action.text().replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Gives the shortenable parts of the titles an ellipsis where the menu would
// be wider than that: a long name in a line must not push the count, the
// submenu's arrow or the shortcut off the screen.
void shortenTitles(QMenu &menu, const StatusMenu &items, int width)
{
    const QList<QAction *> actions = menu.actions();
    const QFontMetrics metrics(menu.font());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].shortenableLength > 0) {
            actions[qsizetype(i)]->setText(literalTitle(items[i].title));
        }
    }
    // The menu is as wide as its widest title and a margin the titles share.
    // Titles only ever get narrower here, so the rounds end.
    bool shortened = true;
    for (int excess = menu.sizeHint().width() - width; excess > 0 && shortened;
         excess = menu.sizeHint().width() - width) {
        int widest = 0;
        for (const QAction *action : actions) {
            widest = std::max(widest, metrics.horizontalAdvance(shownTitle(*action)));
        }
        const int titleWidth = widest - excess;
        shortened = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const StatusMenuItem &item = items[i];
            QAction &action = *actions[qsizetype(i)];
            if (item.shortenableLength == 0 || metrics.horizontalAdvance(shownTitle(action)) <= titleWidth) {
                continue;
            }
            const QString before = item.title.left(item.shortenableFrom);
            const QString after = item.title.mid(item.shortenableFrom + item.shortenableLength);
            const int room = titleWidth - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
            const QString part = metrics.elidedText(item.title.mid(item.shortenableFrom, item.shortenableLength),
                                                    Qt::ElideRight, std::max(room, 0));
            const QString title = literalTitle(before + (part.isEmpty() ? QStringLiteral("\u2026") : part) + after);
            // Text around the name wider than the screen leaves it at an ellipsis alone.
            if (title != action.text()) {
                action.setText(title);
                shortened = true;
            }
        }
    }
}

// Fits the menu and its submenus to the screen they are on, or open on: each
// is no wider than its screen and, when open, stays where one opened in its
// new size would be.
void fitToScreen(TrayMenu &menu, const StatusMenu &items)
{
    QScreen *screen = menu.isVisible() ? menu.screen() : QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        shortenTitles(menu, items, screen->availableGeometry().width());
    }
    menu.followSize();
    const QList<QAction *> actions = menu.actions();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (auto *submenu = qobject_cast<TrayMenu *>(actions[qsizetype(i)]->menu())) {
            fitToScreen(*submenu, items[i].submenu);
        }
    }
}

} // namespace

QSystemTrayIconStatusItem::QSystemTrayIconStatusItem(IconForSymbol iconFor)
    : m_iconFor(std::move(iconFor))
{
    m_tray.setContextMenu(&m_menu);
    // The screen it opens on may be narrower than the one it was fitted to.
    QObject::connect(&m_menu, &QMenu::aboutToShow, &m_menu, [this] { fitToScreen(m_menu, m_items); });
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
    m_items = menu;
    // In place: a new menu would close the one open under the pointer. Rows
    // that come or go move the others, and a click aimed at one item would
    // land on another: the menu closes instead.
    if (update(m_menu, m_items)) {
        m_menu.hide();
    }
    fitToScreen(m_menu, m_items);
}

void QSystemTrayIconStatusItem::setChosenCallback(std::function<void(int tag)> chosen)
{
    m_chosen = std::move(chosen);
}

bool QSystemTrayIconStatusItem::update(QMenu &menu, const StatusMenu &items)
{
    bool rowsChanged = false;
    bool openRowsChanged = false;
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
                openRowsChanged = update(*submenu, items[j].submenu) || openRowsChanged;
            }
            ++i;
            ++j;
        } else if (action && (j == items.size() || kept[i + 1][j] >= kept[i][j + 1])) {
            dropAction(menu, action);
            rowsChanged = true;
            ++i;
        } else {
            menu.insertAction(action, create(menu, items[j]));
            rowsChanged = true;
            ++j;
        }
    }
    return openRowsChanged || (rowsChanged && menu.isVisible());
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
        auto *submenu = new TrayMenu(&menu);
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
