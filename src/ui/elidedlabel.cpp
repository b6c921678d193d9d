#include "ui/elidedlabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

// The height of a line drawn partly in a fallback font taller than the
// label's own; 0 for a line drawn in the label's font alone.
qreal fallbackLineHeight(const QString &line, const QFont &font, const QFontMetricsF &metrics)
{
    // A letter the label's font lacks comes from a fallback font, which may
    // stand taller: the line grows past the label's font, and its baseline
    // drops as far. Centred, the baseline lands on a whole pixel up to half a
    // pixel lower still, so such a line keeps a pixel to spare for its
    // underscores, which lie as low as the label's font reaches.
    const QList<uint> letters = line.toUcs4();
    if (std::all_of(letters.begin(), letters.end(), [&](uint letter) { return metrics.inFontUcs4(letter); })) {
        return 0;
    }
    QTextLayout layout(line, font);
    layout.beginLayout();
    // Laid out whole when the layout ends.
    const QTextLine laidOut = layout.createLine();
    layout.endLayout();
    const qreal laidOutHeight = laidOut.ascent() + laidOut.descent();
    if (laidOutHeight <= metrics.ascent() + metrics.descent()) {
        return 0;
    }
    return laidOutHeight + std::max<qreal>(metrics.leading(), 0) + 1;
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
        showFit();
        updateGeometry();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        alignToLeadingEdge();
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
    option.setTextDirection(m_fullText.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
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
    // Whole pixels per line, as the text is drawn: a rounded-down line cuts off its underscores.
    const QFontMetricsF metrics(font());
    int height = 0;
    for (const QString &line : lines.isEmpty() ? QStringList{QString()} : lines) {
        height += int(std::ceil(std::max(metrics.lineSpacing(), fallbackLineHeight(line, font(), metrics))));
    }
    return height;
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
