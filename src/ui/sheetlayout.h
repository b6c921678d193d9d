#pragma once

#include <QString>

class QDialog;
class QVBoxLayout;
class QWidget;

namespace qv {

// How the sheets are set up and laid out.
class SheetLayout {
public:
    // Makes the dialog a sheet of the window under it, with that title, and
    // gives it its column: edge to edge and without gaps, for its parts bring
    // their own padding and the dividers between them.
    static QVBoxLayout *setUp(QDialog &sheet, const QString &title);
    // Lays the sheet out now rather than at the next turn of the event loop,
    // so a picture taken at once shows it whole; parts shown or given new
    // texts while hidden would otherwise keep their old sizes.
    static void relayoutNow(QWidget &sheet);
};

} // namespace qv
