#include "guisupport/darkpalette.h"
#include "guisupport/focuspictures.h"
#include "guisupport/shotrecorder.h"
#include "ui/closebutton.h"
#include "ui/flatbutton.h"
#include "ui/iconbutton.h"
#include "ui/prominentbutton.h"
#include "ui/pushbutton.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

// A window whose field comes before the button in the Tab order, in the light
// or the dark palette.
class ButtonFocusTest : public testing::Test {
protected:
    ~ButtonFocusTest() override { QApplication::setPalette(m_light); }

    FocusPictures tabOnto(const std::function<QAbstractButton *(QWidget *)> &make, bool dark)
    {
        QApplication::setPalette(dark ? darkPalette() : m_light);
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        column->addWidget(new QLineEdit(m_window.get()));
        QAbstractButton *button = make(m_window.get());
        column->addWidget(button, 0, Qt::AlignCenter);
        const FocusPictures pictures = FocusPictures::of(*button);
        EXPECT_TRUE(pictures.tookTheFocus);
        return pictures;
    }

    const QPalette m_light = QApplication::palette();
    std::unique_ptr<QWidget> m_window;
};

struct KitButton {
    const char *name;
    std::function<QAbstractButton *(QWidget *)> make;
    // How deep from the edge the focus ring lies.
    int band;
};

const KitButton kKitButtons[] = {
    {"prominent", [](QWidget *parent) { return new ProminentButton("Next", ProminentButton::Size::regular, parent); }, 6},
    {"prominent-large",
     [](QWidget *parent) { return new ProminentButton("Bounce All Stems", ProminentButton::Size::large, parent); }, 6},
    {"close", [](QWidget *parent) { return new CloseButton(CloseButton::Size::sheet, parent); }, 3},
    {"close-compact", [](QWidget *parent) { return new CloseButton(CloseButton::Size::compact, parent); }, 3},
    {"close-mini", [](QWidget *parent) { return new CloseButton(CloseButton::Size::mini, parent); }, 3},
    {"flat", [](QWidget *parent) { return new FlatButton("See more", TextStyle::caption, ColorRole::accentText, parent); },
     3},
    {"flat-secondary",
     [](QWidget *parent) { return new FlatButton("Cancel", TextStyle::body, ColorRole::secondary, parent); }, 3},
    {"icon",
     [](QWidget *parent) { return new IconButton("minus-circle", ColorRole::destructive, 14, "Delete", parent); }, 3},
    {"icon-in-a-fixed-frame",
     [](QWidget *parent) {
         auto *button = new IconButton("undo", ColorRole::primary, 14, QString(), parent);
         button->setFixedSize(28, 22);
         return button;
     },
     3},
    {"flat-with-symbol",
     [](QWidget *parent) {
         auto *link = new FlatButton("Full FAQ", TextStyle::callout, ColorRole::secondary, parent);
         link->setTrailingSymbol("arrow-up-right", 10);
         return link;
     },
     3},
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
            const FocusPictures pictures = tabOnto(kit.make, dark);
            const QString prefix = QStringLiteral("%1-%2").arg(QLatin1String(kit.name), dark ? "dark" : "light");
            shots.shot(*m_window, prefix + QStringLiteral("-focused"));
            EXPECT_GE(pictures.weakestSide(kit.band), 3.0) << which;
            EXPECT_TRUE(pictures.sameInside(kit.band)) << which;
        }
    }
}

// A plain bordered button keeps the platform style's own focus frame.
TEST_F(ButtonFocusTest, ABorderedButtonShowsTheStylesFocusOnEverySide)
{
    const FocusPictures pictures = tabOnto([](QWidget *parent) { return new PushButton("Cancel", parent); }, false);
    EXPECT_GT(pictures.weakestSide(3), 1.0);
}

} // namespace
} // namespace qv::test
