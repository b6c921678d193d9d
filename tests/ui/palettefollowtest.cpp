#include "guisupport/darkpalette.h"
#include "support/waituntil.h"
#include "ui/badge.h"
#include "ui/borderedcard.h"
#include "ui/closebutton.h"
#include "ui/divider.h"
#include "ui/emptystatepanel.h"
#include "ui/flatbutton.h"
#include "ui/iconbutton.h"
#include "ui/numberlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/prominentbutton.h"
#include "ui/pushbutton.h"
#include "ui/symboldisc.h"
#include "ui/symbolicons.h"
#include "ui/symbollabel.h"
#include "ui/tintedcard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::test {
namespace {

// The application's palette as it was, whatever the test left it at.
class PaletteFollowTest : public testing::Test {
protected:
    ~PaletteFollowTest() override { QApplication::setPalette(m_light); }

    const QPalette m_light = QApplication::palette();
};

struct KitWidget {
    const char *name;
    std::function<QWidget *()> make;
};

const KitWidget kKitWidgets[] = {
    {"text role", [] { return plainLabel("Bounce Format", TextStyle::body, ColorRole::secondary); }},
    {"badge", [] { return new Badge("Silent", ColorRole::warning); }},
    {"number",
     [] {
         auto *number = new NumberLabel;
         number->setNumber(12);
         return number;
     }},
    {"wide badge", [] { return new Badge("⚠ No tracks assigned", ColorRole::warning, Badge::Padding::wide); }},
    {"flat button", [] { return new FlatButton("See more", TextStyle::caption, ColorRole::accentText); }},
    {"flat button with a symbol",
     [] {
         auto *link = new FlatButton("Full FAQ", TextStyle::callout, ColorRole::secondary);
         link->setTrailingSymbol("arrow-up-right", 10);
         return link;
     }},
    {"prominent button", [] { return new ProminentButton("Next", ProminentButton::Size::regular); }},
    {"bordered button with a role",
     [] {
         auto *button = new PushButton("Cancel");
         setTextRole(*button, ColorRole::destructive);
         return button;
     }},
    {"close button", [] { return new CloseButton(CloseButton::Size::sheet); }},
    {"icon button", [] { return new IconButton("minus-circle", ColorRole::destructive, 14, "Delete stem group"); }},
    {"icon button given another symbol",
     [] {
         auto *button = new IconButton("chevron-down", ColorRole::secondary, 10, QString());
         button->setSymbol("chevron-right");
         return button;
     }},
    {"symbol label line",
     [] {
         auto *line = new SymbolLabel(TextStyle::caption);
         line->showLine("checkmark-circle-fill", "Uploaded: report.txt", ColorRole::success);
         return line;
     }},
    {"symbol label", [] { return SymbolIcons::label("lightbulb", 14, ColorRole::primary); }},
    {"symbol on a label",
     [] {
         auto *label = new QLabel;
         SymbolIcons::setPixmap(*label, "info", ColorRole::secondary, 14);
         return label;
     }},
    {"symbol on a button",
     [] {
         auto *button = new QToolButton;
         button->setAutoRaise(true);
         SymbolIcons::setIcon(*button, "help", ColorRole::tertiary);
         return button;
     }},
    {"symbol of one size on a button",
     [] {
         auto *button = new QToolButton;
         button->setText("Full FAQ");
         styleText(*button, TextStyle::callout, ColorRole::secondary);
         SymbolIcons::setIcon(*button, "arrow-up-right", ColorRole::secondary, 10);
         button->setIconSize(QSize(10, 10));
         button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
         button->setAutoRaise(true);
         return button;
     }},
    {"symbol disc", [] { return new SymbolDisc("dial", 28, 13); }},
    {"empty state", [] { return new EmptyStatePanel("stack", "Press “+” to create your first stem."); }},
    {"tinted card",
     [] {
         auto *card = new TintedCard(ColorRole::secondary);
         auto *column = new QVBoxLayout(card);
         column->addWidget(plainLabel("Track Stacks", TextStyle::subheadline, QFont::DemiBold, ColorRole::primary));
         column->addWidget(plainLabel("Make organizing stems easier.", TextStyle::body, ColorRole::secondary));
         return card;
     }},
    {"divider", [] { return new Divider; }},
    {"bordered card",
     [] {
         auto *card = new BorderedCard;
         auto *column = new QVBoxLayout(card);
         column->addWidget(plainLabel("Drums", TextStyle::headline, ColorRole::primary));
         return card;
     }},
};

// The kit widget in a window of its own, drawn.
std::unique_ptr<QWidget> shown(const KitWidget &kit)
{
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(window.get());
    column->addWidget(kit.make());
    window->resize(240, 120);
    window->show();
    return window;
}

QImage picture(QWidget &window)
{
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

// Made in one palette and shown on after the switch to another, every kit
// widget draws exactly as one made in the new palette: its texts, symbols and
// fills all take the new palette's colours, and take the old ones back.
TEST_F(PaletteFollowTest, EveryKitWidgetDrawsAsIfMadeInThePaletteSwitchedTo)
{
    for (const KitWidget &kit : kKitWidgets) {
        SCOPED_TRACE(kit.name);
        QApplication::setPalette(m_light);
        const std::unique_ptr<QWidget> madeInLight = shown(kit);
        const QImage light = picture(*madeInLight);

        QApplication::setPalette(darkPalette());
        const std::unique_ptr<QWidget> madeInDark = shown(kit);
        const QImage dark = picture(*madeInDark);
        EXPECT_NE(dark, light);
        EXPECT_EQ(picture(*madeInLight), dark);

        QApplication::setPalette(m_light);
        EXPECT_EQ(picture(*madeInDark), light);
    }
}

// A label of that role in a window of its own, drawn.
struct ShownLabel {
    explicit ShownLabel(ColorRole role)
        : window(shown({"label", [role] { return plainLabel("Bounce Format", TextStyle::body, role); }}))
        , label(*window->findChild<QLabel *>())
    {
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    QLabel &label;
};

// A switch that changes the text colour alone leaves a styled label's own
// palette as it was: its role follows all the same.
TEST_F(PaletteFollowTest, ATextRoleFollowsAChangeOfTheTextColourAlone)
{
    const ShownLabel shownLabel(ColorRole::secondary);
    QPalette blueText = m_light;
    blueText.setColor(QPalette::WindowText, QColor(0x10, 0x20, 0x80));
    QApplication::setPalette(blueText);
    EXPECT_TRUE(waitUntil([&] {
        return shownLabel.label.palette().color(QPalette::WindowText) == Palette::color(ColorRole::secondary, blueText);
    }));
}

// A row updated in place gives its status line another role: the new role
// takes the old one's place and follows a switch in its turn.
TEST_F(PaletteFollowTest, ARoleGivenAgainReplacesTheFirstAndFollowsASwitch)
{
    const ShownLabel shownLabel(ColorRole::secondary);
    setTextRole(shownLabel.label, ColorRole::error);
    EXPECT_EQ(shownLabel.label.palette().color(QPalette::WindowText), Palette::color(ColorRole::error, m_light));
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownLabel.label.palette().color(QPalette::WindowText), Palette::color(ColorRole::error, darkPalette()));
}

// The palette the kit reads is the one the widget inherits: a window with a
// text colour of its own gives a label placed in it that colour's shades, and
// a disabled widget is read in its active colours.
TEST_F(PaletteFollowTest, TheKitReadsThePaletteAWidgetInherits)
{
    QWidget window;
    QPalette own = window.palette();
    own.setColor(QPalette::WindowText, QColor(0x60, 0x10, 0x10));
    window.setPalette(own);
    QLabel *label = plainLabel("Bounce Format", TextStyle::body, ColorRole::secondary);
    label->setParent(&window);
    EXPECT_EQ(Palette::of(*label).color(QPalette::WindowText), own.color(QPalette::WindowText));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Palette::color(ColorRole::secondary, own));

    label->setEnabled(false);
    EXPECT_EQ(Palette::of(*label).currentColorGroup(), QPalette::Active);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Palette::color(ColorRole::secondary, own));
}

} // namespace
} // namespace qv::test
