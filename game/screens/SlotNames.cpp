/*
 * Builds the weighted table of default names, shuffles copies of it, draws names from them and
 * puts the text field under a slot. The table goes into ShuffledCopy, and the list from there into
 * NextUnused together with the names already used. Repeats in the table only raise a name's chance
 * of standing early in the shuffled list, since the draw takes the first unused text.
 */
#include "game/screens/ListShuffle.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/SlotTextEntry.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/text/SpriteText.h"

#include <vector>

namespace Morrowcart::SlotNames
{
namespace
{
// How often each of the first four default names stands in the table (the rest once each).
constexpr int kDefaultNameRepeatsA[] = {5, 4, 1, 2};
// The 0 leaves the third default name out of this table altogether.
constexpr int kDefaultNameRepeatsB[] = {5, 4, 0, 5};
constexpr float kFieldLabelBelowSlot = 17.5f;
} // namespace

ScriptingArrayOf<ScriptingString*>* DefaultNameTable(bool tableB)
{
    std::vector<std::string_view> names;
    for (size_t i = 0; i < std::size(NameEntryTexts::kDefaultNames); ++i)
    {
        // With 36 default names this gives 5 + 4 + 1 + 2 + 32 = 44 entries, or 5 + 4 + 0 + 5 + 32
        // = 46 with tableB.
        const int repeats = i < 4 ? (tableB ? kDefaultNameRepeatsB : kDefaultNameRepeatsA)[i] : 1;
        for (int r = 0; r < repeats; ++r)
            names.push_back(NameEntryTexts::kDefaultNames[i]);
    }
    auto* table = NewArray<ScriptingString*>(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        (*table)[i] = NewString(names[i]);
    return table;
}

NameList* ShuffledCopy(ScriptingArrayOf<ScriptingString*>* table)
{
    auto* list = script_runtime::New<NameList>();
    for (uint64_t i = 0; i < Required(table)->length; ++i)
        list->Add((*table)[i]);
    return ListShuffle(list);
}

ScriptingString* NextUnused(NameList* shuffled, NameList* used, bool mark)
{
    ScriptingString* result = nullptr;
    for (int32_t i = 0; i < Required(shuffled)->GetCount() && result == nullptr; ++i)
    {
        // Names are compared by text, not by pointer: each repeat in the table is a string object
        // of its own, so using one has to rule out the others.
        const std::string name = Utf8((*shuffled)[i]);
        bool isUsed = false;
        for (int32_t u = 0; u < Required(used)->GetCount() && !isUsed; ++u)
            isUsed = Utf8((*used)[u]) == name;
        if (!isUsed)
            result = (*shuffled)[i];
    }
    if (result == nullptr)
        result = NewString(NameEntryTexts::kNoNameLeft);
    if (mark)
        used->Add(result);
    return result;
}

void PlaceBelowSlot(SpriteUI::UITextField* field, SpriteUI::SpriteText* slot)
{
    OxlenEngine::Transform* moved = Required(field)->get_transform();
    const OxlenEngine::Vector3 fieldAt = moved->get_position();
    const OxlenEngine::Vector3 labelAt = OxlenEngine::Object::op_Implicit(field->textChild)
                                             ? field->textChild->get_transform()->get_position()
                                             : fieldAt;
    const OxlenEngine::Vector3 slotAt = Required(slot)->get_transform()->get_position();
    // The field keeps its offset to its label. With the field at y 10, its label at 12 and the
    // slot at 50, the field goes to 30.5, which brings the label to 32.5, 17.5 below the slot.
    moved->set_position({slotAt.x + fieldAt.x - labelAt.x,
                         slotAt.y + fieldAt.y - labelAt.y - kFieldLabelBelowSlot, slotAt.z});
}
} // namespace Morrowcart::SlotNames
