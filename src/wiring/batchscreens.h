#pragma once

#include "batch/batchscreenservices.h"

namespace qv {

class AppState;
class BatchStart;
class DiagnosticReporter;
class StemGroupEditorView;

// Puts the batch screens into an editor: "Bounce All Stems" at the trailing
// end of its toolbar, and the help sheet behind its help button. The batch
// start lives as long as the editor.
BatchStart &installBatchScreens(StemGroupEditorView &editor, AppState &app, BatchScreenServices services,
                                DiagnosticReporter &diagnostics);

} // namespace qv
