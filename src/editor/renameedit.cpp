#include "editor/renameedit.h"

#include "automation/stemfilenames.h"

namespace qv {

RenameEdit::RenameEdit(std::function<void(const QString &)> onRename)
    : m_onRename(std::move(onRename))
{
}

void RenameEdit::begin(const QString &currentName)
{
    m_text = currentName;
    m_editing = true;
}

void RenameEdit::setText(const QString &text)
{
    m_text = text;
}

void RenameEdit::commit()
{
    if (!m_editing) {
        return;
    }
    m_editing = false;
    const QString name = StemFileNames::trimmedBlanks(m_text);
    if (!name.isEmpty()) {
        m_onRename(name);
    }
}

void RenameEdit::cancel()
{
    m_editing = false;
}

bool RenameEdit::focusLost(Qt::FocusReason reason)
{
    if (!m_editing || reason == Qt::PopupFocusReason) {
        return false;
    }
    commit();
    return true;
}

} // namespace qv
