#include "editor/batchscreens.h"

#include "editor/batchbounceview.h"
#include "editor/batchstart.h"
#include "editor/bounceconfirmsheet.h"
#include "editor/helpsheetview.h"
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
