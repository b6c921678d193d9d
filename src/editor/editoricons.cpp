#include "editor/editoricons.h"

#include <QImage>
#include <QPainter>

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
    const int pixels = qRound(size * devicePixelRatio);
    QImage image = loaded(name)
                       .scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon EditorIcons::icon(const QString &name, const QColor &color)
{
    QIcon result;
    for (int size : {16, 24, 32}) {
        result.addPixmap(pixmap(name, color, size));
    }
    return result;
}

QPixmap EditorIcons::logo(int size, qreal devicePixelRatio)
{
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap result = QPixmap::fromImage(
        loaded(QStringLiteral("logo")).scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

} // namespace qv
