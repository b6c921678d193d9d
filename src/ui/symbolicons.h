#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace qv {

// Our pictures for the platform's symbols (resources/symbols.qrc), by name:
// drawn in one colour when a tint is given, as they are otherwise.
class SymbolIcons {
public:
    static QPixmap pixmap(const QString &name, std::optional<QColor> tint, int size, qreal devicePixelRatio = 2.0);
    static QIcon icon(const QString &name, const QColor &tint);
    // A label of the symbol's size showing it.
    static QLabel *label(const QString &name, int size, std::optional<QColor> tint, QWidget *parent = nullptr);
};

} // namespace qv
