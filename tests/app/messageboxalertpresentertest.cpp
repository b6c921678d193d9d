#include "platform/linux/messageboxalertpresenter.h"
#include "guisupport/shotrecorder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Role = qv::Alert::Button::Role;

// What the box showed, as a person would read it.
struct Shown {
    QStringList buttonsLeftToRight;
    QString defaultButton;
    QStringList plainLabels;
};

Shown readBox(QMessageBox &box)
{
    Shown shown;
    QList<QAbstractButton *> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton *a, QAbstractButton *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (QAbstractButton *button : buttons) {
        shown.buttonsLeftToRight.append(button->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    if (box.defaultButton()) {
        shown.defaultButton = box.defaultButton()->text();
    }
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && label->textFormat() == Qt::PlainText) {
            shown.plainLabels.append(label->text());
        }
    }
    return shown;
}

// Presents the alert, lets `act` answer the box once it shows, and returns the answer.
std::optional<int> presentAndAnswer(const qv::Alert &alert, const QString &shot,
                                    const std::function<void(QMessageBox &)> &act, Shown &shown)
{
    QTimer::singleShot(0, [&] {
        QPointer box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no modal message box";
            return;
        }
        QApplication::setActiveWindow(box);
        shown = readBox(*box);
        static qv::test::ShotRecorder shots(QStringLiteral("alerts"));
        shots.shot(*box, shot);
        // A key that does nothing must not leave the test waiting for ever.
        QTimer::singleShot(2000, box, [box] { box->done(QDialog::Rejected); });
        act(*box);
    });
    return qv::MessageBoxAlertPresenter().present(alert);
}

qv::Alert replaceAlert()
{
    return {qv::Alert::Style::warning, QStringLiteral("Replace \"<b>Mix</b> & Co\"?"),
            QStringLiteral("A file named <i>Mix.wav</i> already exists.\n\nReplacing it loses the old take."),
            {{QStringLiteral("Cancel"), Role::cancel},
             {QStringLiteral("Replace"), Role::destructive},
             {QStringLiteral("Keep Both"), Role::normal},
             {QStringLiteral("Save & Rename"), Role::normal}}};
}

void press(QMessageBox &box, Qt::Key key)
{
    QTest::keyClick(&box, key);
}

} // namespace

TEST(MessageBoxAlertPresenter, KeepsTheGivenOrderAndShowsTextsPlain)
{
    Shown shown;
    presentAndAnswer(replaceAlert(), QStringLiteral("warning-four-buttons"),
                     [](QMessageBox &box) { press(box, Qt::Key_Escape); }, shown);

    EXPECT_EQ(shown.buttonsLeftToRight, (QStringList{"Cancel", "Replace", "Keep Both", "Save & Rename"}));
    EXPECT_EQ(shown.defaultButton, QStringLiteral("Keep Both"));
    EXPECT_TRUE(shown.plainLabels.contains(replaceAlert().title));
    EXPECT_TRUE(shown.plainLabels.contains(replaceAlert().message));
}

TEST(MessageBoxAlertPresenter, AnswersWithTheButtonPressed)
{
    const qv::Alert okOnly{qv::Alert::Style::informational, QStringLiteral("You're Up to Date"),
                           QStringLiteral("Quaverlay 1.0.0 is the newest version."),
                           {{QStringLiteral("OK"), Role::normal}}};
    const qv::Alert noNormal{qv::Alert::Style::warning, QStringLiteral("Delete the group?"), QString(),
                             {{QStringLiteral("Delete"), Role::destructive}, {QStringLiteral("Cancel"), Role::cancel}}};
    struct Case {
        const char *name;
        qv::Alert alert;
        std::function<void(QMessageBox &)> act;
        std::optional<int> answer;
    };
    const QList<Case> cases{
        {"Return presses the first normal button", replaceAlert(),
         [](QMessageBox &box) { press(box, Qt::Key_Return); }, 2},
        {"Esc presses the cancel button", replaceAlert(), [](QMessageBox &box) { press(box, Qt::Key_Escape); }, 0},
        {"a click presses that button", replaceAlert(), [](QMessageBox &box) { box.buttons().at(1)->click(); }, 1},
        {"Esc without a cancel button answers nothing", okOnly, [](QMessageBox &box) { press(box, Qt::Key_Escape); },
         std::nullopt},
        {"Return presses OK", okOnly, [](QMessageBox &box) { press(box, Qt::Key_Return); }, 0},
        {"Return without a normal button does nothing",
         noNormal,
         [](QMessageBox &box) {
             press(box, Qt::Key_Return);
             press(box, Qt::Key_Escape);
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        EXPECT_EQ(presentAndAnswer(c.alert, QString::fromLatin1(c.name).replace(u' ', u'-'), c.act, shown), c.answer);
    }
}
