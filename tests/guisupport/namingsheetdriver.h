#pragma once

#include "batch/bounceconfirmsheet.h"
#include "batch/namingrowview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QLayout>
#include <QTest>

#include <algorithm>

namespace qv::test {

// Works the naming sheet as a user would: checkboxes, drops of one row on
// another, the version text typed after a double click, the two buttons.
class NamingSheetDriver {
public:
    explicit NamingSheetDriver(BounceConfirmSheet &sheet)
        : m_sheet(sheet)
    {
    }

    QCheckBox *checkBox(const QString &elementId) const
    {
        NamingRowView *row = m_sheet.row(elementId);
        return row ? row->findChild<QCheckBox *>() : nullptr;
    }

    void setChecked(const QString &elementId, bool checked)
    {
        QCheckBox *box = checkBox(elementId);
        if (box && box->isChecked() != checked) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        }
    }

    // Drops the dragged row's id on the target row; whether the drop was taken.
    bool drop(const QString &draggedId, const QString &targetId)
    {
        QMimeData data;
        data.setData(NamingRowView::kElementMimeType, draggedId.toUtf8());
        return dropOn(targetId, data);
    }

    bool dropOn(const QString &targetId, const QMimeData &data)
    {
        NamingRowView *target = m_sheet.row(targetId);
        if (!target) {
            return false;
        }
        const QPointF centre = target->rect().center();
        QDragEnterEvent enter(centre.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(centre, Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &drop);
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    // Double-clicks the version row and types the text; Return ends the edit when asked.
    void typeVersion(const QString &text, bool pressReturn = true)
    {
        QTest::mouseDClick(m_sheet.row(QStringLiteral("version")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QLineEdit *field = versionField();
        if (!field) {
            return;
        }
        QTest::keyClicks(field, text);
        if (pressReturn) {
            QTest::keyClick(field, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }

    QLineEdit *versionField() const
    {
        NamingRowView *row = m_sheet.row(QStringLiteral("version"));
        return row ? row->versionField() : nullptr;
    }

    // The element rows from top to bottom, as laid out.
    QStringList rowIds() const
    {
        m_sheet.layout()->activate();
        QList<NamingRowView *> rows;
        for (NamingRowView *row : m_sheet.findChildren<NamingRowView *>()) {
            if (!row->isHidden()) {
                rows.append(row);
            }
        }
        std::sort(rows.begin(), rows.end(),
                  [](const NamingRowView *a, const NamingRowView *b) { return a->y() < b->y(); });
        QStringList ids;
        for (const NamingRowView *row : rows) {
            ids.append(row->elementId());
        }
        return ids;
    }

    void confirm() { QTest::mouseClick(m_sheet.confirmButton(), Qt::LeftButton); }
    void cancel() { QTest::mouseClick(m_sheet.cancelButton(), Qt::LeftButton); }

private:
    BounceConfirmSheet &m_sheet;
};

} // namespace qv::test
