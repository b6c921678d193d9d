#include "platform/linux/messageboxalertpresenter.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

namespace qv {

std::optional<int> MessageBoxAlertPresenter::present(const Alert &alert)
{
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QStringLiteral("Quaverlay"));
    box.setIcon(alert.style == Alert::Style::warning ? QMessageBox::Warning : QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(alert.title);
    box.setInformativeText(alert.message);
    // The box gives its informative text its own label, which guesses the format.
    if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
        // Wide enough that a sentence or two does not wrap word by word.
        informative->setMinimumWidth(informative->fontMetrics().averageCharWidth() * 48);
    }

    QList<QAbstractButton *> buttons;
    QPushButton *cancel = nullptr;
    bool hasDefault = false;
    for (const Alert::Button &button : alert.buttons) {
        // A lone "&" would otherwise mark a mnemonic and vanish.
        QPushButton *added = box.addButton(QString(button.title).replace(u'&', QStringLiteral("&&")),
                                           QMessageBox::ActionRole);
        added->setAutoDefault(false);
        if (button.role == Alert::Button::Role::normal && !hasDefault) {
            box.setDefaultButton(added);
            hasDefault = true;
        }
        if (button.role == Alert::Button::Role::cancel && !cancel) {
            cancel = added;
        }
        buttons.append(added);
    }
    // Esc answers the cancel button, else dismisses the alert without an
    // answer; the box on its own would press a lone button instead.
    QShortcut escape(QKeySequence::Cancel, &box);
    QObject::connect(&escape, &QShortcut::activated, &box, [&box, cancel] {
        if (cancel) {
            cancel->click();
        } else {
            box.reject();
        }
    });

    box.exec();
    const qsizetype index = buttons.indexOf(box.clickedButton());
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

} // namespace qv
