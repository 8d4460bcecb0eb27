/*
 * Sets input, label colour and text on the stop screens' controls, keeping nothing between calls.
 * SetUsable colours through SetTextChildColor, so input and colour change together, while
 * ShowSetFlags sets text and input and leaves colours alone. Controls and labels go through
 * Required, whereas a missing text child or flag list is passed over.
 */
#include "game/screens/StopControls.h"

#include "game/flow/NamedFlagList.h"
#include "game/screens/ShopTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
void SetTextChildColor(SpriteUI::SpriteControlBase* control, const OxlenEngine::Color& color)
{
    if (auto* label = Required(control)->GetComponentInChildren<SpriteUI::SpriteText>())
        label->SetColor(color);
}

void SetUsable(SpriteUI::SpriteControlBase* control, bool usable)
{
    Required(control)->set_InputEnabled(usable);
    SetTextChildColor(control, usable ? kUsableColor : kShopGrey);
}

void SetLabel(SpriteUI::SpriteText* label, const std::string& text)
{
    Required(label)->set_Text(NewString(text));
}

void ShowSetFlags(NamedFlagList* list, SpriteUI::SpriteControlBase* const (&buttons)[3], bool emptyEnabled,
                  bool entryEnabled)
{
    // The reset of all three buttons also removes names left by an earlier call.
    for (SpriteUI::SpriteControlBase* button : buttons)
    {
        Required(button)->set_Text(NewString(ShopTexts::kEmptyChoiceText));
        button->set_InputEnabled(emptyEnabled);
    }
    if (list == nullptr || list->entries == nullptr)
        return;
    // Counts set entries only: for unset, set, set, entry 1 goes to button 0 and entry 2 to button
    // 1.
    size_t filled = 0;
    for (uint64_t i = 0; i < list->entries->length; ++i)
    {
        NamedFlag* entry = (*list->entries)[i];
        if (entry == nullptr || !entry->isSet)
            continue;
        if (filled == std::size(buttons))
        {
            LogErrorLine(ShopTexts::kTooManyFlagsError);
            return;
        }
        buttons[filled]->set_Text(entry->name);
        buttons[filled]->set_InputEnabled(entryEnabled);
        ++filled;
    }
}
} // namespace Morrowcart
