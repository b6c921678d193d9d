#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace qv {

// What the sheets share beyond the kit's widgets.
class SheetStyle {
public:
    // A button that Return never presses: sheets choose their default themselves.
    static QPushButton *button(const QString &title, QWidget *parent);
    // Lays the sheet out now rather than at the next turn of the event loop,
    // so a picture taken at once shows it whole; parts shown or given new
    // texts while hidden would otherwise keep their old sizes.
    static void relayoutNow(QWidget &sheet);
};

} // namespace qv
