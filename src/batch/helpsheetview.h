#pragma once

#include "batch/helpsheet.h"

#include <QDialog>

class QPushButton;

namespace qv {

class DiagnosticReporter;
class SpinnerView;
class SymbolLabel;

// The sheet of the editor's help button: one section that sends a diagnostic
// report and shows how the send ended, and a close button. A send goes on
// after the sheet has closed; a sheet opened again starts idle.
class HelpSheetView : public QDialog {
    Q_OBJECT

public:
    explicit HelpSheetView(DiagnosticReporter &reporter, QWidget *parent = nullptr);

    const HelpSheet &sheet() const { return m_sheet; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *closeButton() const { return m_close; }
    // Empty while no result line is shown.
    QString resultText() const;

private:
    void send();
    void redraw();

    DiagnosticReporter &m_reporter;
    HelpSheet m_sheet;
    QPushButton *m_close;
    QPushButton *m_send;
    SpinnerView *m_spinner;
    SymbolLabel *m_result;
};

} // namespace qv
