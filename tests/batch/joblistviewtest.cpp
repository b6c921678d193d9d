#include "batch/joblistview.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

// A row of a few lines of text, in a layout within its layout as a job's
// row has them; more lines make it taller.
QWidget *linesRow(int lines)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("line\n").repeated(lines).trimmed(), row));
    layout->addLayout(texts);
    return row;
}

void setLines(QWidget &row, int lines)
{
    row.findChild<QLabel *>()->setText(QStringLiteral("line\n").repeated(lines).trimmed());
}

// A line of its own, shown and then given its text, as a job's status line comes.
void addLine(QWidget &row)
{
    auto *line = new QLabel(&row);
    row.findChild<QVBoxLayout *>()->addWidget(line);
    line->show();
    line->setText(QStringLiteral("status\nin two lines"));
}

std::string shown(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

// Every row as wide as the list within its margins, each right under the
// one before it and as tall as it asks to be, and the list as tall as its rows.
void expectStacked(const qv::JobListView &list, const QList<QWidget *> &rows, const std::string &when)
{
    const QRect area = list.contentsRect();
    int top = area.top();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QRect placed(rows[index]->mapTo(&list, QPoint(0, 0)), rows[index]->size());
        const QRect expected(area.left(), top, area.width(), rows[index]->sizeHint().height());
        EXPECT_EQ(placed, expected) << when << ": row " << index << " at " << shown(placed) << ", not " << shown(expected);
        top += rows[index]->sizeHint().height();
    }
    EXPECT_EQ(list.heightForWidth(list.width()), top + list.contentsMargins().bottom()) << when;
}

} // namespace

TEST(JobListView, StacksItsRowsAndMovesOnlyWhatAHeightChangeMoves)
{
    qv::JobListView list;
    list.setContentsMargins(16, 0, 16, 0);
    list.resize(400, 300);
    list.show();
    QList<QWidget *> rows;
    // Rows enough for several blocks, of a few heights.
    for (int index = 0; index < 70; ++index) {
        rows.append(linesRow(1 + index % 3));
        list.addRow(rows.last());
    }
    expectStacked(list, rows, "added");

    // Rows of different blocks grow and shrink at once.
    setLines(*rows[5], 4);
    setLines(*rows[40], 1);
    addLine(*rows[41]);
    setLines(*rows[69], 5);
    list.refit({rows[40], rows[5], rows[69], rows[41]});
    expectStacked(list, rows, "refitted");

    // A row that changes unannounced asks for its own place.
    setLines(*rows[33], 6);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    expectStacked(list, rows, "changed unannounced");

    list.resize(250, 300);
    expectStacked(list, rows, "narrower");
}
