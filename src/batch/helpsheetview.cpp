#include "batch/helpsheetview.h"

#include "app/diagnosticreporter.h"
#include "batch/spinnerview.h"
#include "ui/closebutton.h"
#include "ui/divider.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/sheetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QString iconOf(ColorRole role)
{
    switch (role) {
    case ColorRole::success:
        return QStringLiteral("✔");
    case ColorRole::warning:
        return QStringLiteral("⚠");
    default:
        break;
    }
    return QStringLiteral("✖");
}

} // namespace

HelpSheetView::HelpSheetView(DiagnosticReporter &reporter, QWidget *parent)
    : QDialog(parent)
    , m_reporter(reporter)
{
    setWindowTitle(QStringLiteral("Help"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(600, 500);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->addStretch();
    m_close = new CloseButton(CloseButton::Size::sheet, this);
    header->addWidget(m_close);
    layout->addLayout(header);

    layout->addWidget(new Divider(this));

    auto *section = new QVBoxLayout;
    section->setContentsMargins(16, 16, 16, 16);
    section->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(plainLabel(QStringLiteral("⚕"), TextStyle::body, ColorRole::tertiary, this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *title = plainLabel(QStringLiteral("Send Diagnostic Report"),
                               TextStyle::body, QFont::Medium, ColorRole::primary, this);
    texts->addWidget(title);
    texts->addWidget(plainLabel(QStringLiteral("Uploads your log file and system info to help debug issues."),
                                TextStyle::caption, ColorRole::secondary, this));
    row->addLayout(texts);
    row->addStretch();
    m_spinner = new SpinnerView(this);
    m_send = new QPushButton(QStringLiteral("Send…"), this);
    m_send->setAutoDefault(false);
    row->addWidget(m_spinner);
    row->addWidget(m_send);
    section->addLayout(row);
    m_result = plainLabel(QString(), TextStyle::caption, ColorRole::secondary, this);
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
        m_result->setText(iconOf(line->role) + QLatin1Char(' ') + line->text);
        setTextRole(*m_result, line->role);
    }
    SheetStyle::relayoutNow(*this);
}

} // namespace qv
