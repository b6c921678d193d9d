#pragma once

#include "batch/batchscreenservices.h"
#include "batch/namingelement.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QPushButton;
class QWidget;

namespace qv {

class AppState;
class BatchBounceView;
class BounceConfirmSheet;
class PreFlightError;

// The road from "Bounce All Stems" to a running batch: the output folder, the
// naming sheet, the session's file-name template, the pre-flight checks and
// either their alert or the progress sheet, which then starts the batch. The
// sheets are window-modal over the given window.
class BatchStart : public QObject {
    Q_OBJECT

public:
    struct ButtonState {
        bool enabled = false;
        QString toolTip;
        friend bool operator==(const ButtonState &, const ButtonState &) = default;
    };

    BatchStart(AppState &app, BatchScreenServices services, QWidget &window);

    // A run of its own or a batch queued behind a retry would drive Logic
    // beside the run under way, so the button waits for both to end.
    static ButtonState buttonState(bool hasStemGroups, bool preFlightRunning, bool bouncing);

    // The "Bounce All Stems" button, made once; whoever places it owns it.
    QPushButton *button();
    void chooseOutputFolder();

    BounceConfirmSheet *namingSheet() const { return m_namingSheet; }
    BatchBounceView *progressSheet() const { return m_progressSheet; }

private:
    void showNamingSheet();
    // False when refused: the sheet stays open with its choices.
    bool confirmNaming(const QList<NamingElement> &elements);
    void showFailure(const PreFlightError &error);
    void openProgressSheet();
    void updateButton();

    AppState &m_app;
    BatchScreenServices m_services;
    QWidget &m_window;
    QUrl m_chosenFolder; // for the naming sheet open
    QPointer<QPushButton> m_button;
    QPointer<BounceConfirmSheet> m_namingSheet;
    QPointer<BatchBounceView> m_progressSheet;
};

} // namespace qv
