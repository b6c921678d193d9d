#include "editor/editoricons.h"

#include <QHash>
#include <QImage>

// Outside the namespace, as Q_INIT_RESOURCE requires: the images live in a
// static library, whose resource registration the linker would otherwise drop.
static void initEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

namespace qv {

namespace {

QImage loaded(const QString &name)
{
    static const bool initialised = (initEditorResources(), true);
    Q_UNUSED(initialised);
    return QImage(QStringLiteral(":/editor/%1.png").arg(name));
}

} // namespace

QPixmap EditorIcons::pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
{
    // Every track row asks for the same few: drawn once each.
    static QHash<QString, QPixmap> drawn;
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(devicePixelRatio);
    if (const auto found = drawn.constFind(key); found != drawn.cend()) {
        return *found;
    }
    const int pixels = qRound(size * devicePixelRatio);
    // The symbol's coverage, in the colour asked for: straight alpha, so
    // semi-transparent edges keep the colour exactly.
    QImage image = loaded(name)
                       .scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = color.rgb() & RGB_MASK;
    const int alpha = color.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = rgb | (uint(qAlpha(line[x]) * alpha / 255) << 24);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    drawn.insert(key, result);
    return result;
}

QIcon EditorIcons::icon(const QString &name, const QColor &color)
{
    QIcon result;
    // The same drawing when hovered or selected: the style's own tint of
    // those modes would change the symbol's colour.
    for (int size : {16, 24, 32}) {
        const QPixmap drawn = pixmap(name, color, size);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
            result.addPixmap(drawn, mode);
        }
    }
    return result;
}

} // namespace qv
