#include "onboarding/elidedlabel.h"

#include <QTextLayout>

namespace qv {

ElidedLabel::ElidedLabel(QString text, int maxLines, QWidget *parent)
    : QLabel(parent)
    , m_fullText(std::move(text))
    , m_maxLines(maxLines)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fit();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ElidedLabel::fit()
{
    const int width = contentsRect().width();
    if (width <= 0) {
        setText(m_fullText);
        return;
    }
    QTextLayout layout(m_fullText, font());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == m_maxLines - 1) {
            // The last line allowed takes the rest of the text, elided.
            lines.append(fontMetrics().elidedText(m_fullText.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(m_fullText.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    const QString shown = lines.join(QLatin1Char('\n'));
    if (shown != text()) {
        setText(shown);
    }
}

} // namespace qv
