#include "guisupport/drawntext.h"

#include "guisupport/focuspictures.h"

#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace qv::test {

namespace {

// Whether any pixel of those columns stands out from the background.
bool inkIn(const QImage &picture, int from, int to, QRgb background)
{
    constexpr double kVisible = 1.5;
    for (int x = std::max(from, 0); x <= std::min(to, picture.width() - 1); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (contrast(picture.pixel(x, y), background) >= kVisible) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

QRgb backgroundOf(const QImage &picture)
{
    QHash<QRgb, int> counts;
    QRgb common = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (++counts[pixel] > counts.value(common)) {
                common = pixel;
            }
        }
    }
    return common;
}

QList<bool> inkedColumns(const QImage &picture)
{
    const QRgb background = backgroundOf(picture);
    QList<bool> columns(picture.width(), false);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height() && !columns[x]; ++y) {
            columns[x] = picture.pixel(x, y) != background;
        }
    }
    return columns;
}

std::pair<int, int> inkColumns(QWidget &widget)
{
    const QList<bool> columns = inkedColumns(widget.grab().toImage());
    const qsizetype first = columns.indexOf(true);
    return {int(first < 0 ? columns.size() : first), int(columns.lastIndexOf(true))};
}

testing::AssertionResult keepsItsInkInside(QWidget &widget)
{
    constexpr int kRoom = 40;
    const QSize own = widget.size();
    widget.resize(own.width(), own.height() + 2 * kRoom);
    const QImage roomy = widget.grab().toImage();
    widget.resize(own);
    const QRgb background = backgroundOf(roomy);
    for (int y = 0; y < roomy.height(); ++y) {
        if (y >= kRoom && y < kRoom + own.height()) {
            continue;
        }
        for (int x = 0; x < roomy.width(); ++x) {
            if (roomy.pixel(x, y) != background) {
                return testing::AssertionFailure() << "it draws at row " << y - kRoom << ", column " << x
                                                   << ", beyond its height of " << own.height() << " pixels";
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult showsEveryUnderscore(QLabel &label)
{
    const QString text = label.text();
    if (text.contains(QLatin1Char('\n')) || text.isRightToLeft()) {
        return testing::AssertionFailure() << "not one left-to-right line: " << text.toStdString();
    }
    const QImage picture = label.grab().toImage();
    const QRgb background = backgroundOf(picture);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    QTextLayout layout(text, label.font());
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const int left = label.contentsRect().left();
    int underscores = 0;
    for (qsizetype i = text.indexOf(QLatin1Char('_')); i >= 0; i = text.indexOf(QLatin1Char('_'), i + 1)) {
        ++underscores;
        const QList<QGlyphRun> runs = layout.glyphRuns(int(i), 1);
        if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty()) {
            return testing::AssertionFailure() << "no glyph for the underscore at " << i;
        }
        const QGlyphRun &run = runs.first();
        const QRectF glyph = run.rawFont().boundingRect(run.glyphIndexes().first()).translated(run.positions().first());
        // Its middle half, clear of the letters beside it.
        const int from = left + int(std::ceil(glyph.left() + glyph.width() / 4));
        const int to = left + int(std::floor(glyph.right() - glyph.width() / 4));
        if (!inkIn(picture, from, to, background)) {
            return testing::AssertionFailure()
                << "the underscore at " << i << " (" << run.rawFont().familyName().toStdString() << ", columns "
                << from << " to " << to << ") leaves no ink in a label " << picture.height() << " pixels high: "
                << text.toStdString();
        }
    }
    if (underscores == 0) {
        return testing::AssertionFailure() << "no underscore in " << text.toStdString();
    }
    return testing::AssertionSuccess();
}

} // namespace qv::test
