#include "ui/symbolicons.h"

#include "ui/palettefollower.h"

#include <QAbstractButton>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>

// Outside the namespace, as Q_INIT_RESOURCE requires: the images live in a
// static library, whose resource registration the linker would otherwise drop.
static void initSymbolResources()
{
    Q_INIT_RESOURCE(symbols);
}

namespace qv {

namespace {

QImage loaded(const QString &name)
{
    static const bool initialised = (initSymbolResources(), true);
    Q_UNUSED(initialised);
    return QImage(QStringLiteral(":/symbols/%1.png").arg(name));
}

// The symbol's coverage, in the colour asked for: straight alpha, so
// semi-transparent edges keep the colour exactly.
void tint(QImage &image, const QColor &color)
{
    const QRgb rgb = color.rgb() & RGB_MASK;
    const int alpha = color.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = rgb | (uint(qAlpha(line[x]) * alpha / 255) << 24);
        }
    }
}

} // namespace

QPixmap SymbolIcons::pixmap(const QString &name, std::optional<QColor> tintColor, int size, qreal devicePixelRatio)
{
    // Every track row asks for the same few: drawn once each.
    static QHash<QString, QPixmap> drawn;
    const QString colorKey = tintColor ? tintColor->name(QColor::HexArgb) : QStringLiteral("own");
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(name, colorKey).arg(size).arg(devicePixelRatio);
    if (const auto found = drawn.constFind(key); found != drawn.cend()) {
        return *found;
    }
    const int pixels = qRound(size * devicePixelRatio);
    QImage image = loaded(name)
                       .scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    if (tintColor) {
        tint(image, *tintColor);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    drawn.insert(key, result);
    return result;
}

void SymbolIcons::setPixmap(QLabel &label, const QString &name, ColorRole role, int size)
{
    PaletteFollower::setSymbol(label, role, [&label, name, size](const QColor &color) {
        label.setPixmap(pixmap(name, color, size, label.devicePixelRatioF() * 2));
    });
}

void SymbolIcons::setIcon(QAbstractButton &button, const QString &name, ColorRole role, std::optional<int> size)
{
    PaletteFollower::setSymbol(button, role, [&button, name, size](const QColor &color) {
        if (size) {
            button.setIcon(QIcon(pixmap(name, color, *size, button.devicePixelRatioF() * 2)));
            return;
        }
        QIcon icon;
        // The same drawing when hovered or selected: the style's own tint of
        // those modes would change the symbol's colour.
        for (int drawnSize : {16, 24, 32}) {
            const QPixmap drawn = pixmap(name, color, drawnSize);
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
                icon.addPixmap(drawn, mode);
            }
        }
        button.setIcon(icon);
    });
}

QLabel *SymbolIcons::label(const QString &name, int size, std::optional<ColorRole> role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    if (role) {
        setPixmap(*label, name, *role, size);
    } else {
        label->setPixmap(pixmap(name, std::nullopt, size, label->devicePixelRatioF() * 2));
    }
    label->setFixedSize(size, size);
    return label;
}

} // namespace qv
