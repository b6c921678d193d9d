#include "editor/headerrowview.h"

#include "editor/stemgroupeditormodel.h"
#include "ui/divider.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/symbolicons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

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
    row->setContentsMargins(8, 4, 28, 4);
    row->setSpacing(0);
    row->addStretch(1);
    const auto button = [&](const QString &icon, void (StemGroupEditorModel::*action)()) {
        auto *result = new QToolButton(this);
        result->setAutoRaise(true);
        SymbolIcons::setIcon(*result, icon, ColorRole::primary);
        result->setIconSize(QSize(14, 14));
        result->setFixedSize(28, 22);
        connect(result, &QToolButton::clicked, &model, action);
        return result;
    };
    m_undo = button(QStringLiteral("undo"), &StemGroupEditorModel::undo);
    m_redo = button(QStringLiteral("redo"), &StemGroupEditorModel::redo);
    m_add = button(QStringLiteral("plus"), &StemGroupEditorModel::addGroup);
    m_remove = button(QStringLiteral("minus"), &StemGroupEditorModel::removeLastGroup);
    m_add->setToolTip(plainToolTip(QStringLiteral("Add stem group")));
    m_remove->setToolTip(plainToolTip(QStringLiteral("Remove last stem group")));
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
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(QPen(palette().color(QPalette::Mid), 0.5));
    painter.drawLine(QLineF(0, height() - 0.25, width(), height() - 0.25));
}

} // namespace qv
