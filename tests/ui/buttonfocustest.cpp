#include "guisupport/darkpalette.h"
#include "guisupport/shotrecorder.h"
#include "support/waituntil.h"
#include "ui/closebutton.h"
#include "ui/prominentbutton.h"
#include "ui/sheetstyle.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

// The contrast of two colours as the accessibility guidelines measure it,
// from 1 (the same) to 21 (black on white).
double contrast(QRgb first, QRgb second)
{
    const auto luminance = [](QRgb rgb) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Side {
    const char *name;
    // The points from the side's middle inwards, one per depth.
    std::function<QPoint(QSize, int)> point;
};

const Side kSides[] = {
    {"top", [](QSize size, int depth) { return QPoint(size.width() / 2, depth); }},
    {"bottom", [](QSize size, int depth) { return QPoint(size.width() / 2, size.height() - 1 - depth); }},
    {"left", [](QSize size, int depth) { return QPoint(depth, size.height() / 2); }},
    {"right", [](QSize size, int depth) { return QPoint(size.width() - 1 - depth, size.height() / 2); }},
};

// The strongest change, across the band along one side, between the pictures.
double strongestChange(const QImage &before, const QImage &after, const Side &side, int band)
{
    double strongest = 1;
    for (int depth = 0; depth < band; ++depth) {
        const QPoint at = side.point(before.size(), depth);
        strongest = std::max(strongest, contrast(before.pixel(at), after.pixel(at)));
    }
    return strongest;
}

// Whether the pictures agree everywhere deeper than the band from the edge.
bool sameInside(const QImage &before, const QImage &after, int band)
{
    for (int y = band; y < before.height() - band; ++y) {
        for (int x = band; x < before.width() - band; ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// A window whose field has the focus, the button after it in the Tab order,
// in the light or the dark palette.
class ButtonFocusTest : public testing::Test {
protected:
    struct Pictures {
        QImage unfocused;
        QImage focused;
    };

    ~ButtonFocusTest() override { QApplication::setPalette(m_light); }

    // The button as drawn in the window (its background is the window's),
    // before and after a Tab from the field moves the focus onto it.
    Pictures tabOnto(const std::function<QPushButton *(QWidget *)> &make, bool dark)
    {
        QApplication::setPalette(dark ? darkPalette() : m_light);
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        auto *field = new QLineEdit(m_window.get());
        column->addWidget(field);
        QPushButton *button = make(m_window.get());
        column->addWidget(button, 0, Qt::AlignCenter);
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(waitUntil([&] { return m_window->isActiveWindow(); }));
        field->setFocus();
        Pictures pictures;
        pictures.unfocused = m_window->grab(button->geometry()).toImage();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_TRUE(button->hasFocus());
        pictures.focused = m_window->grab(button->geometry()).toImage();
        return pictures;
    }

    const QPalette m_light = QApplication::palette();
    std::unique_ptr<QWidget> m_window;
};

struct KitButton {
    const char *name;
    std::function<QPushButton *(QWidget *)> make;
    // How deep from the edge the focus ring lies.
    int band;
};

const KitButton kKitButtons[] = {
    {"prominent", [](QWidget *parent) { return new ProminentButton("Next", ProminentButton::Size::regular, parent); }, 6},
    {"prominent-large",
     [](QWidget *parent) { return new ProminentButton("Bounce All Stems", ProminentButton::Size::large, parent); }, 6},
    {"close", [](QWidget *parent) { return new CloseButton(parent); }, 3},
};

// The kit draws its own ring where the platform style's would not show: it
// stands out at least 3:1 from what it covers on every side, and leaves the
// label as it was.
TEST_F(ButtonFocusTest, KitButtonsShowTheFocusClearlyInBothPalettes)
{
    ShotRecorder shots("button-focus");
    for (const bool dark : {false, true}) {
        for (const KitButton &kit : kKitButtons) {
            const std::string which = std::string(kit.name) + (dark ? " dark" : " light");
            const Pictures pictures = tabOnto(kit.make, dark);
            const QString prefix = QStringLiteral("%1-%2").arg(QLatin1String(kit.name), dark ? "dark" : "light");
            shots.shot(*m_window, prefix + QStringLiteral("-focused"));
            for (const Side &side : kSides) {
                EXPECT_GE(strongestChange(pictures.unfocused, pictures.focused, side, kit.band), 3.0)
                    << which << ", " << side.name;
            }
            EXPECT_TRUE(sameInside(pictures.unfocused, pictures.focused, kit.band)) << which;
        }
    }
}

// A plain sheet button keeps the platform style's own focus frame.
TEST_F(ButtonFocusTest, ASheetButtonShowsTheStylesFocusOnEverySide)
{
    const Pictures pictures = tabOnto([](QWidget *parent) { return SheetStyle::button("Cancel", parent); }, false);
    for (const Side &side : kSides) {
        EXPECT_GT(strongestChange(pictures.unfocused, pictures.focused, side, 3), 1.0) << side.name;
    }
}

} // namespace
} // namespace qv::test
