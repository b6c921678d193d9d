#pragma once

#include "editor/stemgroupcardview.h"
#include "editor/stemgroupeditorview.h"
#include "editor/stemgrouplistview.h"
#include "editor/trackpaneview.h"
#include "editor/tracknamepayload.h"
#include "editor/trackrowview.h"
#include "model/stemgroupmanager.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {

// Works the stem-group editor as a user would: clicks rows and hands drop
// targets the data a drag would carry (no drag loop runs offscreen).
class EditorDriver {
public:
    explicit EditorDriver(StemGroupEditorView &editor)
        : m_editor(editor)
    {
    }

    // The first row of that track name.
    TrackRowView *row(const QString &name) const
    {
        for (TrackRowView *row : m_editor.trackPane().rows()) {
            if (row->trackName() == name) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    void click(const QString &name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        if (TrackRowView *target = row(name)) {
            QTest::mouseClick(target, Qt::LeftButton, modifiers);
        }
    }

    // The first name clicked plainly, the others with Command.
    void selectRows(const QStringList &names) const
    {
        for (qsizetype i = 0; i < names.size(); ++i) {
            click(names[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
    }

    // The first card of that group name.
    StemGroupCardView *card(const QString &groupName) const
    {
        for (StemGroupCardView *card : m_editor.groupList().cards()) {
            for (const StemGroup &group : m_editor.model().manager().stemGroups()) {
                if (group.id == card->groupId() && group.name == groupName) {
                    return card;
                }
            }
        }
        ADD_FAILURE() << "no card " << groupName.toStdString();
        return nullptr;
    }

    void dropOnCard(const QString &groupName, const QStringList &names) const
    {
        if (StemGroupCardView *target = card(groupName)) {
            drop(*target, *TrackNamePayload::encode(names), target->rect().center());
        }
    }

    // Onto the empty space below the last card.
    void dropOnList(const QStringList &names) const
    {
        QWidget &area = *m_editor.groupList().dropArea();
        drop(area, *TrackNamePayload::encode(names), QPoint(area.width() / 2, area.height() - 4));
    }

    void dropOnTrackList(const QStringList &names) const
    {
        TrackPaneView &pane = m_editor.trackPane();
        drop(pane, *TrackNamePayload::encode(names), QPoint(pane.width() / 2, pane.height() - 4));
    }

    // Enter, move and drop at one point, as the platform delivers a drop.
    // Returns whether the target took it.
    static bool drop(QWidget &target, const QMimeData &data, QPoint at)
    {
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        QDropEvent dropEvent(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &dropEvent);
        return dropEvent.isAccepted();
    }

private:
    StemGroupEditorView &m_editor;
};

} // namespace qv::test
