/*
 * Moves one text field through the party's slots: EditSlot loads a slot into the field,
 * StoreTypedName writes the field back and goes on to the next slot, and Confirm copies the
 * finished slots to the game state. AcceptText is the way in for a finished text and picks the
 * leader or the member path by leaderModePanel. currentSlot and slotHadText carry the state
 * between these calls. Random names come from the shared draw, which works on this entry's own
 * lists.
 */
#include "game/screens/SlotTextEntry.h"

#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryRules.h"
#include "game/screens/SlotEntryControls.h"
#include "game/screens/SlotNameDraw.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIBTButton.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
constexpr float kSlotRowHeight = 31.75f;
constexpr float kFirstRowY = -94.5f;

bool EmptyText(ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}
} // namespace

void SlotTextEntry::Construct()
{
    slots = NewArray<SpriteUI::SpriteText*>(5);
    currentSlot = 1;
    usedNames = script_runtime::New<NameList>();
    nameTable = SlotNames::DefaultNameTable(false);
}

SpriteUI::UITextField* SlotTextEntry::Field()
{
    return Required(GetComponent<SpriteUI::UITextField>());
}

void SlotTextEntry::Start()
{
    for (SpriteUI::UIButton* button : {auxButton, confirmButton})
        if (OxlenEngine::Object::op_Implicit(button))
            button->invokeTarget = this;
    // The leader's slot is drawn first and its name marked used, so the member draw that follows
    // cannot pick the same one.
    if (fillSlotZeroOnStart)
        FillSlotRandom(0);
    if (fillMembersOnStart)
        RandomizeSlots();
    if (!OxlenEngine::Object::op_Implicit(leaderModePanel))
        Field()->AddFocusDelegate(
            SpriteUI::NewDelegateTo<SpriteUI::UITextField::FocusDelegate, SlotTextEntry>(this,
                                                                                         "OnFieldFocused"));
    // Starts at 1 because the leader's slot gets no edit button; slots or buttons that are not set
    // are passed over.
    for (uint64_t k = 1; k < Required(slots)->length; ++k)
    {
        SpriteUI::SpriteText* slot = (*slots)[k];
        if (!OxlenEngine::Object::op_Implicit(slot))
            continue;
        auto* button = slot->GetComponentInChildren<SpriteUI::UIBTButton>();
        if (!OxlenEngine::Object::op_Implicit(button))
            continue;
        button->invokeTarget = this;
        // The button of slot 1 calls handler number 2, which is registered for
        // EditSlotAfterStore1.
        button->invokeMethod =
            NewString(std::string(NameEntryTexts::kSlotHandlerPrefix) + std::to_string(k + 1) +
                      std::string(NameEntryTexts::kSlotHandlerSuffix));
    }
}

void SlotTextEntry::OnFieldFocused(SpriteUI::UITextField*)
{
    LogLine(NameEntryTexts::kFocusLog);
    PlatformServices::UsesPlatformTextInput();
}

void SlotTextEntry::CloseKeyboard()
{
    NameEntryRules::ClearFocus();
    NameEntryRules::SelectNone();
}

void SlotTextEntry::CommitLeaderName()
{
    SpriteUI::UITextField* field = Field();
    if (!NameEntryRules::IsValidName(field->get_Text()))
        return;
    ScriptingString* name = NameEntryRules::CommitLeader(field->get_Text());
    // The suffix is for display only; Confirm takes it off again before the name is stored.
    Required((*Required(slots))[0])
        ->set_Text(NewString(Utf8(name) + std::string(NameEntryTexts::kLeaderSlotSuffix)));
    get_gameObject()->SetActive(false);
    field->set_Text(NewString(""));
    Required(switcher)->ShowPanel(nextPanel);
    NameEntryRules::ClearFocus();
}

void SlotTextEntry::CommitTypedName()
{
    if (NameEntryRules::IsValidName(Field()->get_Text()))
        StoreTypedName();
}

void SlotTextEntry::AcceptText(ScriptingString* text)
{
    SpriteUI::UITextField* field = Field();
    // The text has to be in the field first, since both commit methods read it from there.
    field->set_Text(text);
    if (PlatformServices::UsesPlatformTextInput())
        field->Hide(true);
    if (OxlenEngine::Object::op_Implicit(leaderModePanel))
        CommitTypedName();
    else
        CommitLeaderName();
}

