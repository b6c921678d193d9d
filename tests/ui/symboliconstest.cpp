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

} // namespace
} // namespace qv::test
