#include "ui/plaintext.h"

#include "ui/palettefollower.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>

namespace qv {

namespace {

constexpr QChar kLeftToRightIsolate(0x2066);
constexpr QChar kRightToLeftIsolate(0x2067);
constexpr QChar kPopIsolate(0x2069);
// Apostrophes and quotation marks within a right-to-left word or phrase.
constexpr QStringView kBetweenWords = u"'\"\u2019";

// Whole code points, so letters of scripts beyond the first plane count too.
qsizetype nextIndex(const QString &text, qsizetype i)
{
    return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate() ? i + 2 : i + 1;
}

QChar::Direction directionAt(const QString &text, qsizetype i)
{
    const qsizetype next = nextIndex(text, i);
    return next == i + 2 ? QChar::direction(QChar::surrogateToUcs4(text.at(i), text.at(i + 1)))
                         : text.at(i).direction();
}

bool isRightToLeftLetter(QChar::Direction direction)
{
    return direction == QChar::DirR || direction == QChar::DirAL;
}

// Where the right-to-left run that starts at start ends: its letters, the marks
// on them, and the spaces and apostrophes between its words; never a digit or
// a separator.
qsizetype rightToLeftRunEnd(const QString &text, qsizetype start)
{
    qsizetype end = start;
    for (qsizetype i = start; i < text.size(); i = nextIndex(text, i)) {
        const QChar::Direction direction = directionAt(text, i);
        const bool isMark = direction == QChar::DirNSM || direction == QChar::DirBN;
        if (isRightToLeftLetter(direction) || (isMark && end == i)) {
            end = nextIndex(text, i);
        } else if (direction != QChar::DirWS && !kBetweenWords.contains(text.at(i))) {
            break;
        }
    }
    return end;
}

qsizetype arabicNumberEnd(const QString &text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && directionAt(text, end) == QChar::DirAN) {
        end = nextIndex(text, end);
    }
    return end;
}

// The widget's font at the application's size: a text styled again does not
// scale twice.
QFont applicationSized(const QWidget &widget)
{
    QFont base = widget.font();
    base.setPointSizeF(QApplication::font().pointSizeF());
    return base;
}

} // namespace

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *plainLabel(const QString &text, TextStyle style, ColorRole role, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    styleText(*label, style, role);
    return label;
}

QLabel *plainLabel(const QString &text, TextStyle style, QFont::Weight weight, ColorRole role, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    styleText(*label, style, weight, role);
    return label;
}

QString plainToolTip(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

bool needsIsolates(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); i = nextIndex(text, i)) {
        switch (directionAt(text, i)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirRLE:
        case QChar::DirLRO:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

QString inWrittenOrder(const QString &text)
{
    if (!needsIsolates(text)) {
        return text;
    }
    QString shown(kLeftToRightIsolate);
    for (qsizetype i = 0; i < text.size();) {
        const QChar::Direction direction = directionAt(text, i);
        const qsizetype next = nextIndex(text, i);
        switch (direction) {
        case QChar::DirR:
        case QChar::DirAL: {
            const qsizetype end = rightToLeftRunEnd(text, i);
            shown.append(kRightToLeftIsolate).append(QStringView(text).sliced(i, end - i)).append(kPopIsolate);
            i = end;
            continue;
        }
        // Arabic digits stand apart too: a separator between two would join them into one reversed number.
        case QChar::DirAN: {
            const qsizetype end = arabicNumberEnd(text, i);
            shown.append(kLeftToRightIsolate).append(QStringView(text).sliced(i, end - i)).append(kPopIsolate);
            i = end;
            continue;
        }
        // The text's own direction controls each stand in an isolate of their own, so they reorder nothing.
        case QChar::DirLRE:
        case QChar::DirRLE:
        case QChar::DirLRO:
        case QChar::DirRLO:
        case QChar::DirPDF:
            shown.append(kLeftToRightIsolate).append(text.at(i)).append(kPopIsolate);
            break;
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            shown.append(text.at(i)).append(kPopIsolate);
            break;
        case QChar::DirPDI:
            shown.append(kLeftToRightIsolate).append(text.at(i));
            break;
        // Isolates end with their paragraph: each line is kept apart on its own.
        case QChar::DirB:
            shown.append(kPopIsolate).append(text.at(i)).append(kLeftToRightIsolate);
            break;
        default:
            shown.append(QStringView(text).sliced(i, next - i));
            break;
        }
        i = next;
    }
    return shown.append(kPopIsolate);
}

QLabel *boldSpanLabel(const QString &text, TextStyle style, ColorRole role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(boldSpanMarkup(text));
    styleText(*label, style, role);
    return label;
}

QString boldSpanMarkup(const QString &text)
{
    const QStringList parts = text.split(QStringLiteral("**"));
    QString markup;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString escaped = parts[i].toHtmlEscaped();
        markup += i % 2 == 1 ? QStringLiteral("<b>%1</b>").arg(escaped) : escaped;
    }
    return markup;
}

void styleText(QWidget &widget, TextStyle style, ColorRole role)
{
    widget.setFont(styledFont(style, applicationSized(widget)));
    setTextRole(widget, role);
}

void styleText(QWidget &widget, TextStyle style, QFont::Weight weight, ColorRole role)
{
    widget.setFont(styledFont(style, weight, applicationSized(widget)));
    setTextRole(widget, role);
}

void setTextRole(QWidget &widget, ColorRole role)
{
    PaletteFollower::setTextRole(widget, role);
}

} // namespace qv
