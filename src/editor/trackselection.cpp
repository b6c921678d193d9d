#include "editor/trackselection.h"

#include "model/namematch.h"

#include <algorithm>

namespace qv {

namespace {

qsizetype indexOfName(const QStringList &names, const QString &name)
{
    const auto found = std::find_if(names.cbegin(), names.cend(),
                                    [&](const QString &candidate) { return sameName(candidate, name); });
    return found == names.cend() ? -1 : found - names.cbegin();
}

} // namespace

void TrackSelection::click(const QString &name, Qt::KeyboardModifiers modifiers, const QStringList &visibleOrder)
{
    const bool command = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (command) {
        toggle(name);
        m_lastClicked = name;
        return;
    }
    if (shift && m_lastClicked) {
        if (!addRange(*m_lastClicked, name, visibleOrder)) {
            const std::optional<QString> first = m_firstSelected;
            selectOnly(name);
            m_firstSelected = first;
        }
        return;
    }
    selectOnly(name);
}

void TrackSelection::clear()
{
    m_names.clear();
    m_keys.clear();
    m_lastClicked.reset();
    m_firstSelected.reset();
}

QStringList TrackSelection::dragNames(const QString &name)
{
    if (!contains(name)) {
        clear();
        return {name};
    }
    QStringList result = m_names;
    if (m_firstSelected) {
        const qsizetype first = indexOfName(result, *m_firstSelected);
        if (first > 0) {
            result.move(first, 0);
        }
    }
    return result;
}

void TrackSelection::remove(const QStringList &names)
{
    for (const QString &name : names) {
        if (m_keys.remove(nameKey(name))) {
            m_names.removeAt(indexOfName(m_names, name));
        }
    }
}

bool TrackSelection::contains(const QString &name) const
{
    return m_keys.contains(nameKey(name));
}

void TrackSelection::selectOnly(const QString &name)
{
    m_names = {name};
    m_keys = {nameKey(name)};
    m_lastClicked = name;
    m_firstSelected = name;
}

void TrackSelection::add(const QString &name)
{
    if (!contains(name)) {
        m_names.append(name);
        m_keys.insert(nameKey(name));
    }
}

void TrackSelection::toggle(const QString &name)
{
    if (contains(name)) {
        remove({name});
    } else {
        add(name);
    }
}

bool TrackSelection::addRange(const QString &anchor, const QString &name, const QStringList &visibleOrder)
{
    const qsizetype from = indexOfName(visibleOrder, anchor);
    const qsizetype to = indexOfName(visibleOrder, name);
    if (from < 0 || to < 0) {
        return false;
    }
    for (qsizetype i = std::min(from, to); i <= std::max(from, to); ++i) {
        add(visibleOrder[i]);
    }
    return true;
}

} // namespace qv
