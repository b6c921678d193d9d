#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace qv {

// The column of a screen that asks for one thing: a flexible space, then its
// heading centred, the symbol large in the accent colour over the bold
// title. The screen adds the rest below, its parts well apart.
QVBoxLayout *headedColumn(QWidget &screen, const QString &symbol, const QString &title);

} // namespace qv
