#include "editor/stemgroupcardview.h"

#include "editor/dropdispatcher.h"
#include "editor/flowlayout.h"
#include "editor/trackchipview.h"
#include "editor/tracknamepayload.h"
#include "ui/badge.h"
#include "ui/elidedlabel.h"
#include "ui/flatfield.h"
#include "ui/iconbutton.h"
#include "ui/numberlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>

namespace qv {

namespace {

bool acceptable(const QMimeData *data)
{
    return data && (DropDispatcher::carriesNames(*data) || DropDispatcher::carriesGroupMove(*data));
}

} // namespace

StemGroupCardView::StemGroupCardView(const StemGroup &group, int stemNumber, QWidget *parent)
    : BorderedCard(parent)
    , m_group(group)
    , m_stemNumber(stemNumber)
    , m_rename([this](const QString &name) { Q_EMIT renameRequested(name); })
{
    setAcceptDrops(true);
    // Takes the focus back from the name field; a click gives it too, but Tab does not.
    setFocusPolicy(Qt::ClickFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::card);
    column->setSpacing(Spacing::m);

    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::s);
    m_number = new NumberLabel(this);
    header->addWidget(m_number);

    m_expandButton = new IconButton(QStringLiteral("chevron-down"), ColorRole::secondary, 10, QString(), this);
    connect(m_expandButton, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    header->addWidget(m_expandButton);

    m_name = new ElidedLabel(QString(), 1, this);
    styleText(*m_name, TextStyle::headline, ColorRole::primary);
    m_name->installEventFilter(this);
    header->addWidget(m_name, 1);
    m_nameField = new FlatField(this);
    m_nameField->setPlaceholderText(QStringLiteral("Group name"));
    m_nameField->setFont(m_name->font());
    m_nameField->hide();
    m_nameField->installEventFilter(this);
    connect(m_nameField, &QLineEdit::textEdited, this, [this](const QString &text) { m_rename.setText(text); });
    connect(m_nameField, &QLineEdit::returnPressed, this, [this] {
        m_rename.commit();
        endRename();
    });
    header->addWidget(m_nameField, 1);

    m_noTracksWarning =
        new Badge(QStringLiteral("\u26a0 No tracks assigned"), ColorRole::warning, Badge::Padding::wide, this);
    m_noTracksWarning->setToolTip(plainToolTip(QStringLiteral("This group has no tracks and will be skipped during bounce")));
    header->addWidget(m_noTracksWarning);

    m_realTimeWarning = new QLabel(this);
    SymbolIcons::setPixmap(*m_realTimeWarning, QStringLiteral("warning-fill"), ColorRole::warning, 14);
    m_realTimeWarning->setToolTip(
        plainToolTip(QStringLiteral("Real-Time Bounce Required \u2014 hardware instruments detected")));
    header->addWidget(m_realTimeWarning);

    auto *remove = new IconButton(QStringLiteral("minus-circle"), ColorRole::destructive, 14,
                                  QStringLiteral("Delete stem group"), this);
    connect(remove, &QToolButton::clicked, this, &StemGroupCardView::deleteRequested);
    header->addWidget(remove);
    column->addLayout(header);

    m_trackArea = new QWidget(this);
    auto *area = new QVBoxLayout(m_trackArea);
    area->setContentsMargins(Spacing::around(Spacing::none));
    auto *chips = new QWidget(m_trackArea);
    m_chipLayout = new FlowLayout(Spacing::s, chips);
    m_chipLayout->setContentsMargins(Spacing::around(Spacing::none));
    area->addWidget(chips);
    m_dropHint = plainLabel(QStringLiteral("Drop tracks here"), TextStyle::caption, ColorRole::tertiary, m_trackArea);
    m_dropHint->setAlignment(Qt::AlignCenter);
    m_dropHint->setMinimumHeight(40);
    area->addWidget(m_dropHint);
    column->addWidget(m_trackArea);

    showGroup();
}

void StemGroupCardView::setGroup(const StemGroup &group, int stemNumber)
{
    m_group = group;
    m_stemNumber = stemNumber;
    showGroup();
}

void StemGroupCardView::showGroup()
{
    m_number->setNumber(m_stemNumber);
    m_name->setFullText(m_group.name);
    const bool empty = m_group.trackNames.isEmpty();
    m_noTracksWarning->setVisible(empty);
    m_realTimeWarning->setVisible(m_group.requiresRealTimeBounce);
    m_trackArea->setVisible(m_expanded);
    m_dropHint->setVisible(empty);
    m_chipLayout->parentWidget()->setVisible(!empty);
    if (m_group.trackNames != m_chipNames) {
        rebuildChips();
    }
}

void StemGroupCardView::rebuildChips()
{
    m_chipNames = m_group.trackNames;
    // A chip may be the source of the drag whose drop brought this change.
    while (QLayoutItem *item = m_chipLayout->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const QString &name : std::as_const(m_chipNames)) {
        auto *chip = new TrackChipView(name, m_chipLayout->parentWidget());
        connect(chip, &TrackChipView::removeRequested, this, [this, name] { Q_EMIT unassignRequested(name); });
        m_chipLayout->addWidget(chip);
    }
}

QList<TrackChipView *> StemGroupCardView::chips() const
{
    QList<TrackChipView *> result;
    for (int i = 0; i < m_chipLayout->count(); ++i) {
        result.append(static_cast<TrackChipView *>(m_chipLayout->itemAt(i)->widget()));
    }
    return result;
}

void StemGroupCardView::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_expandButton->setSymbol(expanded ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"));
    m_trackArea->setVisible(expanded);
}

void StemGroupCardView::beginRename()
{
    m_rename.begin(m_group.name);
    m_nameField->setText(m_rename.text());
    m_name->hide();
    m_nameField->show();
    m_nameField->setFocus(Qt::OtherFocusReason);
    m_nameField->selectAll();
}

void StemGroupCardView::endRename()
{
    // Hidden with the focus, the field would hand it on to the next in the
    // chain, the delete button, where the next Space deletes the group.
    if (m_nameField->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    // The edit has ended before the field goes, so the focus it loses on
    // hiding commits nothing.
    m_nameField->hide();
    m_name->show();
}

bool StemGroupCardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::MouseButtonDblClick) {
        beginRename();
        return true;
    }
    if (watched == m_nameField) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_rename.cancel();
            endRename();
            return true;
        }
        if (event->type() == QEvent::FocusOut && m_rename.focusLost(static_cast<QFocusEvent *>(event)->reason())) {
            endRename();
        }
    }
    return BorderedCard::eventFilter(watched, event);
}

void StemGroupCardView::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(*event);
    event->accept();
}

void StemGroupCardView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.moved(*event)) {
        return;
    }
    DragStart::drag(*this, TrackNamePayload::encodeGroupMove({m_group.id}), Qt::MoveAction, Qt::MoveAction,
                    grab().scaledToWidth(std::min(width(), 240), Qt::SmoothTransformation));
}

void StemGroupCardView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptable(event->mimeData())) {
        DropDispatcher::accept(*event);
    }
}

void StemGroupCardView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptable(event->mimeData())) {
        DropDispatcher::accept(*event);
    }
}

void StemGroupCardView::dropEvent(QDropEvent *event)
{
    const QMimeData &data = *event->mimeData();
    if (!DropDispatcher::accept(*event)) {
        return;
    }
    if (DropDispatcher::carriesGroupMove(data)) {
        Q_EMIT groupMoveDropped(data, event->position().y() > height() / 2.0);
    } else {
        Q_EMIT namesDropped(data);
    }
}

} // namespace qv
