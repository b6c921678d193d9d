#include "editor/headerrowview.h"

#include "editor/stemgroupeditormodel.h"
#include "ui/divider.h"
#include "ui/iconbutton.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qv {

namespace {

Divider *divider(QWidget *parent)
{
    auto *line = new Divider(Qt::Vertical, parent);
    line->setFixedHeight(12);
    return line;
}

} // namespace

HeaderRowView::HeaderRowView(StemGroupEditorModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::m, Spacing::xs, Spacing::xxxl + Spacing::xs, Spacing::xs);
    row->setSpacing(Spacing::none);
    row->addStretch(1);
    const auto button = [&](const QString &icon, const QString &toolTip, void (StemGroupEditorModel::*action)()) {
        auto *result = new IconButton(icon, ColorRole::primary, 14, toolTip, this);
        result->setFixedSize(28, 22);
        connect(result, &QToolButton::clicked, &model, action);
        return result;
    };
    // Undo's and Redo's tooltips follow the model.
    m_undo = button(QStringLiteral("undo"), QString(), &StemGroupEditorModel::undo);
    m_redo = button(QStringLiteral("redo"), QString(), &StemGroupEditorModel::redo);
    m_add = button(QStringLiteral("plus"), QStringLiteral("Add stem group"), &StemGroupEditorModel::addGroup);
    m_remove = button(QStringLiteral("minus"), QStringLiteral("Remove last stem group"),
                      &StemGroupEditorModel::removeLastGroup);
    row->addWidget(m_undo);
    row->addWidget(divider(this));
    row->addWidget(m_redo);
    row->addWidget(divider(this));
    row->addWidget(m_add);
    row->addWidget(divider(this));
    row->addWidget(m_remove);

    connect(&model, &StemGroupEditorModel::changed, this, &HeaderRowView::showState);
    showState();
}

void HeaderRowView::showState()
{
    m_undo->setEnabled(m_model.canUndo());
    m_undo->setToolTip(plainToolTip(m_model.undoToolTip()));
    m_redo->setEnabled(m_model.canRedo());
    m_redo->setToolTip(plainToolTip(m_model.redoToolTip()));
    m_remove->setEnabled(m_model.canRemoveGroup());
}

void HeaderRowView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Palette::of(*this).color(QPalette::AlternateBase));
    Divider::paintUnder(*this);
}

} // namespace qv
