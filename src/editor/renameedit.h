#pragma once

#include <QString>
#include <Qt>

#include <functional>

namespace qv {

// A card's in-place rename: the rules, without the field. Return and focus
// loss commit, Escape cancels; whichever comes first ends the edit, so the
// focus that leaves the closing field commits nothing a second time.
class RenameEdit {
public:
    explicit RenameEdit(std::function<void(const QString &)> onRename);

    void begin(const QString &currentName);
    void setText(const QString &text);
    // Renames to the text without its outer blanks; blanks only rename nothing.
    void commit();
    void cancel();
    // Commits, unless the focus went to a popup (the field's own context
    // menu, with Paste in it), which hands it back when it closes. Returns
    // whether the edit ended.
    bool focusLost(Qt::FocusReason reason);

    bool isEditing() const { return m_editing; }
    const QString &text() const { return m_text; }

private:
    std::function<void(const QString &)> m_onRename;
    QString m_text;
    bool m_editing = false;
};

} // namespace qv
