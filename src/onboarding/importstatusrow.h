#pragma once

#include "ui/palette.h"

#include <QString>

namespace qv {

class ImportState;

// The status row of Set Up Your Stems for an import state: hidden before any
// import, then a bar while it runs, a check mark with the count, or a
// warning when it failed.
struct ImportStatusRow {
    enum class Mark { none, importing, success, failure };

    bool visible = false;
    Mark mark = Mark::none;
    QString text;
    ColorRole role = ColorRole::secondary;

    static ImportStatusRow of(const ImportState &state);

    friend bool operator==(const ImportStatusRow &, const ImportStatusRow &) = default;
};

} // namespace qv
