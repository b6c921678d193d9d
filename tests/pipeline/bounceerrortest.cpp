#include "automation/bounceerror.h"

#include <gtest/gtest.h>

using qv::BounceError;
using Kind = BounceError::Kind;

TEST(BounceError, CodesAndMessages)
{
    struct Case {
        BounceError error;
        const char *code;
        const char *message;
    };
    const Case cases[] = {
        {BounceError::soloFailed(QStringLiteral("tracks not found in Logic: Kick")), "E007",
         "Solo failed: tracks not found in Logic: Kick"},
        {BounceError::appleScriptFailed(QStringLiteral("anything")), "E007", "E007"},
        {Kind::fileTimeout, "File not detected: check your destination folder",
         "File not detected: check your destination folder"},
        {Kind::systemEventsAccessibilityDenied, "E007",
         "E007: Enable System Events in System Settings > Privacy & Security > Accessibility"},
        {Kind::dialogTitleMismatch, "E009", "E009"},
        {Kind::updateRequired, "E008", "E008"},
        {Kind::nameNotSet, "E009",
         "Logic didn't accept the file name for this stem, so Quaverlay stopped instead of overwriting another "
         "file. Please send a diagnostic report."},
        {Kind::nameTooLong, "E009",
         "The file name for this stem is longer than the 255 bytes a file name can hold. Shorten the group name or "
         "the file naming."},
        {Kind::outputFolderGone, "E009", "The output folder is gone. Put it back or choose another folder, then retry."},
        {Kind::outputFolderNotAFolder, "E009",
         "The output folder is no longer a folder. Put the folder back or choose another, then retry."},
        {Kind::outputFolderNotWritable, "E009",
         "The output folder can't be written to. Check its permissions, then retry."},
        {Kind::outputFolderFull, "E009", "The disk of the output folder is full. Free up space, then retry."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.error.errorCode(), QString::fromUtf8(c.code)) << c.error.description().toStdString();
        EXPECT_EQ(c.error.userMessage(), QString::fromUtf8(c.message)) << c.error.description().toStdString();
    }
}

TEST(BounceError, DescriptionShowsPayload)
{
    EXPECT_EQ(BounceError::soloFailed(QStringLiteral("x")).description(), QStringLiteral("soloFailed(detail: \"x\")"));
    EXPECT_EQ(BounceError(Kind::fileTimeout).description(), QStringLiteral("fileTimeout"));
    EXPECT_EQ(BounceError(Kind::nameTooLong).description(), QStringLiteral("nameTooLong"));
    const std::pair<Kind, const char *> folderFaults[] = {{Kind::outputFolderGone, "outputFolderGone"},
                                                         {Kind::outputFolderNotAFolder, "outputFolderNotAFolder"},
                                                         {Kind::outputFolderNotWritable, "outputFolderNotWritable"},
                                                         {Kind::outputFolderFull, "outputFolderFull"}};
    for (const auto &[kind, name] : folderFaults) {
        EXPECT_EQ(BounceError(kind).description(), QString::fromLatin1(name));
        EXPECT_TRUE(BounceError(kind).isOutputFolderFault()) << name;
    }
    EXPECT_FALSE(BounceError(Kind::fileTimeout).isOutputFolderFault());
    EXPECT_EQ(BounceError(Kind::fileTimeout, QStringLiteral("ignored")), BounceError(Kind::fileTimeout));
}
