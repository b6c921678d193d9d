#pragma once

#include "batch/namingorder.h"
#include "batch/namingpreview.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace qv {

class ElidedLabel;

class KeyValueStore;
class NamingRowView;

// The "File Naming" sheet: which elements go into the bounced files' names and
// in which order, with a preview of the first stem's file name. Confirming hands
// the elements back and stores the order once the presenter goes ahead with
// them; closing it is the presenter's business. Cancel, Esc and the window's
// close button cancel. It has no default button, so Return in the version
// field only ends the edit. Its height follows its content at its width.
class BounceConfirmSheet : public QDialog {
    Q_OBJECT

public:
    // True when the presenter goes ahead with the elements; a refusal leaves
    // the stored order as it was.
    using Confirm = std::function<bool(const QList<NamingElement> &)>;

    BounceConfirmSheet(KeyValueStore &defaults, NamingPreview preview, Confirm onConfirm, QWidget *parent = nullptr);

    const NamingOrder &order() const { return m_order; }
    // The first stem's file name as it is written; the label adds what shows it in order.
    const QString &preview() const { return m_previewFileName; }
    NamingRowView *row(const QString &elementId) const;
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Renders the preview again: its version follows the files in the output
    // folder, which a batch from any window may have added to. Confirming does too.
    void refreshPreview();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void confirm();
    void rebuildRows();
    void setEditingVersion(bool editing);
    // A window's size does not follow its content's height for its width, which
    // the preview's lines make: without this, a preview that wraps squeezes the rows.
    void fitHeightToContent();

    KeyValueStore &m_defaults;
    NamingPreview m_namingPreview;
    Confirm m_onConfirm;
    NamingOrder m_order;
    bool m_editingVersion = false;
    QString m_previewFileName;
    // What the version row shows while no version text is typed.
    QString m_nextVersion;

    ElidedLabel *m_preview;
    QVBoxLayout *m_rows;
    QList<QPointer<NamingRowView>> m_rowViews;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

} // namespace qv
