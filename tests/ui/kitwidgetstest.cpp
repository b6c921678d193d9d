#include "guisupport/darkpalette.h"
#include "ui/badge.h"
#include "ui/flatfield.h"
#include "ui/palette.h"
#include "ui/textstyle.h"

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

// A badge's text stays readable on the tint its own colour gives the window.
TEST(BadgeTest, ItsTextReadsOnItsOwnTintInTheLightAndTheDarkPalette)
{
    const QPalette light = QApplication::palette();
    for (const auto &[name, palette] : {std::pair{"light", light}, std::pair{"dark", darkPalette()}}) {
        QApplication::setPalette(palette);
        for (const ColorRole role : {ColorRole::warning, ColorRole::info, ColorRole::error, ColorRole::success}) {
            Badge badge(QStringLiteral("Silent"), role);
            badge.adjustSize();
            // Within the padding, clear of the rounded corners.
            const QColor background = badge.grab().toImage().pixelColor(badge.width() - 2, badge.height() / 2);
            EXPECT_NE(background, palette.color(QPalette::Window)) << name << ", role " << int(role);
            EXPECT_GE(Palette::contrast(badge.palette().color(QPalette::WindowText), background), 4.5)
                << name << ", role " << int(role);
        }
    }
    QApplication::setPalette(light);
}

// Edited in place, the field shows what lies under it, not a box of its own.
TEST(FlatFieldTest, ShowsWhatLiesUnderIt)
{
    const QColor under(0x20, 0x80, 0x40);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, under);
    window.setPalette(palette);
    auto *column = new QVBoxLayout(&window);
    auto *field = new FlatField(&window);
    column->addWidget(field);
    window.resize(200, 60);
    window.show();
    const QImage picture = window.grab(field->geometry()).toImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_EQ(picture.pixelColor(x, y), under) << "at " << x << ", " << y;
        }
    }
}

// The product's name keeps its one size whatever the application's font; the
// placeholder is the body in italics; no other style leans.
TEST(TextStyleTest, TheDisplayKeepsItsSizeAndThePlaceholderLeans)
{
    for (const qreal points : {9.0, 13.0, 20.0}) {
        QFont base = QApplication::font();
        base.setPointSizeF(points);
        const QFont display = styledFont(TextStyle::display, base);
        EXPECT_EQ(display.pixelSize(), 40) << points;
        EXPECT_EQ(display.weight(), QFont::Bold) << points;
        const QFont placeholder = styledFont(TextStyle::placeholder, base);
        EXPECT_TRUE(placeholder.italic()) << points;
        EXPECT_EQ(placeholder.pointSizeF(), styledFont(TextStyle::body, base).pointSizeF()) << points;
        for (const TextStyle style : {TextStyle::display, TextStyle::title, TextStyle::body, TextStyle::hint}) {
            EXPECT_FALSE(styledFont(style, base).italic()) << points << ", style " << int(style);
        }
    }
}

} // namespace
} // namespace qv::test
