/*
 * Collects the party's names in an array of text slots and hands them to the game state. One text
 * field on the same object serves all typed input: EditSlot ties it to a slot through editIndex,
 * and StoreTypedName copies the text into that slot and unties it. The random fills leave their
 * work to SlotNames, which gets this object with its name table and used names. Confirm finally
 * stores each set slot's text under the slot's own index.
 */
#include "game/flow/ScreenSwitcher.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/NameEntryRules.h"
#include "game/screens/SlotEntryControls.h"
#include "game/screens/SlotNameDraw.h"
#include "game/screens/SlotTextEntry.h"
#include "game/state/GameStateStore.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
// Three rows of the slots up.
constexpr float kResetRaise = 95.25f;

// Tests the reference, not the text: a slot whose text is empty still counts as set.
bool SlotSet(SpriteUI::SpriteText* slot)
{
    return OxlenEngine::Object::op_Implicit(slot);
}
} // namespace

void SlotTextEntryB::Construct()
{
    slots = NewArray<SpriteUI::SpriteText*>(5);
    // No slot is being edited. Zero would not do as the mark, since it is the index of the first
    // slot.
    editIndex = -1;
    usedNames = script_runtime::New<NameList>();
    nameTable = SlotNames::DefaultNameTable(true);
}

SpriteUI::UITextField* SlotTextEntryB::Field()
{
    return Required(GetComponent<SpriteUI::UITextField>());
}

void SlotTextEntryB::Start()
{
    // Both buttons call back into this object; one that is not set is passed over.
    for (SpriteUI::UIButton* button : {auxButton, confirmButton})
        if (OxlenEngine::Object::op_Implicit(button))
            button->invokeTarget = this;
    if (fillSlotZeroOnStart)
        FillSlotRandom(0);
    if (fillMembersOnStart)
        RandomizeSlots();
}

void SlotTextEntryB::CloseKeyboard()
{
    NameEntryRules::ClearFocus();
    // The length is tested before slot 1 is read, so an array with fewer than two slots just hides
    // the object.
    NameEntryRules::SetActive(secondSlotObject, Required(slots)->length > 1 && SlotSet((*slots)[1]));
    if (OxlenEngine::Object::op_Implicit(closeSelection))
        Required(MenuNavigator::get_Instance())->Select(closeSelection);
}

// Takes the field's text as the leader's name. An invalid name returns before anything changes, so
// the panel stays open with the text still in the field.
void SlotTextEntryB::CommitLeaderName()
{
    SpriteUI::UITextField* field = Field();
    if (!NameEntryRules::IsValidName(field->get_Text()))
        return;
    // Read before the field is emptied below; the name returned here is what the leader label
    // shows at the end.
    ScriptingString* name = NameEntryRules::CommitLeader(field->get_Text());
    get_gameObject()->SetActive(false);
    field->set_Text(NewString(""));
    Required(switcher)->ShowPanel(nextPanel);
    NameEntryRules::ClearFocus();
    Required(leaderLabel)->set_Text(NewString(std::string(NameEntryTexts::kLeaderLabelPrefix) + Utf8(name)));
}

// The checked way to store: an invalid name leaves the field and editIndex as they are, so the
// player can go on typing.
void SlotTextEntryB::CommitTypedName()
{
    if (NameEntryRules::IsValidName(Field()->get_Text()))
        StoreTypedName();
}

void SlotTextEntryB::ResetAll()
{
    for (uint64_t i = 0; i < Required(slots)->length; ++i)
        if (SlotSet((*slots)[i]))
            (*slots)[i]->set_Text(NewString(""));
    Field()->set_Text(NewString(""));
    NameEntryRules::EmptyParty();
    for (uint64_t i = 1; i < slots->length && i <= 4; ++i)
        Required((*slots)[i])->set_Text(NewString(""));
    OxlenEngine::Transform* transform = get_transform();
    OxlenEngine::Vector3 position = transform->get_localPosition();
    // Added to the current local y, so 10 becomes 105.25; x and z keep their values.
    position.y += kResetRaise;
    transform->set_localPosition(position);
    NameEntryRules::ClearFocus();
    Required(leaderLabel)->set_Text(NewString(NameEntryTexts::kLeaderLabelDefault));
    Required(switcher)->ShowPanel(resetPanel);
}

void SlotTextEntryB::Confirm()
{
    // The slot index is also the member index, so slot 3 names member 3. A slot that is not set is
    // skipped without moving the later ones down.
    for (uint64_t i = 0; i < Required(slots)->length; ++i)
        if (SlotSet((*slots)[i]))
            GameStateStore::SetMemberName((*slots)[i]->get_Text(), static_cast<int32_t>(i));
    if (GameStateStore::RunMode)
        NameEntryRules::StartEndlessRun();
    Required(confirmSwitcher)->ShowPanel(confirmPanel);
}

// Blanks the slot as soon as editing begins, so its former name is gone even if nothing is typed
// afterwards. The index is recorded last, once the field and the slot have both been found.
void SlotTextEntryB::EditSlot(int32_t slot)
{
    NameEntryRules::SelectNone();
    SpriteUI::UITextField* field = Field();
    NameEntryRules::Focus(field);
    SpriteUI::SpriteText* text = Required((*Required(slots))[static_cast<uint64_t>(slot)]);
    field->set_Text(NewString(""));
    text->set_Text(NewString(""));
    SlotNames::PlaceBelowSlot(field, text);
    editIndex = slot;
}

void SlotTextEntryB::ResetUsed()
{
    SlotNames::ResetUsed(*this);
}

NameList* SlotTextEntryB::ShuffledNames()
{
    return SlotNames::ShuffledNames(*this);
}

ScriptingString* SlotTextEntryB::NextUnusedName(bool mark)
{
    return SlotNames::NextUnused(ShuffledNames(), usedNames, mark);
}

ScriptingString* SlotTextEntryB::FillSlotRandom(int32_t slot)
{
    return SlotNames::FillSlotRandom(*this, slot);
}

void SlotTextEntryB::RandomizeSlots()
{
    SlotNames::RandomizeSlots(*this);
}

// Stores without checking the name; CommitTypedName does that first. After EditSlot(2) and the
// text "Ann", slot 2 reads "Ann", the field is empty and editIndex is -1, so a second call does
// nothing.
void SlotTextEntryB::StoreTypedName()
{
    if (editIndex == -1)
        return;
    SpriteUI::UITextField* field = Field();
    Required((*Required(slots))[static_cast<uint64_t>(editIndex)])->set_Text(field->get_Text());
    field->set_Text(NewString(""));
    editIndex = -1;
}

void SlotTextEntryB::Update()
{
    SlotNames::UpdateEntryControls(*this, &SlotSet);
}
} // namespace Morrowcart
