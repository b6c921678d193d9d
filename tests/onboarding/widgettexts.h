#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

namespace qv::test {

// A label's text as shown, and its bold parts.
struct ShownText {
    QString text;
    QStringList bold;

    friend bool operator==(const ShownText &, const ShownText &) = default;
};

inline ShownText shownText(const QLabel &label)
{
    if (label.textFormat() != Qt::RichText) {
        return {label.text(), {}};
    }
    QTextDocument document;
    document.setHtml(label.text());
    ShownText shown{document.toPlainText(), {}};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().fontWeight() >= QFont::Bold) {
                shown.bold.append(fragment.fragment().text());
            }
        }
    }
    return shown;
}

// The texts of the labels a person sees under the root, in creation order.
inline QList<ShownText> visibleTexts(const QWidget &root)
{
    QList<ShownText> texts;
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&root) && !label->text().isEmpty()) {
            texts.append(shownText(*label));
        }
    }
    return texts;
}

inline QStringList visiblePlainTexts(const QWidget &root)
{
    QStringList texts;
    for (const ShownText &shown : visibleTexts(root)) {
        texts.append(shown.text);
    }
    return texts;
}

inline bool shows(const QWidget &root, const QString &text)
{
    return visiblePlainTexts(root).contains(text);
}

// The visible button with the text, or null.
inline QAbstractButton *visibleButton(const QWidget &root, const QString &text)
{
    for (QAbstractButton *button : root.findChildren<QAbstractButton *>()) {
        if (button->text() == text && button->isVisibleTo(&root)) {
            return button;
        }
    }
    return nullptr;
}

} // namespace qv::test
