#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/screens/NameEntryRules.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"

#include <cstdint>

namespace Morrowcart::SlotNames
{
// A slot's text counts as a name unless it is empty or begins with '?'.
inline bool HoldsName(ScriptingString* text)
{
    return text != nullptr && text->length != 0 && text->Characters()[0] != u'?';
}

// The per-frame update both slot entries share, over an entry's alwaysOnObject, confirmButton, slots,
// fieldHint, focusIndicator and Field(): the always-on object shown, the confirm button only while every slot
// the entry counts (slotCounts) holds a name, and the focus indicator while the field has the focus, which
// also hides the field's hint.
template <typename Entry, typename SlotCounts> void UpdateEntryControls(Entry& entry, SlotCounts slotCounts)
{
    if (OxlenEngine::Object::op_Implicit(entry.alwaysOnObject))
        entry.alwaysOnObject->SetActive(true);
    if (OxlenEngine::Object::op_Implicit(entry.confirmButton))
    {
        bool allFilled = true;
        for (uint64_t i = 0; i < Required(entry.slots)->length; ++i)
        {
            SpriteUI::SpriteText* slot = (*entry.slots)[i];
            if (slotCounts(slot) && !HoldsName(slot->get_Text()))
                allFilled = false;
        }
        entry.confirmButton->get_gameObject()->SetActive(allFilled);
    }
    if (NameEntryRules::HasFocus(entry.Field()))
    {
        NameEntryRules::SetActive(entry.fieldHint, false);
        NameEntryRules::SetActive(entry.focusIndicator, true);
    }
    else
        NameEntryRules::SetActive(entry.focusIndicator, false);
}
} // namespace Morrowcart::SlotNames
