#include "onboarding/instructionspage.h"

namespace qv {

QList<InstructionsPage::Step> InstructionsPage::steps()
{
    return {
        {1, QStringLiteral("music-note-list"), QStringLiteral("Prepare your Logic Project"),
         QStringLiteral("In your project, set your loop cycle end points where you want them."),
         Tip{QStringLiteral("dial"), QStringLiteral("Bounce Format"),
             QStringLiteral("Open Logic's bounce dialog like you normally would (Command+B), dial in your settings "
                            "(WAV, MP3, 24-bit, 48k, etc.), then hit **Cancel**. Quaverlay reads those settings "
                            "automatically and uses them for every stem.")}},
        {2, QStringLiteral("rectangle-group"), QStringLiteral("Set your Stem Groups"),
         QStringLiteral("Quaverlay recommends groupings based on common track title keywords to get you started. "
                        "Drag and drop from the track list on the left or from one stem group to another. Add stem "
                        "groups with the **+ (New Group)** button. Re-title groups by double-clicking the group name. "
                        "Re-order groups by dragging them, and drag tracks between groups as you wish. Now no track is "
                        "missed or double-counted."),
         Tip{QStringLiteral("lightbulb"), QStringLiteral("Track Stacks"),
             QStringLiteral("Track Stacks make organizing stems easier. Logic's Folder Stacks and Summing Stacks work "
                            "naturally with Quaverlay: an **open** stack shows its subtracks individually, so Quaverlay "
                            "treats them as separate tracks. A **closed** stack registers as one summed track — exactly "
                            "like soloing the stack and bouncing it by hand.")}},
        {3, QStringLiteral("bolt"), QStringLiteral("Bounce"),
         QStringLiteral("Hit **“Bounce All Stems”**. Confirm the location for your stem bounces and your preferred "
                        "naming conventions. Let Quaverlay do the rest."),
         std::nullopt},
    };
}

QString InstructionsPage::faqLinkText()
{
    return QStringLiteral("Full FAQ at ") + kFaqUrl.host();
}

} // namespace qv
