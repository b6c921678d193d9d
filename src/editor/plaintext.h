#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace qv {

// Track and group names come from outside: a name like "<b>Kick</b>" must show
// as typed, so labels and tooltips that may hold one never take rich text.
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);
QString plainToolTip(const QString &text);

} // namespace qv
