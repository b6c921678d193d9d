#pragma once

#include "ui/palette.h"

#include <QColor>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace qv {

// Keeps what the kit colours on one widget in the colours of the palette in
// use: its text role and its symbol are worked out again whenever its palette
// changes, as when the system switches between light and dark. It lives as
// the widget's child, so it goes with the widget.
class PaletteFollower : public QObject {
    Q_OBJECT

public:
    // The widget's texts in the role's colour, made to read where they are
    // drawn: on the window; on a bordered button's face; on the role's own
    // tint of that strength, as a badge's, when one is given. A later call
    // replaces the role.
    static void setTextRole(QWidget &widget, ColorRole role, std::optional<qreal> tint = std::nullopt);
    // The role the widget's texts were given, if any.
    static std::optional<ColorRole> textRole(const QWidget &widget);
    // Shows the widget's symbol in the role's colour, now and whenever that
    // colour changes. A later call replaces the symbol.
    static void setSymbol(QWidget &widget, ColorRole role, std::function<void(const QColor &)> show);

    ~PaletteFollower() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Text {
        ColorRole role;
        std::optional<qreal> tint;
    };
    struct Symbol {
        ColorRole role;
        std::function<void(const QColor &)> show;
        QColor shownIn;
    };

    explicit PaletteFollower(QWidget &widget);
    static PaletteFollower &of(QWidget &widget);
    // The role's colour where the widget draws its texts.
    QColor textColor(const QPalette &inUse) const;
    void follow();

    QWidget &m_widget;
    std::optional<Text> m_text;
    std::optional<Symbol> m_symbol;
    bool m_following = false;
};

} // namespace qv
