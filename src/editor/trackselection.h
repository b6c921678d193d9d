#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>

namespace qv {

// Which tracks the user has picked in the unassigned lists, by name: tracks
// sharing a name are picked together. Names keep the order in which they
// joined, so a drag can lead with the track picked first.
class TrackSelection {
public:
    // A click on the row of `name`. Control stands for Command; Shift extends
    // from the last clicked row over `visibleOrder` (the names of the rows as
    // shown, top to bottom).
    void click(const QString &name, Qt::KeyboardModifiers modifiers, const QStringList &visibleOrder);
    // A click on the pane's background.
    void clear();
    // The names a drag from the row of `name` carries, first-selected first.
    // Dragging a row outside the selection clears it and drags that row alone.
    QStringList dragNames(const QString &name);
    // Names a drop has placed leave the selection.
    void remove(const QStringList &names);

    bool contains(const QString &name) const;
    bool isEmpty() const { return m_names.isEmpty(); }
    const QStringList &names() const { return m_names; }
    const std::optional<QString> &lastClicked() const { return m_lastClicked; }
    const std::optional<QString> &firstSelected() const { return m_firstSelected; }

private:
    void selectOnly(const QString &name);
    void add(const QString &name);
    void toggle(const QString &name);
    // Adds the rows from the anchor's to the clicked one; false when either is
    // not shown.
    bool addRange(const QString &anchor, const QString &name, const QStringList &visibleOrder);

    QStringList m_names;
    QSet<QString> m_keys;
    std::optional<QString> m_lastClicked;
    std::optional<QString> m_firstSelected;
};

} // namespace qv
