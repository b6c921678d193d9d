#include "ui/plaintext.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

TEST(PlainTextTest, ANameIsShownAsTypedNeverAsMarkup)
{
    const std::unique_ptr<QLabel> label(plainLabel(QStringLiteral("<b>Kick</b>")));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>Kick</b>"));
}

TEST(PlainTextTest, BoldSpansAreMarkedAndTheRestEscaped)
{
    EXPECT_EQ(boldSpanMarkup(QStringLiteral("Hit **“Go”** & <wait>")), QStringLiteral("Hit <b>“Go”</b> &amp; &lt;wait&gt;"));
}

TEST(PlainTextTest, StylingATextAgainDoesNotScaleItTwice)
{
    const std::unique_ptr<QLabel> label(plainLabel(QStringLiteral("Drums"), TextStyle::caption, Palette::Tone::secondary));
    const qreal once = label->font().pointSizeF();
    styleText(*label, TextStyle::caption, Palette::Tone::secondary);
    EXPECT_EQ(label->font().pointSizeF(), once);
}

} // namespace
} // namespace qv::test
