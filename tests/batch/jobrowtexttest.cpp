#include "batch/jobrow.h"
#include "batch/jobrowview.h"
#include "guisupport/drawntext.h"
#include "guisupport/shotrecorder.h"
#include "guisupport/tallfallbackfont.h"
#include "ui/elidedlabel.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// "Guitar" in Arabic, "lead vocal" in Hebrew.
const QString kGuitar = QStringLiteral("\u063a\u064a\u062a\u0627\u0631");
const QString kLeadVocal = QStringLiteral("\u05e9\u05d9\u05e8\u05d4 \u05e8\u05d0\u05e9\u05d9\u05ea");

JobRow doneRow(const QString &group, const QString &file)
{
    BounceJob job = BounceJob::forGroup(StemGroup::withName(group, 0));
    job.status = BounceJobStatus(BounceJobStatus::Kind::done);
    job.resolvedFileName = file;
    return JobRow::of(job, JobRow::Retry::notYet, false);
}

ElidedLabel *labelShowing(const JobRowView &row, const QString &text)
{
    for (ElidedLabel *label : row.findChildren<ElidedLabel *>()) {
        if (label->fullText() == text) {
            return label;
        }
    }
    ADD_FAILURE() << "no label shows " << text.toStdString();
    return nullptr;
}

TEST(JobRowText, AFileNameKeepsItsUnderscoresWhereATallerFontDrawsItsRightToLeftLetters)
{
    const TallFallbackFont tallFallback;
    ASSERT_FALSE(tallFallback.fallbackFamily().isEmpty()) << "the machine has DejaVu Sans";
    ShotRecorder shots(QStringLiteral("job-row-tall-fallback"));
    const struct {
        const char *name;
        QString group;
    } cases[] = {{"Arabic", kGuitar}, {"Hebrew", kLeadVocal}, {"Latin", QStringLiteral("Drums")}};
    for (const auto &c : cases) {
        const QString file = QStringLiteral("Names Test_%1_01-03_20261217_v001.wav").arg(c.group);
        const JobRow shown = doneRow(c.group, file);
        JobRowView row(shown, [] {}, [] {});
        row.resize(700, row.sizeHint().height());
        row.show();
        QApplication::processEvents();
        shots.shot(row, QString::fromLatin1(c.name));
        ElidedLabel *status = labelShowing(row, shown.statusLine);
        ASSERT_NE(status, nullptr) << c.name;
        if (c.group != QStringLiteral("Drums")) {
            ASSERT_TRUE(tallFallback.drawsRightToLeftLetters(status->text(), status->font()))
                << c.name << ": the letters come from the taller font";
        }
        EXPECT_TRUE(showsEveryUnderscore(*status)) << c.name;
        for (ElidedLabel *label : row.findChildren<ElidedLabel *>()) {
            EXPECT_TRUE(keepsItsInkInside(*label)) << c.name << ": " << label->text().toStdString();
        }
    }
}

TEST(JobRowText, ARightToLeftGroupNameStartsAtTheRowsLeadingEdge)
{
    JobRowView row(doneRow(kLeadVocal, QStringLiteral("Names Test_%1_01-03.wav").arg(kLeadVocal)), [] {}, [] {});
    row.resize(700, row.sizeHint().height());
    row.show();
    QApplication::processEvents();
    ShotRecorder(QStringLiteral("job-row-right-to-left")).shot(row, QStringLiteral("left-to-right-window"));
    ElidedLabel *title = labelShowing(row, kLeadVocal);
    ASSERT_NE(title, nullptr);
    ASSERT_GT(title->width(), 400);
    const auto [first, last] = inkColumns(*title);
    EXPECT_LE(first, 2) << "beside the status icon, as a Latin name";
    EXPECT_LT(last, title->width() / 2);
}

} // namespace
} // namespace qv::test
