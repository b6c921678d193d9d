#pragma once

#include "model/stemgroup.h"

#include <QHash>
#include <QScrollArea>
#include <QUuid>

#include <optional>

class QVBoxLayout;

namespace qv {

class DropDispatcher;
class StemGroupCardView;
class StemGroupEditorModel;

// The scrolling list of stem-group cards, one per group id, in the manager's
// order. Names dropped outside the cards make a new group; cards dragged
// within the list reorder the groups. It scrolls to the top when first shown
// and when asked, and to the bottom when another group comes last.
class StemGroupListView : public QScrollArea {
    Q_OBJECT

public:
    StemGroupListView(StemGroupEditorModel &model, DropDispatcher &drops, QWidget *parent = nullptr);

    // The cards in list order.
    QList<StemGroupCardView *> cards() const;
    // The list's own drop area, outside every card.
    QWidget *dropArea() const { return widget(); }
    bool showsEmptyState() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showGroups();
    StemGroupCardView *cardFor(const StemGroup &group);
    // The position a card dropped at this height in the list goes to.
    qsizetype destinationAt(int y) const;
    void scrollToTop();
    void scrollToBottom();
    void settleLayout();

    StemGroupEditorModel &m_model;
    DropDispatcher &m_drops;
    QVBoxLayout *m_column;
    QWidget *m_emptyState;
    QHash<QUuid, StemGroupCardView *> m_cards;
    QList<QUuid> m_order;
    std::optional<QUuid> m_lastGroupId;
    bool m_shown = false;
};

} // namespace qv
