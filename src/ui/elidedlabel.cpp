#include "ui/elidedlabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// Line breaks of the text as the layout takes them: a line feed ends a line.
QString withLineSeparators(QString text)
{
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// What is left for the last line, its breaks turned into spaces.
QString asOneLine(QString text)
{
    return text.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString withoutTrailingSpace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

// One line laid out as the label draws it: whole, from its left edge, in the
// text's own direction.
void layOutLine(QTextLayout &layout, Qt::LayoutDirection direction)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(0);
    layout.endLayout();
}

// How far the glyphs of a laid-out line reach above and below its baseline,
// in whole pixels: from their own boxes, whatever font draws them.
std::pair<int, int> inkReach(const QTextLayout &layout)
{
    const qreal baseline = layout.lineAt(0).ascent();
    qreal above = 0;
    qreal below = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF ink = run.rawFont().boundingRect(glyphs[i]).translated(0, positions[i].y() - baseline);
            above = std::max(above, -ink.top());
            below = std::max(below, ink.bottom());
        }
    }
    return {int(std::ceil(above)), int(std::ceil(below))};
}

} // namespace

ElidedLabel::ElidedLabel(const QString &text, int maxLines, QWidget *parent)
    : QLabel(parent)
    , m_maxLines(maxLines)
{
    setTextFormat(Qt::PlainText);
    alignToLeadingEdge();
    setFullText(text);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    m_slots.clear();
    showFit();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = naturalWidth();
    return {width + margins.left() + margins.right(), heightOf(fitTo(width).lines) + margins.top() + margins.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int fewLetters = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(QStringLiteral("W\u2026"))));
    // One line holding every letter is as high as any line can be.
    return {std::min(naturalWidth(), fewLetters) + margins.left() + margins.right(),
            heightOf({asOneLine(m_fullText)}) + margins.top() + margins.bottom()};
}

bool ElidedLabel::hasHeightForWidth() const
{
    // Not from the size policy, which QLabel resets with each text it is given.
    return m_maxLines != 1;
}

int ElidedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return heightOf(fitTo(width - margins.left() - margins.right()).lines) + margins.top() + margins.bottom();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFit();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_slots.clear();
        showFit();
        updateGeometry();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        alignToLeadingEdge();
    }
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    // Drawn here, not by QLabel, which centres the lines by their fonts'
    // heights and lets the glyphs fall where that puts them: each line sits on
    // a whole pixel within the height it asked for.
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), 1));
    const QStringList lines = text().split(QLatin1Char('\n'));
    const QRect area = contentsRect();
    const bool fromRight = QStyle::visualAlignment(layoutDirection(), alignment()).testFlag(Qt::AlignRight);
    int top = area.top() + (area.height() - heightOf(lines)) / 2;
    for (const QString &line : lines) {
        QTextLayout layout(line, font());
        layOutLine(layout, readingDirection());
        const QTextLine laidOut = layout.lineAt(0);
        const qreal left = fromRight ? area.left() + area.width() - laidOut.naturalTextWidth() : area.left();
        const LineSlot slot = slotOf(line);
        layout.draw(&painter, QPointF(left, top + slot.baseline - laidOut.ascent()));
        top += slot.height;
    }
}

ElidedLabel::Fit ElidedLabel::fitTo(int width) const
{
    if (width <= 0) {
        return {{asOneLine(m_fullText)}, false};
    }
    const QString text = withLineSeparators(m_fullText);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(readingDirection());
    QTextLayout layout(text, font());
    layout.setTextOption(option);
    Fit fit;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (m_maxLines != kAnyLines && fit.lines.size() == m_maxLines - 1) {
            // The last line allowed takes the rest of the text.
            const QString rest = asOneLine(text.mid(line.textStart()));
            const QString shown = fontMetrics().elidedText(rest, Qt::ElideRight, width);
            fit.elided = shown != rest;
            fit.lines.append(shown);
            break;
        }
        fit.lines.append(withoutTrailingSpace(text.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
    return fit;
}

int ElidedLabel::naturalWidth() const
{
    const QFontMetricsF metrics(font());
    const QStringList paragraphs = m_maxLines == 1 ? QStringList{asOneLine(m_fullText)} : m_fullText.split(QLatin1Char('\n'));
    qreal widest = 0;
    for (const QString &paragraph : paragraphs) {
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    }
    return int(std::ceil(widest));
}

int ElidedLabel::heightOf(const QStringList &lines) const
{
    int height = 0;
    for (const QString &line : lines.isEmpty() ? QStringList{QString()} : lines) {
        height += slotOf(line).height;
    }
    return height;
}

ElidedLabel::LineSlot ElidedLabel::slotOf(const QString &line) const
{
    if (const auto found = m_slots.constFind(line); found != m_slots.cend()) {
        return *found;
    }
    // Reckoned from the glyphs, not from their fonts' ascent and descent: a
    // letter the label's font lacks comes from a fallback font, which may
    // stand taller or reach lower, and an underscore reaches below its own
    // font's descent at many sizes.
    QTextLayout layout(line, font());
    layOutLine(layout, readingDirection());
    const auto [above, below] = inkReach(layout);
    const QFontMetricsF metrics(font());
    const int height = std::max(int(std::ceil(metrics.lineSpacing())), above + below);
    // Where the label's font sets it, moved no further than keeps every glyph inside.
    const LineSlot slot{height, std::clamp(int(std::lround(metrics.ascent())), above, height - below)};
    if (m_slots.size() >= kRememberedSlots) {
        m_slots.clear();
    }
    m_slots.insert(line, slot);
    return slot;
}

Qt::LayoutDirection ElidedLabel::readingDirection() const
{
    return m_fullText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

void ElidedLabel::alignToLeadingEdge()
{
    // Absolute: a label lines a right-to-left text up with the text's own
    // start, at the far edge of a left-to-right window.
    const Qt::Alignment leading = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(leading | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void ElidedLabel::showFit()
{
    const Fit fit = fitTo(contentsRect().width());
    const QString shown = fit.lines.join(QLatin1Char('\n'));
    if (shown != text()) {
        setText(shown);
    }
    m_elided = fit.elided;
    const QString tip = m_elided ? Qt::convertFromPlainText(m_fullText, Qt::WhiteSpaceNormal) : QString();
    if (tip != toolTip()) {
        setToolTip(tip);
    }
}

} // namespace qv
