#include "batch/namingrowview.h"

#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace qv {

const QString NamingRowView::kElementMimeType = QStringLiteral("application/x-quaverlay-naming-element");

NamingRowView::NamingRowView(const NamingElement &element, const QString &customVersionText,
                             const QString &nextVersion, bool editing, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_id(element.id)
    , m_label(element.label)
    , m_actions(std::move(actions))
    , m_layout(new QHBoxLayout(this))
    , m_nextVersionText(nextVersion)
{
    setAcceptDrops(true);
    m_layout->setContentsMargins(Spacing::across(Spacing::none, Spacing::xs));

    auto *checkBox = new QCheckBox(this);
    checkBox->setChecked(element.isTaken());
    checkBox->setEnabled(element.id != NamingElement::stemId);
    connect(checkBox, &QCheckBox::toggled, this, [this](bool on) { m_actions.toggled(on); });
    m_layout->addWidget(checkBox);
    m_text = makeText(editing, customVersionText);
    m_layout->addWidget(m_text);
    m_layout->addStretch();
    // The drag handle.
    m_layout->addWidget(SymbolIcons::label(QStringLiteral("line-3-horizontal"), 12, ColorRole::tertiary, this));
}

void NamingRowView::setEditing(bool editing, const QString &customVersionText)
{
    QWidget *shown = m_text;
    m_text = makeText(editing, customVersionText);
    delete m_layout->replaceWidget(shown, m_text);
    shown->hide();
    // Later: the field may be in its own focus-out handler.
    shown->deleteLater();
}

QWidget *NamingRowView::makeText(bool editing, const QString &customVersionText)
{
    auto *text = new QWidget(this);
    auto *layout = new QHBoxLayout(text);
    layout->setContentsMargins(Spacing::around(Spacing::none));
    m_versionField = nullptr;
    m_nextVersion = nullptr;
    const bool isVersion = m_id == NamingElement::versionId;
    if (isVersion && editing) {
        m_versionField = new QLineEdit(customVersionText, text);
        m_versionField->setPlaceholderText(m_nextVersionText);
        m_versionField->setMaximumWidth(120);
        connect(m_versionField, &QLineEdit::textEdited, this,
                [this](const QString &typed) { m_actions.versionTextEdited(typed); });
        // editingFinished would miss a focus loss with nothing typed.
        connect(m_versionField, &QLineEdit::returnPressed, this, [this] { m_actions.versionEditingEnded(); });
        m_versionField->installEventFilter(this);
        m_versionField->setFocus();
        layout->addWidget(m_versionField);
        layout->addWidget(plainLabel(QStringLiteral("Press Enter to confirm"), TextStyle::hint, ColorRole::tertiary, text));
        return text;
    }
    layout->addWidget(plainLabel(m_label, TextStyle::body, ColorRole::primary, text));
    if (isVersion) {
        QLabel *shown = plainLabel(customVersionText.isEmpty() ? m_nextVersionText : customVersionText, TextStyle::body,
                                   ColorRole::tertiary, text);
        if (customVersionText.isEmpty()) {
            m_nextVersion = shown;
        }
        layout->addWidget(shown);
        layout->addWidget(plainLabel(QStringLiteral("double-click to edit"), TextStyle::hint, ColorRole::tertiary, text));
    }
    return text;
}

void NamingRowView::showNextVersion(const QString &nextVersion)
{
    m_nextVersionText = nextVersion;
    if (m_versionField) {
        m_versionField->setPlaceholderText(nextVersion);
    }
    if (m_nextVersion) {
        m_nextVersion->setText(nextVersion);
    }
}

bool NamingRowView::eventFilter(QObject *watched, QEvent *event)
{
    // The field's own context menu, and the window going inactive (another
    // application's, or the sheet's going), take the focus without ending the edit.
    if (watched == m_versionField && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            m_actions.versionEditingEnded();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NamingRowView::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(*event);
    QWidget::mousePressEvent(event);
}

void NamingRowView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.moved(*event)) {
        return;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(kElementMimeType, m_id.toUtf8());
    DragStart::drag(*this, std::move(data), Qt::MoveAction, Qt::MoveAction, grab());
}

void NamingRowView::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.released(*event);
    QWidget::mouseReleaseEvent(event);
}

void NamingRowView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_id == NamingElement::versionId && !m_versionField) {
        m_actions.editVersion();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void NamingRowView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(kElementMimeType)) {
        event->acceptProposedAction();
    }
}

void NamingRowView::dropEvent(QDropEvent *event)
{
    const QMimeData &data = *event->mimeData();
    if (data.hasFormat(kElementMimeType) && m_actions.dropped(QString::fromUtf8(data.data(kElementMimeType)))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

} // namespace qv
