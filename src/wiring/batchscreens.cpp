#include "wiring/batchscreens.h"

#include "batch/batchbounceview.h"
#include "batch/batchstart.h"
#include "batch/bounceconfirmsheet.h"
#include "batch/helpsheetview.h"
#include "editor/stemgroupeditorview.h"

#include <QPushButton>

namespace qv {

BatchStart &installBatchScreens(StemGroupEditorView &editor, AppState &app, BatchScreenServices services,
                                DiagnosticReporter &diagnostics)
{
    auto *start = new BatchStart(app, services, editor);
    editor.addToolbarWidget(start->button());
    QObject::connect(&editor, &StemGroupEditorView::helpRequested, start, [&editor, &diagnostics] {
        auto *sheet = new HelpSheetView(diagnostics, &editor);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    });
    return *start;
}

} // namespace qv
