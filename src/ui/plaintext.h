#pragma once

#include "ui/palette.h"
#include "ui/textstyle.h"

#include <QString>

class QLabel;
class QWidget;

namespace qv {

// Track and group names come from outside: a name like "<b>Kick</b>" must show
// as typed, so labels and tooltips that may hold one never take rich text.
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);
QLabel *plainLabel(const QString &text, TextStyle style, ColorRole role, QWidget *parent = nullptr);
QLabel *plainLabel(const QString &text, TextStyle style, QFont::Weight weight, ColorRole role,
                   QWidget *parent = nullptr);
QString plainToolTip(const QString &text);
// A file or folder name or path, or a sentence that carries one, as shown: it
// reads left to right in the order it is written, each right-to-left run of
// words kept apart, so digits and separators stay where they are and a name
// that begins with a right-to-left letter still begins at the left. Only
// invisible direction isolates are added, and only to text that needs them:
// for labels, tooltips and alerts, never for what is written, stored or logged.
QString inWrittenOrder(const QString &text);
// Whether the text holds a right-to-left letter, an Arabic digit or a
// direction control: text without any reads the same isolated or not.
bool needsIsolates(const QString &text);
// For the fixed texts only: the parts between double asterisks shown in bold.
QLabel *boldSpanLabel(const QString &text, TextStyle style, ColorRole role, QWidget *parent = nullptr);
QString boldSpanMarkup(const QString &text);

// How a text looks, in the kit's one vocabulary: its style and its colour's
// role. The same for a label and a button. The colour follows the palette in
// use; a later role replaces an earlier one.
void styleText(QWidget &widget, TextStyle style, ColorRole role);
void styleText(QWidget &widget, TextStyle style, QFont::Weight weight, ColorRole role);
void setTextRole(QWidget &widget, ColorRole role);

} // namespace qv
