#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

namespace qv {

// The progress sheet's rows, one under the other in queue order and as wide
// as the list, inside its scroll area. A box layout would measure and place
// every row at each change, which makes a batch of a thousand stems slow at
// every state; here a row that has changed is measured again on its own, and
// only when its height has changed does anything move. Rows sit in blocks of
// a few dozen, so that even then only the rest of its block and the blocks
// below it move, and a repaint looks at blocks, not at every row.
class JobListView : public QWidget {
    Q_OBJECT

public:
    explicit JobListView(QWidget *parent = nullptr);

    // Puts the row last and shows it at once.
    void addRow(QWidget *row);
    // Measures these rows again at once, after a change to what they show.
    // Rows that change otherwise, as with a new font, ask for it themselves.
    void refit(const QList<QWidget *> &rows);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The width of a row when the list is that wide.
    int rowWidth(int listWidth) const;
    // Measures every row at the list's width and places them all.
    void measureAll();
    // Measures the rows that asked for it, and moves what their new heights move.
    void placeChanged();
    // Places the block's rows from that one on, and sizes the block.
    void placeInBlock(qsizetype block, qsizetype firstRow);
    void placeBlocksFrom(qsizetype block);

    QList<QWidget *> m_rows;
    QHash<const QObject *, qsizetype> m_indexOf;
    QList<QWidget *> m_blocks;
    // At m_width, the row width they were measured at.
    QList<int> m_heights;
    int m_width = -1;
    int m_total = 0;
    int m_minimumWidth = 0;
    QSet<qsizetype> m_changed;
};

} // namespace qv
