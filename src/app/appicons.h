#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qv {

// The pictures delivered with the application.
class AppIcons {
public:
    // The "Logo" image of the editor's toolbar and the welcome screen.
    static QPixmap logo();
    // A status icon by its symbol name ("music.note.list"), as a mask the
    // desktop tints to match its panel; a null icon for an unknown name.
    static QIcon statusIcon(const QString &symbol);
};

} // namespace qv
