#pragma once

#include "ui/palette.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace qv {

// Our pictures for the platform's symbols (resources/symbols.qrc), by name:
// drawn in one colour when a tint is given, as they are otherwise. A symbol
// shown in a role's colour takes that role's colour of the palette in use,
// again whenever the palette changes.
class SymbolIcons {
public:
    static QPixmap pixmap(const QString &name, std::optional<QColor> tint, int size, qreal devicePixelRatio = 2.0);
    // A label of the symbol's size showing it.
    static QLabel *label(const QString &name, int size, std::optional<ColorRole> role, QWidget *parent = nullptr);
    static void setPixmap(QLabel &label, const QString &name, ColorRole role, int size);
    // The button's icon, drawn for the usual icon sizes, or for the one size given.
    static void setIcon(QAbstractButton &button, const QString &name, ColorRole role,
                        std::optional<int> size = std::nullopt);
};

} // namespace qv
