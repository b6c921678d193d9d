#pragma once

#include <QHash>
#include <QLabel>
#include <QStringList>

namespace qv {

// Plain text on at most a number of lines, wrapped at word boundaries and
// inside a word too long for a line; the last line ends in "…" when the text
// does not fit, and the whole text is then its tooltip. Lines start at the
// label's leading edge, as every other text of the window does, and read in
// the text's own direction: a right-to-left name starts at the left of a
// left-to-right window and still reads right to left. Each line is as high as
// its glyphs reach, whatever font draws them, and never less than the font's
// line spacing. Its minimum width is a few letters: a long name never widens
// what holds it.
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
    void paintEvent(QPaintEvent *event) override;

private:
    // The whole pixels a line takes, and where its baseline lies in them.
    struct LineSlot {
        int height = 0;
        int baseline = 0;
    };
    // The most lines' slots a label keeps: a text breaks into other lines at
    // each width a window passes through while it is resized.
    static constexpr qsizetype kRememberedSlots = 64;

    struct Fit {
        QStringList lines;
        bool elided = false;
    };

    // The lines the text takes within that width of content.
    Fit fitTo(int width) const;
    int naturalWidth() const;
    int heightOf(const QStringList &lines) const;
    LineSlot slotOf(const QString &line) const;
    // The direction every line reads in: the text's own.
    Qt::LayoutDirection readingDirection() const;
    void alignToLeadingEdge();
    void showFit();

    QString m_fullText;
    int m_maxLines;
    bool m_elided = false;
    // The slots of lines already reckoned, in this text's direction and this font.
    mutable QHash<QString, LineSlot> m_slots;
};

} // namespace qv
