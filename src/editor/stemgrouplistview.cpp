#include "editor/stemgrouplistview.h"

#include "editor/dropdispatcher.h"
#include "editor/stemgroupcardview.h"
#include "editor/stemgroupeditormodel.h"
#include "model/stemgroupmanager.h"
#include "ui/emptystatepanel.h"
#include "ui/spacing.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

StemGroupListView::StemGroupListView(StemGroupEditorModel &model, DropDispatcher &drops, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_drops(drops)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAcceptDrops(true);
    content->installEventFilter(this);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(Spacing::across(Spacing::l, Spacing::s));
    m_column->setSpacing(Spacing::l);
    m_emptyState = new EmptyStatePanel(QStringLiteral("stack"),
                                       QStringLiteral("Press \u201c+\u201d to create your first stem."), content);
    // Near the top of the list, where the first card will come.
    m_emptyState->setContentsMargins(Spacing::none, Spacing::page, Spacing::none, Spacing::none);
    m_column->addWidget(m_emptyState);
    m_column->addStretch(1);
    setWidget(content);

    connect(&model, &StemGroupEditorModel::changed, this, &StemGroupListView::showGroups);
    connect(&model, &StemGroupEditorModel::scrollToTopRequested, this, &StemGroupListView::scrollToTop);
    showGroups();
}

void StemGroupListView::showGroups()
{
    const QList<StemGroup> &groups = m_model.manager().stemGroups();
    QList<QUuid> order;
    QHash<QUuid, StemGroupCardView *> kept;
    for (const StemGroup &group : groups) {
        StemGroupCardView *card = cardFor(group);
        card->setGroup(group, int(group.order + 1));
        kept.insert(group.id, card);
        order.append(group.id);
    }
    // A group that left takes its card's state with it; one that comes back
    // (an undone delete) starts afresh.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        if (!kept.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    m_cards = kept;
    if (order != m_order) {
        m_order = order;
        for (StemGroupCardView *card : std::as_const(kept)) {
            m_column->removeWidget(card);
        }
        for (qsizetype i = 0; i < order.size(); ++i) {
            StemGroupCardView *card = m_cards.value(order[i]);
            m_column->insertWidget(int(i), card);
            // At once, not on the layout's next pass: the scroll range must count it.
            card->show();
        }
    }
    m_emptyState->setVisible(groups.isEmpty());

    const std::optional<QUuid> last = groups.isEmpty() ? std::nullopt : std::optional(groups.last().id);
    if (last != m_lastGroupId) {
        m_lastGroupId = last;
        if (m_shown) {
            scrollToBottom();
        }
    }
}

StemGroupCardView *StemGroupListView::cardFor(const StemGroup &group)
{
    if (StemGroupCardView *card = m_cards.value(group.id)) {
        return card;
    }
    auto *card = new StemGroupCardView(group, int(group.order + 1), widget());
    const QUuid id = group.id;
    StemGroupManager &manager = m_model.manager();
    connect(card, &StemGroupCardView::deleteRequested, this, [&manager, id] { manager.deleteGroup(id); });
    connect(card, &StemGroupCardView::renameRequested, this,
            [&manager, id](const QString &name) { manager.renameGroup(id, name); });
    connect(card, &StemGroupCardView::unassignRequested, this,
            [&manager](const QString &name) { manager.unassignTrack(name); });
    connect(card, &StemGroupCardView::namesDropped, this,
            [this, id](const QMimeData &data) { m_drops.dropOnCard(data, id); });
    connect(card, &StemGroupCardView::groupMoveDropped, this, [this, id](const QMimeData &data, bool after) {
        m_drops.dropGroupMove(data, m_order.indexOf(id) + (after ? 1 : 0));
    });
    return card;
}

QList<StemGroupCardView *> StemGroupListView::cards() const
{
    QList<StemGroupCardView *> result;
    for (const QUuid &id : m_order) {
        result.append(m_cards.value(id));
    }
    return result;
}

bool StemGroupListView::showsEmptyState() const
{
    return !m_emptyState->isHidden();
}

qsizetype StemGroupListView::destinationAt(int y) const
{
    qsizetype position = 0;
    for (const QUuid &id : m_order) {
        const QRect geometry = m_cards.value(id)->geometry();
        if (y < geometry.center().y()) {
            break;
        }
        ++position;
    }
    return position;
}

void StemGroupListView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        verticalScrollBar()->setValue(0);
    }
}

bool StemGroupListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget()) {
        return QScrollArea::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QMimeData *data = drag->mimeData();
        if (data && (DropDispatcher::carriesNames(*data) || DropDispatcher::carriesGroupMove(*data))) {
            DropDispatcher::accept(*drag);
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QMimeData &data = *drop->mimeData();
        if (!DropDispatcher::accept(*drop)) {
            return true;
        }
        if (DropDispatcher::carriesGroupMove(data)) {
            m_drops.dropGroupMove(data, destinationAt(int(drop->position().y())));
        } else {
            m_drops.dropOnList(data);
        }
        return true;
    }
    default:
        return QScrollArea::eventFilter(watched, event);
    }
}

void StemGroupListView::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

void StemGroupListView::scrollToBottom()
{
    settleLayout();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void StemGroupListView::settleLayout()
{
    // Lays the cards out now rather than on the next pass of the event loop,
    // so the scroll range already covers a card just added.
    m_column->activate();
    QWidget *content = widget();
    const int width = viewport()->width();
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    content->resize(width, std::max(height, viewport()->height()));
}

} // namespace qv
