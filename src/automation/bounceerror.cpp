#include "automation/bounceerror.h"

namespace qv {

namespace {
const QString kFileTimeoutMessage = QStringLiteral("File not detected: check your destination folder");
}

BounceError::BounceError(Kind kind, QString text)
    : m_kind(kind)
    , m_text(kind == Kind::appleScriptFailed || kind == Kind::soloFailed ? std::move(text) : QString())
{
}

bool BounceError::isOutputFolderFault() const
{
    return m_kind == Kind::outputFolderGone || m_kind == Kind::outputFolderNotAFolder
        || m_kind == Kind::outputFolderNotWritable || m_kind == Kind::outputFolderFull;
}

QString BounceError::errorCode() const
{
    switch (m_kind) {
    case Kind::appleScriptFailed:
    case Kind::soloFailed:
    case Kind::logicIsPlaying:
    case Kind::menuItemNotFound:
    case Kind::systemEventsAccessibilityDenied:
    case Kind::automationPermissionDenied:
        return QStringLiteral("E007");
    case Kind::dialogTimeout:
    case Kind::buttonNotFound:
    case Kind::dialogTitleMismatch:
    case Kind::nameNotSet:
    case Kind::unexpectedReplacePrompt:
    case Kind::nameTooLong:
    case Kind::outputFolderGone:
    case Kind::outputFolderNotAFolder:
    case Kind::outputFolderNotWritable:
    case Kind::outputFolderFull:
        return QStringLiteral("E009");
    case Kind::updateRequired:
        return QStringLiteral("E008");
    case Kind::fileTimeout:
        return kFileTimeoutMessage;
    }
    return {};
}

QString BounceError::userMessage() const
{
    switch (m_kind) {
    case Kind::soloFailed:
        return QStringLiteral("Solo failed: ") + m_text;
    case Kind::systemEventsAccessibilityDenied:
        return QStringLiteral("E007: Enable System Events in System Settings > Privacy & Security > Accessibility");
    case Kind::nameNotSet:
        return QStringLiteral("Logic didn't accept the file name for this stem, so Quaverlay stopped instead of "
                              "overwriting another file. Please send a diagnostic report.");
    case Kind::unexpectedReplacePrompt:
        return QStringLiteral("A file with this name already exists where Logic tried to save it, so Quaverlay "
                              "stopped instead of overwriting it.");
    case Kind::nameTooLong:
        return QStringLiteral("The file name for this stem is longer than the 255 bytes a file name can hold. Shorten "
                              "the group name or the file naming.");
    case Kind::outputFolderGone:
        return QStringLiteral("The output folder is gone. Put it back or choose another folder, then retry.");
    case Kind::outputFolderNotAFolder:
        return QStringLiteral("The output folder is no longer a folder. Put the folder back or choose another, then "
                              "retry.");
    case Kind::outputFolderNotWritable:
        return QStringLiteral("The output folder can't be written to. Check its permissions, then retry.");
    case Kind::outputFolderFull:
        return QStringLiteral("The disk of the output folder is full. Free up space, then retry.");
    default:
        return errorCode();
    }
}

QString BounceError::description() const
{
    static const char *const names[] = {
        "appleScriptFailed", "soloFailed", "logicIsPlaying", "menuItemNotFound",
        "systemEventsAccessibilityDenied", "dialogTimeout", "buttonNotFound", "dialogTitleMismatch",
        "fileTimeout", "updateRequired", "automationPermissionDenied", "nameNotSet",
        "unexpectedReplacePrompt", "nameTooLong", "outputFolderGone", "outputFolderNotAFolder",
        "outputFolderNotWritable", "outputFolderFull",
    };
    const QString name = QString::fromLatin1(names[static_cast<int>(m_kind)]);
    switch (m_kind) {
    case Kind::appleScriptFailed:
        return name + QStringLiteral("(\"") + m_text + QStringLiteral("\")");
    case Kind::soloFailed:
        return name + QStringLiteral("(detail: \"") + m_text + QStringLiteral("\")");
    default:
        return name;
    }
}

} // namespace qv
