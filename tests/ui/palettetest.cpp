#include "guisupport/darkpalette.h"
#include "ui/palette.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const ColorRole kRoles[] = {ColorRole::primary,    ColorRole::secondary, ColorRole::tertiary, ColorRole::accent,
                            ColorRole::accentText, ColorRole::success,   ColorRole::warning,  ColorRole::error,
                            ColorRole::destructive, ColorRole::info};
// The roles with a hue of their own, which the kit darkens or lightens until they read.
const ColorRole kHueRoles[] = {ColorRole::accentText, ColorRole::success,     ColorRole::warning,
                               ColorRole::error,      ColorRole::destructive, ColorRole::info};

std::string nameOf(ColorRole role)
{
    static const char *const names[] = {"primary", "secondary", "tertiary", "accent",      "onAccent", "accentText",
                                        "success", "warning",   "error",    "destructive", "info"};
    return names[int(role)];
}

struct NamedPalette {
    const char *name;
    QPalette palette;
};

std::vector<NamedPalette> lightAndDark()
{
    return {{"light", QApplication::palette()}, {"dark", darkPalette()}};
}

// The window and the base, where the roles are drawn.
TEST(PaletteTest, EveryRoleReadsOnTheLightAndTheDarkPalette)
{
    for (const NamedPalette &named : lightAndDark()) {
        for (const ColorRole role : kRoles) {
            const QColor color = Palette::color(role, named.palette);
            for (const QPalette::ColorRole background : {QPalette::Window, QPalette::Base}) {
                EXPECT_GE(Palette::contrast(color, named.palette.color(background)), Palette::minimumContrast(role))
                    << named.name << ", role " << nameOf(role) << ", background " << int(background);
            }
        }
        EXPECT_GE(Palette::contrast(Palette::color(ColorRole::onAccent, named.palette),
                                    Palette::color(ColorRole::accent, named.palette)),
                  Palette::minimumContrast(ColorRole::onAccent))
            << named.name;
    }
}

// Whatever grey the platform's window is, a role with a hue of its own
// reads on it: it goes as far as black or white when it must.
TEST(PaletteTest, HueRolesReadOnAnyGreyWindow)
{
    for (int grey = 0; grey <= 255; grey += 3) {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(grey, grey, grey));
        palette.setColor(QPalette::Base, QColor(grey, grey, grey));
        palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
        for (const ColorRole role : kHueRoles) {
            EXPECT_GE(Palette::contrast(Palette::color(role, palette), QColor(grey, grey, grey)), 4.5)
                << "grey " << grey << ", role " << nameOf(role);
        }
    }
}

// Darker or lighter, the colours the screens promise stay theirs: errors
// read red, warnings orange, successes green, and so apart from one another.
TEST(PaletteTest, AReadableRoleKeepsItsColour)
{
    const struct {
        ColorRole role;
        int fromHue;
        int toHue;
    } hues[] = {{ColorRole::error, 0, 8},     {ColorRole::destructive, 0, 8}, {ColorRole::warning, 20, 40},
                {ColorRole::success, 120, 150}, {ColorRole::info, 200, 220}};
    for (const NamedPalette &named : lightAndDark()) {
        for (const auto &expected : hues) {
            const int hue = Palette::color(expected.role, named.palette).hsvHue();
            EXPECT_GE(hue, expected.fromHue) << named.name << ", role " << nameOf(expected.role);
            EXPECT_LE(hue, expected.toHue) << named.name << ", role " << nameOf(expected.role);
        }
    }
}

// A role's colour is worked out once for each palette and kept: a palette
// that differs in any colour it is worked out from gets a colour of its own.
TEST(PaletteTest, AKeptColourIsWorkedOutAgainForAPaletteThatDiffersInWhatItReads)
{
    const auto with = [](QPalette::ColorRole changed, const QColor &color) {
        QPalette palette(Qt::gray, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::gray);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Highlight, Qt::blue);
        palette.setColor(changed, color);
        return palette;
    };
    const struct {
        const char *name;
        ColorRole role;
        QPalette::ColorRole changed;
        QColor before;
        QColor after;
    } cases[] = {
        {"text", ColorRole::secondary, QPalette::WindowText, Qt::red, Qt::blue},
        {"window", ColorRole::secondary, QPalette::Window, Qt::white, Qt::black},
        {"base", ColorRole::tertiary, QPalette::Base, Qt::white, Qt::black},
        {"highlight", ColorRole::accentText, QPalette::Highlight, Qt::blue, Qt::red},
    };
    for (const auto &c : cases) {
        const QColor before = Palette::color(c.role, with(c.changed, c.before));
        EXPECT_NE(Palette::color(c.role, with(c.changed, c.after)), before) << c.name;
        EXPECT_EQ(Palette::color(c.role, with(c.changed, c.before)), before) << c.name;
    }
}

TEST(PaletteTest, ContrastRunsFromOneToTwentyOneAndTakesTranslucencyAsDrawn)
{
    EXPECT_DOUBLE_EQ(Palette::contrast(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(Palette::contrast(Qt::gray, Qt::gray), 1.0);
    EXPECT_DOUBLE_EQ(Palette::contrast(Palette::withAlpha(Qt::black, 0), Qt::white), 1.0);
    EXPECT_NEAR(Palette::contrast(Palette::withAlpha(Qt::black, 0.5), Qt::white),
                Palette::contrast(QColor::fromRgbF(0.5f, 0.5f, 0.5f), Qt::white), 1e-3);
}

} // namespace
} // namespace qv::test
