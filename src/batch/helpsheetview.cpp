#include "batch/helpsheetview.h"

#include "app/diagnosticreporter.h"
#include "batch/spinnerview.h"
#include "ui/closebutton.h"
#include "ui/divider.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/pushbutton.h"
#include "ui/sheetlayout.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"
#include "ui/symbollabel.h"
#include "ui/titleoverdetail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QString symbolOf(ColorRole role)
{
    switch (role) {
    case ColorRole::success:
        return QStringLiteral("checkmark-circle-fill");
    case ColorRole::warning:
        return QStringLiteral("warning-fill");
    default:
        break;
    }
    return QStringLiteral("xmark-circle-fill");
}

} // namespace

HelpSheetView::HelpSheetView(DiagnosticReporter &reporter, QWidget *parent)
    : QDialog(parent)
    , m_reporter(reporter)
{
    QVBoxLayout *layout = SheetLayout::setUp(*this, QStringLiteral("Help"));
    setMinimumSize(600, 500);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(Spacing::around(Spacing::l));
    header->addStretch();
    m_close = new CloseButton(CloseButton::Size::sheet, this);
    header->addWidget(m_close);
    layout->addLayout(header);

    layout->addWidget(new Divider(this));

    auto *section = new QVBoxLayout;
    section->setContentsMargins(Spacing::around(Spacing::xl));
    section->setSpacing(Spacing::m);
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::l);
    row->addWidget(SymbolIcons::label(QStringLiteral("stethoscope"), 16, ColorRole::tertiary, this));
    row->addLayout(titleOverDetail(
        plainLabel(QStringLiteral("Send Diagnostic Report"), TextStyle::body, QFont::Medium, ColorRole::primary, this),
        plainLabel(QStringLiteral("Uploads your log file and system info to help debug issues."), TextStyle::caption,
                   ColorRole::secondary, this)));
    row->addStretch();
    m_spinner = new SpinnerView(this);
    m_send = new PushButton(QStringLiteral("Send…"), this);
    row->addWidget(m_spinner);
    row->addWidget(m_send);
    section->addLayout(row);
    m_result = new SymbolLabel(TextStyle::caption, this);
    m_result->textLabel()->setWordWrap(true);
    m_result->textLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    section->addWidget(m_result);
    layout->addLayout(section);
    layout->addStretch();

    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, &HelpSheetView::send);
    redraw();
}

QString HelpSheetView::resultText() const
{
    const std::optional<HelpSheet::ResultLine> line = m_sheet.resultLine();
    return line ? line->text : QString();
}

void HelpSheetView::send()
{
    m_sheet.sendStarted();
    redraw();
    // The reporter's lastResult may already hold a later send's outcome when
    // this one ends; the sheet shows its own.
    m_reporter.submit(m_reporter.machineFingerprint(), [view = QPointer<HelpSheetView>(this)](const UploadResult &result) {
        if (view) {
            view->m_sheet.sendEnded(result);
            view->redraw();
        }
    });
}

void HelpSheetView::redraw()
{
    const bool uploading = m_sheet.state() == HelpSheet::State::uploading;
    m_spinner->setVisible(uploading);
    m_send->setVisible(!uploading);
    const std::optional<HelpSheet::ResultLine> line = m_sheet.resultLine();
    m_result->setVisible(line.has_value());
    if (line) {
        m_result->showLine(symbolOf(line->role), line->text, line->role);
    }
    SheetLayout::relayoutNow(*this);
}

} // namespace qv
