#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <optional>

class QLabel;
class QPalette;
class QPushButton;
class QWidget;

// How the onboarding screens draw their texts, symbols and buttons, after the
// platform's text styles, scaled from the application font.
namespace qv::onboardingstyle {

enum class TextStyle { title, title2, title3, headline, body, callout, subheadline, caption };
enum class Tone { primary, secondary, tertiary, accent, green, orange, red };

QFont font(TextStyle style, const QFont &base);
QColor color(Tone tone, const QPalette &palette);

// Outside text (names read from Logic or typed by the user) is never rich text.
QLabel *plainLabel(const QString &text, TextStyle style, Tone tone, QWidget *parent = nullptr);
// For the fixed texts only: the parts between double asterisks shown in bold.
QLabel *boldSpanLabel(const QString &text, TextStyle style, Tone tone, QWidget *parent = nullptr);
QString boldSpanMarkup(const QString &text);
void setTone(QWidget &widget, Tone tone);

// Our pictures for the platform's symbols, by file name in the resources;
// drawn in one colour when a tint is given, as they are otherwise.
QPixmap symbolPixmap(const QString &name, int size, std::optional<QColor> tint, qreal devicePixelRatio);
QLabel *symbolLabel(const QString &name, int size, std::optional<Tone> tint, QWidget *parent = nullptr);

QPushButton *prominentButton(const QString &text, bool large, QWidget *parent = nullptr);
QPushButton *borderedButton(const QString &text, QWidget *parent = nullptr);

} // namespace qv::onboardingstyle
