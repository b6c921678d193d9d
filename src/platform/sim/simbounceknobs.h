#pragma once

#include "platform/clock.h"

#include <QStringList>

namespace qv {

// How the save panel's name field takes a value set through accessibility.
enum class SimNameField {
    takes,
    // The first set fails (-25200) and changes nothing; later ones take.
    refusesFirstSet,
    // Every set answers success and changes nothing.
    neverTakes,
};

// How the save panel's "AXURL" behaves.
enum class SimPanelUrl {
    // Setting it moves the panel to that folder; reading it gives the folder.
    honoured,
    // Setting it answers success and moves nothing; reading still works.
    ignored,
    // The panel has no such attribute.
    absent,
};

// The simulated Logic's bounce, from the menu item to the file on disk, and
// the faults tests turn on.
struct SimBounceKnobs {
    // The menu item that opens the bounce dialog: the menu bar item, then the
    // items under it. Read when Logic launches, as a Logic update renames it.
    QStringList menuPath{QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project or Section…")};
    // The bounce dialog's window title, read when the dialog opens.
    QString dialogTitle = QStringLiteral("Bounce “Output 1-2”");
    // The bounce dialog opens this long after the menu item is clicked, or never.
    bool dialogAppears = true;
    Clock::Duration dialogDelay = std::chrono::milliseconds(400);
    // The dialog's confirm button; "Cancel" sits beside it.
    QString dialogConfirmLabel = QStringLiteral("OK");
    // The first presses of the confirm button fail with -25204.
    int refusedDialogPresses = 0;
    // The dialog stays open after it was confirmed.
    bool dialogLingers = false;

    // The save panel opens this long after the dialog was confirmed, as a
    // window of its own or as a sheet on the main window.
    Clock::Duration panelDelay = std::chrono::milliseconds(500);
    bool panelAsSheet = false;
    SimNameField nameField = SimNameField::takes;
    SimPanelUrl panelUrl = SimPanelUrl::honoured;
    // The first Cmd+Shift+G presses of each panel are lost.
    int droppedGoToFolderKeys = 0;
    // When set, the go-to-folder sheet lands in this folder whatever is typed.
    QString goToFolderLandsIn;
    // The first presses of "Bounce" on each panel do nothing.
    int ignoredBouncePresses = 0;
    // When set, Logic writes the file into this folder whatever the panel shows.
    QString savesInto;

    // The file: its first write comes this long after "Bounce", then one chunk
    // per interval until it holds the whole length.
    Clock::Duration renderDelay = std::chrono::milliseconds(300);
    Clock::Duration renderChunkInterval = std::chrono::milliseconds(250);
    int renderChunks = 8;
    double renderSeconds = 2.0;
};

} // namespace qv
