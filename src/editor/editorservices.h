#pragma once

namespace qv {

class AlertPresenter;
class KeyValueStore;

// The desktop services the editor needs besides the application state; the
// composition root hands them in.
struct EditorServices {
    AlertPresenter &alerts; // the replace and collision questions
    KeyValueStore &defaults; // whether the coach marks have been seen
};

} // namespace qv
