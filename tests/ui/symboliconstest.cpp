#include "ui/symbolicons.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(SymbolIconsTest, EveryPictureLoads)
{
    // Named from the resource itself, so a picture added later is checked too.
    SymbolIcons::pixmap(QStringLiteral("xmark"), std::nullopt, 16, 1.0);
    const QStringList names = QDir(QStringLiteral(":/symbols")).entryList();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        EXPECT_FALSE(SymbolIcons::pixmap(QFileInfo(name).baseName(), std::nullopt, 16, 1.0).isNull()) << name.toStdString();
    }
}

TEST(SymbolIconsTest, ATintColoursTheSymbolAndKeepsItsCoverage)
{
    const QImage own = SymbolIcons::pixmap(QStringLiteral("stack"), std::nullopt, 16, 2.0).toImage();
    for (const QColor &tint : {QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56, 0x80)}) {
        const QImage tinted = SymbolIcons::pixmap(QStringLiteral("stack"), tint, 16, 2.0).toImage();
        ASSERT_EQ(own.size(), tinted.size());
        int solid = 0;
        for (int y = 0; y < own.height(); ++y) {
            for (int x = 0; x < own.width(); ++x) {
                const QRgb pixel = tinted.pixel(x, y);
                EXPECT_EQ(qAlpha(pixel), qAlpha(own.pixel(x, y)) * tint.alpha() / 255) << x << "," << y;
                // Stored premultiplied: only a solid pixel keeps its colour exactly.
                if (qAlpha(pixel) == 255) {
                    ++solid;
                    EXPECT_EQ(pixel & RGB_MASK, tint.rgb() & RGB_MASK) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(solid > 0, tint.alpha() == 255);
    }
}

// The clear runs between inked ones down the picture's middle column.
int cutOutsDownTheMiddle(const QImage &image)
{
    constexpr int kInked = 128;
    int cutOuts = 0;
    bool inked = false;
    bool clearSinceInk = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool here = qAlpha(image.pixel(image.width() / 2, y)) >= kInked;
        if (here && clearSinceInk) {
            ++cutOuts;
        }
        clearSinceInk = !here && inked;
        inked = inked || here;
    }
    return cutOuts;
}

TEST(SymbolIconsTest, AFilledSymbolShowsTheMarkCutOutOfIt)
{
    const struct {
        const char *name;
        int cutOuts;
    } cases[] = {
        {"warning-fill", 2},          // the exclamation mark's stroke and its dot
        {"lock-shield-fill", 2},      // the lock's shackle and its body
        {"xmark-circle-fill", 1},
        {"checkmark-circle-fill", 1},
        {"circle-fill", 0},
    };
    for (const auto &c : cases) {
        const QImage image = SymbolIcons::pixmap(QString::fromLatin1(c.name), std::nullopt, 64, 1.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(cutOutsDownTheMiddle(image), c.cutOuts) << c.name;
    }
}

} // namespace
} // namespace qv::test
