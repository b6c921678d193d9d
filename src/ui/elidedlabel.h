#pragma once

#include <QLabel>
#include <QStringList>

namespace qv {

// Plain text on at most a number of lines, wrapped at word boundaries and
// inside a word too long for a line; the last line ends in "…" when the text
// does not fit, and the whole text is then its tooltip. Lines start at the
// label's leading edge, as every other text of the window does, and read in
// the text's own direction: a right-to-left name starts at the left of a
// left-to-right window and still reads right to left. Each line is as high as
// the fonts it is drawn in, a fallback font's too. Its minimum width is a few
// letters: a long name never widens what holds it.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    // A maximum of lines that sets no limit: the text is shown whole.
    static constexpr int kAnyLines = 0;

    explicit ElidedLabel(const QString &text = QString(), int maxLines = 1, QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return m_fullText; }
    int maxLines() const { return m_maxLines; }
    // Whether the shown text is cut short of the whole.
    bool isElided() const { return m_elided; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Fit {
        QStringList lines;
        bool elided = false;
    };

    // The lines the text takes within that width of content.
    Fit fitTo(int width) const;
    int naturalWidth() const;
    int heightOf(const QStringList &lines) const;
    void alignToLeadingEdge();
    void showFit();

    QString m_fullText;
    int m_maxLines;
    bool m_elided = false;
};

} // namespace qv
