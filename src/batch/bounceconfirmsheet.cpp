#include "batch/bounceconfirmsheet.h"

#include "batch/filenametemplate.h"
#include "batch/namingrowview.h"
#include "model/filenametokenengine.h"
#include "ui/divider.h"
#include "ui/elidedlabel.h"
#include "ui/flatbutton.h"
#include "ui/plaintext.h"
#include "ui/pushbutton.h"
#include "ui/sheetlayout.h"
#include "ui/spacing.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

BounceConfirmSheet::BounceConfirmSheet(KeyValueStore &defaults, NamingPreview preview, Confirm onConfirm,
                                       QWidget *parent)
    : QDialog(parent)
    , m_defaults(defaults)
    , m_namingPreview(std::move(preview))
    , m_onConfirm(std::move(onConfirm))
    , m_order(NamingOrder::load(defaults))
{
    QVBoxLayout *outer = SheetLayout::setUp(*this, QStringLiteral("File Naming"));
    setMinimumWidth(380);
    resize(420, 0);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(Spacing::around(Spacing::xl));
    body->setSpacing(Spacing::l);
    body->addWidget(plainLabel(QStringLiteral("File Naming"), TextStyle::header, ColorRole::primary, this));
    // Two lines at most, broken inside a long name, so no name widens the sheet.
    m_preview = new ElidedLabel(QString(), 2, this);
    styleText(*m_preview, TextStyle::monoCaption, ColorRole::secondary);
    body->addWidget(m_preview);

    auto *sessionRow = new QHBoxLayout;
    sessionRow->setSpacing(Spacing::s);
    auto *sessionName = new QCheckBox(QStringLiteral("Session Name"), this);
    sessionName->setChecked(true);
    sessionName->setEnabled(false);
    sessionRow->addWidget(sessionName);
    sessionRow->addWidget(plainLabel(QStringLiteral("(locked)"), TextStyle::hint, ColorRole::tertiary, this));
    sessionRow->addStretch();
    body->addLayout(sessionRow);
    body->addWidget(plainLabel(QStringLiteral("Drag to reorder"), TextStyle::caption, ColorRole::secondary, this));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(Spacing::none);
    body->addLayout(m_rows);
    outer->addLayout(body);

    outer->addWidget(new Divider(this));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(Spacing::across(Spacing::xl, Spacing::l));
    m_cancel = new FlatButton(QStringLiteral("Cancel"), TextStyle::body, ColorRole::primary, this);
    m_confirm = new PushButton(QStringLiteral("Bounce %1 Stems").arg(m_namingPreview.stemCount()), this);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    outer->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &BounceConfirmSheet::confirm);
    rebuildRows();
}

NamingRowView *BounceConfirmSheet::row(const QString &elementId) const
{
    for (const QPointer<NamingRowView> &view : m_rowViews) {
        if (view && view->elementId() == elementId) {
            return view;
        }
    }
    return nullptr;
}

void BounceConfirmSheet::refreshPreview()
{
    m_previewFileName = m_namingPreview.fileName(fileNameTemplate(m_order.confirmed()));
    m_preview->setFullText(inWrittenOrder(m_previewFileName));
    // The version the batch takes with the version row on, as the preview shows it then.
    NamingOrder withVersion(m_order.elements());
    withVersion.setEnabled(NamingElement::versionId, true);
    m_nextVersion = QStringLiteral("v")
        + FileNameTokenEngine::versionText(m_namingPreview.version(fileNameTemplate(withVersion.elements())));
    if (NamingRowView *versionRow = row(NamingElement::versionId)) {
        versionRow->showNextVersion(m_nextVersion);
    }
}

bool BounceConfirmSheet::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The layout has just taken in a new preview or new rows.
    if (event->type() == QEvent::LayoutRequest) {
        fitHeightToContent();
    }
    return handled;
}

void BounceConfirmSheet::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitHeightToContent();
}

void BounceConfirmSheet::confirm()
{
    refreshPreview();
    // Taken first: going ahead, the presenter closes the sheet, which then goes.
    KeyValueStore &defaults = m_defaults;
    const QList<NamingElement> elements = m_order.elements();
    if (m_onConfirm(m_order.confirmed())) {
        NamingOrder::save(defaults, elements);
    }
}

void BounceConfirmSheet::rebuildRows()
{
    // Rows go later: the one whose drop or edit asked for this is still in its handler.
    for (const QPointer<NamingRowView> &view : std::as_const(m_rowViews)) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }
    m_rowViews.clear();
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // A divider left showing until it goes would lie across the new rows.
        if (QWidget *widget = item->widget(); widget && !qobject_cast<NamingRowView *>(widget)) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QList<NamingElement> &elements = m_order.elements();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QString id = elements[i].id;
        NamingRowView::Actions actions{
            [this, id](bool on) {
                m_order.setEnabled(id, on);
                refreshPreview();
            },
            [this, id](const QString &dragged) {
                if (!m_order.move(dragged, id)) {
                    return false;
                }
                rebuildRows();
                return true;
            },
            [this] { setEditingVersion(true); },
            [this](const QString &text) {
                m_order.setCustomVersionText(text);
                refreshPreview();
            },
            [this] { setEditingVersion(false); },
        };
        auto *view = new NamingRowView(elements[i], m_order.customVersionText(), m_nextVersion, m_editingVersion,
                                       actions, this);
        m_rows->addWidget(view);
        m_rowViews.append(view);
        if (i + 1 < elements.size()) {
            m_rows->addWidget(new Divider(this));
        }
    }
    refreshPreview();
}

void BounceConfirmSheet::setEditingVersion(bool editing)
{
    if (m_editingVersion == editing) {
        return;
    }
    m_editingVersion = editing;
    // The version row alone: the edit may end by a click on another row,
    // which has to stay under the pointer to do what it clicks.
    row(NamingElement::versionId)->setEditing(editing, m_order.customVersionText());
}

void BounceConfirmSheet::fitHeightToContent()
{
    setFixedHeight(layout()->totalHeightForWidth(width()));
}

} // namespace qv
