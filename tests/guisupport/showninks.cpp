#include "guisupport/showninks.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <cstdlib>
#include <optional>

namespace qv::test {

namespace {

// How far apart a picture's opaque pixels may lie and still be one colour:
// straight alpha is rounded on the way through a premultiplied pixmap.
constexpr int kChannelSlack = 8;
constexpr int kOpaqueEnough = 128;
// Where a frame or a rounded corner may run along a widget's edges.
constexpr int kEdge = 2;

QString textOf(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        return button->text();
    }
    if (const auto *field = qobject_cast<const QLineEdit *>(&widget)) {
        return field->text();
    }
    return {};
}

QPixmap symbolOf(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        return label->pixmap();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        return button->icon().isNull() ? QPixmap() : button->icon().pixmap(button->iconSize());
    }
    return {};
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kChannelSlack && std::abs(qGreen(a) - qGreen(b)) <= kChannelSlack
           && std::abs(qBlue(a) - qBlue(b)) <= kChannelSlack;
}

// The one colour the picture is drawn in, at its most opaque; none for a
// picture of several colours, such as the application's logo.
std::optional<QColor> inkOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QRgb strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > qAlpha(strongest)) {
                strongest = image.pixel(x, y);
            }
        }
    }
    if (qAlpha(strongest) < kOpaqueEnough) {
        return std::nullopt;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) >= kOpaqueEnough && !near(pixel, strongest)) {
                return std::nullopt;
            }
        }
    }
    return QColor::fromRgba(strongest);
}

// The colour most of the widget's area shows, apart from the ink drawn on it:
// a symbol may cover more of a small label than the background it stands on.
std::optional<QColor> backgroundOf(const QWidget &widget, const QImage &window, std::optional<QColor> ink = std::nullopt)
{
    const QRect visible = widget.visibleRegion().boundingRect();
    if (visible.isEmpty()) {
        return std::nullopt;
    }
    const qreal ratio = window.devicePixelRatio();
    const QPoint topLeft = widget.mapTo(widget.window(), visible.topLeft()) * ratio;
    QRect area = QRect(topLeft, visible.size() * ratio) & window.rect();
    const int edge = qRound(kEdge * ratio);
    if (area.width() > 4 * edge && area.height() > 4 * edge) {
        area.adjust(edge, edge, -edge, -edge);
    }
    QHash<QRgb, int> counts;
    QRgb most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            if (ink && near(pixel, ink->rgb())) {
                continue;
            }
            if (++counts[pixel] > counts.value(most)) {
                most = pixel;
            }
        }
    }
    return counts.isEmpty() ? std::nullopt : std::optional(QColor::fromRgb(most));
}

} // namespace

QList<ShownInk> shownInks(QWidget &root)
{
    QList<QWidget *> widgets = root.findChildren<QWidget *>();
    widgets.prepend(&root);
    QHash<QWidget *, QImage> pictures;
    QList<ShownInk> inks;
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || !widget->isEnabled()) {
            continue;
        }
        const QString text = textOf(*widget);
        const QPixmap symbol = symbolOf(*widget);
        const std::optional<QColor> symbolInk = symbol.isNull() ? std::nullopt : inkOf(symbol);
        if (text.isEmpty() && !symbolInk) {
            continue;
        }
        QWidget *window = widget->window();
        if (!pictures.contains(window)) {
            pictures.insert(window, window->grab().toImage());
        }
        const std::optional<QColor> background = backgroundOf(*widget, pictures.value(window));
        if (!background) {
            continue;
        }
        if (!text.isEmpty()) {
            const bool onAccent = widget->inherits("qv::ProminentButton");
            inks.append({onAccent ? ShownInk::Kind::textOnAccent : ShownInk::Kind::text, text,
                         widget->palette().color(widget->foregroundRole()), *background});
        }
        if (symbolInk) {
            const std::optional<QColor> behind = backgroundOf(*widget, pictures.value(window), symbolInk);
            inks.append({ShownInk::Kind::symbol,
                         QStringLiteral("symbol on %1 %2").arg(widget->metaObject()->className(), widget->objectName()),
                         *symbolInk, behind.value_or(*background)});
        }
    }
    return inks;
}

} // namespace qv::test
