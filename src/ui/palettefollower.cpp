#include "ui/palettefollower.h"

#include "ui/applicationpalette.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>

namespace qv {

namespace {

// The face a bordered button shows under its label, as its style draws it.
QColor faceOf(const QPushButton &button, const QPalette &palette)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = QRect(QPoint(), button.sizeHint());
    QImage face(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    face.fill(palette.color(QPalette::Window));
    QPainter painter(&face);
    button.style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &button);
    painter.end();
    return face.pixelColor(option.rect.center());
}

// Each widget's follower, found at once however many children the widget has.
QHash<const QWidget *, PaletteFollower *> &followers()
{
    static QHash<const QWidget *, PaletteFollower *> all;
    return all;
}

} // namespace

PaletteFollower::PaletteFollower(QWidget &widget)
    : QObject(&widget)
    , m_widget(widget)
{
    followers().insert(&widget, this);
    widget.installEventFilter(this);
    // Where the application's text colours alone change, the widget's
    // palette, whose text colours are its own, stays as it was and no palette
    // change comes.
    connect(&ApplicationPalette::instance(), &ApplicationPalette::changed, this, &PaletteFollower::follow);
}

PaletteFollower::~PaletteFollower()
{
    followers().remove(&m_widget);
}

PaletteFollower &PaletteFollower::of(QWidget &widget)
{
    if (PaletteFollower *found = followers().value(&widget)) {
        return *found;
    }
    return *new PaletteFollower(widget);
}

void PaletteFollower::setTextRole(QWidget &widget, ColorRole role, std::optional<qreal> tint)
{
    PaletteFollower &follower = of(widget);
    follower.m_text = Text{role, tint};
    follower.follow();
}

std::optional<ColorRole> PaletteFollower::textRole(const QWidget &widget)
{
    const PaletteFollower *follower = followers().value(&widget);
    if (!follower || !follower->m_text) {
        return std::nullopt;
    }
    return follower->m_text->role;
}

void PaletteFollower::setSymbol(QWidget &widget, ColorRole role, std::function<void(const QColor &)> show)
{
    PaletteFollower &follower = of(widget);
    follower.m_symbol = Symbol{role, std::move(show), QColor()};
    follower.follow();
}

bool PaletteFollower::eventFilter(QObject *watched, QEvent *event)
{
    // A widget given a new parent may inherit other text colours, which leave its palette as it was.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

QColor PaletteFollower::textColor(const QPalette &inUse) const
{
    const ColorRole role = m_text->role;
    if (m_text->tint) {
        return Palette::on(role, Palette::tinted(role, *m_text->tint, inUse), inUse);
    }
    if (const auto *button = qobject_cast<const QPushButton *>(&m_widget); button && !button->isFlat()) {
        return Palette::on(role, faceOf(*button, inUse), inUse);
    }
    return Palette::color(role, inUse);
}

void PaletteFollower::follow()
{
    // Giving the widget its texts' colours changes its palette once more.
    if (m_following) {
        return;
    }
    const QScopedValueRollback following(m_following, true);
    const QPalette inUse = Palette::of(m_widget);
    if (m_text) {
        const QColor color = textColor(inUse);
        const QPalette &own = m_widget.palette();
        if (own.color(QPalette::WindowText) != color || own.color(QPalette::ButtonText) != color) {
            QPalette shown = own;
            shown.setColor(QPalette::WindowText, color);
            shown.setColor(QPalette::ButtonText, color);
            m_widget.setPalette(shown);
        }
    }
    if (m_symbol) {
        const QColor color = Palette::color(m_symbol->role, inUse);
        if (color != m_symbol->shownIn) {
            m_symbol->shownIn = color;
            m_symbol->show(color);
        }
    }
}

} // namespace qv