// Empties the slots and the party and goes back to slot 1. The used names and the shuffle are left
// as they are, so later draws go on from them.
void SlotTextEntry::ResetAll()
{
    SpriteUI::UITextField* field = Field();
    for (uint64_t i = 0; i < Required(slots)->length; ++i)
        Required((*slots)[i])->set_Text(NewString(""));
    field->set_Text(NewString(""));
    NameEntryRules::EmptyParty();
    get_gameObject()->SetActive(false);
    currentSlot = 1;
    field->Hide(false);
    OxlenEngine::Transform* transform = get_transform();
    OxlenEngine::Vector3 position = transform->get_localPosition();
    // Only the height is set back; x and z keep their values.
    position.y = kFirstRowY;
    transform->set_localPosition(position);
    NameEntryRules::ClearFocus();
    Required(resetSwitcher)->ShowPanel(resetPanel);
    Required(switcher)->ShowPanel(leaderModePanel);
}

void SlotTextEntry::Confirm()
{
    for (uint64_t i = 0; i < Required(slots)->length; ++i)
    {
        std::string text = Utf8(Required((*slots)[i])->get_Text());
        const size_t suffixAt = text.rfind(NameEntryTexts::kLeaderSlotSuffix);
        // Only a match on the last byte is cut: in a text of 5 bytes that is position 4. The test
        // for empty text is needed because size() - 1 would wrap to the value rfind returns for no
        // match, and pop_back would run on an empty string.
        if (i == 0 && !text.empty() && suffixAt == text.size() - 1)
            text.pop_back();
        GameStateStore::SetMemberName(NewString(text), static_cast<int32_t>(i));
    }
    Required(switcher)->ShowPanel(nextPanel);
}

void SlotTextEntry::EditSlotAfterStore(int32_t slot)
{
    // After slot 4 has been stored currentSlot is 5, past the end of the array, and there is
    // nothing left to store.
    if (currentSlot <= 4)
        StoreTypedName();
    EditSlot(slot);
}

void SlotTextEntry::ResetUsed()
{
    SlotNames::ResetUsed(*this);
}

NameList* SlotTextEntry::ShuffledNames()
{
    return SlotNames::ShuffledNames(*this);
}

ScriptingString* SlotTextEntry::NextUnusedName(bool mark)
{
    return SlotNames::NextUnused(ShuffledNames(), usedNames, mark);
}

ScriptingString* SlotTextEntry::FillSlotRandom(int32_t slot)
{
    return SlotNames::FillSlotRandom(*this, slot);
}

void SlotTextEntry::RandomizeSlots()
{
    SlotNames::RandomizeSlots(*this);
}

void SlotTextEntry::EditSlot(int32_t slot)
{
    NameEntryRules::SelectNone();
    SpriteUI::UITextField* field = Field();
    // Read before Hide(false) changes it; it decides below whether the slot's own text is cleared.
    const bool wasHidden = field->get_IsHidden();
    field->Hide(false);
    if (PlatformServices::UsesPlatformTextInput())
        NameEntryRules::ClearFocus();
    else
        NameEntryRules::Focus(field);
    SpriteUI::SpriteText* text = Required((*Required(slots))[static_cast<uint64_t>(slot)]);
    // Has to be noted before the slot is cleared, or a filled slot would count as empty.
    slotHadText = !EmptyText(text->get_Text());
    field->set_Text(text->get_Text());
    // While the field was already showing, the text moves into it and the slot goes blank; a field
    // that was hidden leaves the slot's text standing.
    if (!wasHidden)
        text->set_Text(NewString(""));
    SlotNames::PlaceBelowSlot(field, text);
    currentSlot = slot;
}

void SlotTextEntry::StoreTypedName()
{
    SpriteUI::UITextField* field = Field();
    Required((*Required(slots))[static_cast<uint64_t>(currentSlot)])->set_Text(field->get_Text());
    field->set_Text(NewString(""));
    // With currentSlot 2, slot 2 has just been written and currentSlot becomes 3. After slot 4 it
    // becomes 5 and the field hides.
    const int32_t stored = currentSlot++;
    if (stored == 4)
    {
        field->Hide(true);
        return;
    }
    if (PlatformServices::UsesPlatformTextInput())
    {
        slotHadText = false;
        return;
    }
    // This step down lasts only when the field then hides; otherwise EditSlot places the field
    // anew from the next slot's position.
    get_transform()->Translate({0.0f, -kSlotRowHeight, 0.0f}, OxlenEngine::Space::Self);
    if (slotHadText)
        field->Hide(true);
    else
        EditSlot(currentSlot);
    // Comes after EditSlot, which may have set the flag from the next slot's text. After an
    // automatic step the flag is thus false, and the walk continues through slots that already
    // hold names.
    slotHadText = false;
}

// The slots are looked at only while a confirm button is set, so without one a missing slot raises
// nothing here.
void SlotTextEntry::Update()
{
    // Every slot counts; a missing one raises the null-reference error.
    SlotNames::UpdateEntryControls(*this,
                                   [](SpriteUI::SpriteText* slot) { return Required(slot) != nullptr; });
}
} // namespace Morrowcart
