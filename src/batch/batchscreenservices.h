#pragma once

namespace qv {

class AlertPresenter;
class Executor;
class FileRevealer;
class FolderChooser;
class KeyValueStore;
class Notifier;
class ScriptRunner;
class Workspace;

// The desktop services the batch screens need besides the application state;
// the composition root hands them in.
struct BatchScreenServices {
    FolderChooser &folderChooser;
    AlertPresenter &alerts; // the pre-flight failures
    Notifier &notifier; // the end of a batch
    FileRevealer &revealer; // "Open in Finder"
    Workspace &workspace; // the System Settings panes
    ScriptRunner &scriptRunner; // the consent prompts of "Re-request Permission"
    Executor &automation; // where those prompts run, off the GUI thread
    KeyValueStore &defaults; // the naming order
};

} // namespace qv
