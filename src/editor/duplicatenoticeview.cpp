#include "editor/duplicatenoticeview.h"

#include "editor/stemgroupeditormodel.h"
#include "ui/closebutton.h"
#include "ui/divider.h"
#include "ui/elidedlabel.h"
#include "ui/flatbutton.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"
#include "ui/tint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QWidget *namesPopover(const QStringList &names, QWidget *parent)
{
    auto *popover = new QFrame(parent, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    popover->setMinimumWidth(260);
    popover->setMaximumWidth(320);
    auto *column = new QVBoxLayout(popover);
    column->setContentsMargins(Spacing::popover);
    column->setSpacing(Spacing::m);
    QLabel *title = plainLabel(QStringLiteral("Duplicate Track Names"),
                               TextStyle::subheadline, QFont::Bold, ColorRole::primary, popover);
    column->addWidget(title);
    QLabel *explanation = plainLabel(
        QStringLiteral("These names belong to more than one track. Only one stem group was created per name. They will "
                       "still bounce together as one stem. Or, rename them in Logic for individual bouncing."),
        TextStyle::caption, ColorRole::secondary, popover);
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    column->addWidget(new Divider(popover));
    for (const QString &name : names) {
        auto *row = new QHBoxLayout;
        row->setSpacing(Spacing::s);
        auto *icon = new QLabel(popover);
        SymbolIcons::setPixmap(*icon, QStringLiteral("warning"), ColorRole::warning, 12);
        row->addWidget(icon);
        auto *label = new ElidedLabel(name, 1, popover);
        styleText(*label, TextStyle::caption, ColorRole::warning);
        row->addWidget(label, 1);
        column->addLayout(row);
    }
    return popover;
}

} // namespace

DuplicateNoticeView::DuplicateNoticeView(StemGroupEditorModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::across(Spacing::l, Spacing::m));
    row->setSpacing(Spacing::m);
    auto *icon = new QLabel(this);
    SymbolIcons::setPixmap(*icon, QStringLiteral("info"), ColorRole::secondary, 14);
    row->addWidget(icon);
    m_text = plainLabel(QString(), TextStyle::caption, ColorRole::secondary, this);
    row->addWidget(m_text);
    m_seeMore = new FlatButton(QStringLiteral("See more"), TextStyle::caption, ColorRole::accentText, this);
    m_seeMore->setCursor(Qt::PointingHandCursor);
    connect(m_seeMore, &QPushButton::clicked, this, &DuplicateNoticeView::showPopover);
    row->addWidget(m_seeMore);
    row->addStretch(1);
    auto *close = new CloseButton(CloseButton::Size::compact, this);
    connect(close, &QPushButton::clicked, &model, &StemGroupEditorModel::dismissDuplicates);
    row->addWidget(close);

    connect(&model, &StemGroupEditorModel::duplicateNamesChanged, this, &DuplicateNoticeView::showNames);
    showNames();
}

void DuplicateNoticeView::showNames()
{
    const bool shown = !m_model.duplicateNames().isEmpty();
    setVisible(shown);
    m_text->setText(m_model.duplicateNoticeText());
    if (m_popover) {
        // The open popover follows the list.
        m_popover->close();
        if (shown) {
            showPopover();
        }
    }
}

void DuplicateNoticeView::showPopover()
{
    if (m_popover) {
        m_popover->close();
    }
    m_popover = namesPopover(m_model.duplicateNames(), this);
    m_popover->adjustSize();
    // adjustSize takes the height for the widest a long name would make it,
    // not for the width the popover keeps.
    if (const int height = m_popover->heightForWidth(m_popover->width()); height > 0) {
        m_popover->resize(m_popover->width(), height);
    }
    const QPoint below = m_seeMore->mapToGlobal(QPoint(0, m_seeMore->height() + 4));
    m_popover->move(below);
    m_popover->show();
}

void DuplicateNoticeView::paintEvent(QPaintEvent *)
{
    // Edge to edge: a bar across the pane.
    paintTint(*this, ColorRole::warning, Palette::kCardTint, 0);
    Divider::paintUnder(*this);
}

} // namespace qv
