/*
 * Describes the two slot entry types to the script runtime, giving their fields, constructors and
 * methods the names they are known by there. The types have no common base of their own, so each
 * gets a full list, and a member added to both has to be registered twice. Some of these names are
 * also built or written out as strings in the entry code, which ties the two places together.
 */
#include "game/screens/SlotTextEntry.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryTexts.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
// The number is the slot plus one, so slot 1 gives 2. SlotTextEntry::Start puts the same three
// pieces together for a button's invokeMethod, so a change to the pattern has to be made in both
// places.
std::string SlotHandlerName(int number)
{
    return std::string(NameEntryTexts::kSlotHandlerPrefix) + std::to_string(number) +
           std::string(NameEntryTexts::kSlotHandlerSuffix);
}
} // namespace

// The helper Field() is not registered for either type, so it can be reached from C++ only.
void RegisterSlotTextEntries(script_runtime::ImageBuilder& image)
{
    auto entry = image.Class<SlotTextEntry, OxlenEngine::MonoBehaviour>("", "SlotTextEntry");
    entry.Field<&SlotTextEntry::slots>("slots");
    entry.Field<&SlotTextEntry::switcher>("switcher");
    entry.Field<&SlotTextEntry::nextPanel>("nextPanel");
    entry.Field<&SlotTextEntry::resetSwitcher>("resetSwitcher");
    entry.Field<&SlotTextEntry::resetPanel>("resetPanel");
    entry.Field<&SlotTextEntry::alwaysOnObject>("alwaysOnObject");
    // Whether this is set decides the mode: with it AcceptText stores a member's name, without it
    // AcceptText commits the leader's name and Start adds the focus delegate.
    entry.Field<&SlotTextEntry::leaderModePanel>("leaderModePanel");
    entry.Field<&SlotTextEntry::auxButton>("auxButton");
    entry.Field<&SlotTextEntry::confirmButton>("confirmButton");
    entry.Field<&SlotTextEntry::fieldHint>("fieldHint");
    entry.Field<&SlotTextEntry::fillSlotZeroOnStart>("fillSlotZeroOnStart");
    entry.Field<&SlotTextEntry::fillMembersOnStart>("fillMembersOnStart");
    // Runs from 1 to 5 as names are stored; 5 means that the last slot, 4, has been stored and no
    // slot is waiting.
    entry.Field<&SlotTextEntry::currentSlot>("currentSlot");
    entry.Field<&SlotTextEntry::focusIndicator>("focusIndicator");
    // Tells StoreTypedName whether the slot was being corrected, in which case the field hides, or
    // filled for the first time, in which case the next slot opens.
    entry.Field<&SlotTextEntry::slotHadText>("slotHadText");
    entry.Field<&SlotTextEntry::usedNames>("usedNames");
    // Drawing works on a shuffled copy, so this table keeps its order and can be shuffled again.
    entry.Field<&SlotTextEntry::nameTable>("nameTable");
    entry.Field<&SlotTextEntry::shuffledNames>("shuffledNames");
    // Construct makes the slot array, the used list and the name table. The struct gives its
    // fields no initial values, and later calls such as MarkUsed use the list without a check.
    entry.Constructor<&SlotTextEntry::Construct>();
    entry.Method<&SlotTextEntry::Start>("Start");
    entry.Method<&SlotTextEntry::Update>("Update");
    // Start passes this name to the focus delegate, so both strings have to stay equal.
    entry.Method<&SlotTextEntry::OnFieldFocused>("OnFieldFocused");
    entry.Method<&SlotTextEntry::CloseKeyboard>("CloseKeyboard");
    entry.Method<&SlotTextEntry::CommitLeaderName>("CommitLeaderName");
    entry.Method<&SlotTextEntry::CommitTypedName>("CommitTypedName");
    entry.Method<&SlotTextEntry::AcceptText>("AcceptText");
    entry.Method<&SlotTextEntry::ResetAll>("ResetAll");
    entry.Method<&SlotTextEntry::Confirm>("Confirm");
    // The RandomSlot methods take no argument and drop the name that FillSlotRandom returns, one
    // method for each of the slots 0 to 4.
    entry.Method<&SlotTextEntry::RandomSlot0>("RandomSlot0");
    entry.Method<&SlotTextEntry::RandomSlot1>("RandomSlot1");
    entry.Method<&SlotTextEntry::RandomSlot2>("RandomSlot2");
    entry.Method<&SlotTextEntry::RandomSlot3>("RandomSlot3");
    entry.Method<&SlotTextEntry::RandomSlot4>("RandomSlot4");
    entry.Method<&SlotTextEntry::EditSlotAfterStore1>("EditSlotAfterStore1");
    entry.Method<&SlotTextEntry::EditSlotAfterStore2>("EditSlotAfterStore2");
    entry.Method<&SlotTextEntry::EditSlotAfterStore3>("EditSlotAfterStore3");
    entry.Method<&SlotTextEntry::EditSlotAfterStore4>("EditSlotAfterStore4");
    entry.Method<&SlotTextEntry::EditSlotAfterStore>("EditSlotAfterStore");
    // Adds the name without looking for a duplicate. A second copy changes no draw, since the
    // search stops at the first equal text.
    entry.Method<&SlotTextEntry::MarkUsed>("MarkUsed");
    entry.Method<&SlotTextEntry::ResetUsed>("ResetUsed");
    // Drops the shuffle only: the next draw gets a new order but still skips the used names.
    // ResetUsed forgets both.
    entry.Method<&SlotTextEntry::ClearShuffle>("ClearShuffle");
    entry.Method<&SlotTextEntry::ShuffledNames>("ShuffledNames");
    // Called with false it only looks ahead, and the same name comes back until it is marked or
    // the lists change.
    entry.Method<&SlotTextEntry::NextUnusedName>("NextUnusedName");
    entry.Method<&SlotTextEntry::FillSlotRandom>("FillSlotRandom");
    entry.Method<&SlotTextEntry::RandomizeSlots>("RandomizeSlots");
    entry.Method<&SlotTextEntry::EditSlot>("EditSlot");
    entry.Method<&SlotTextEntry::StoreTypedName>("StoreTypedName");
    // The slot buttons' handler names: slot k (1 to 4) is the number k + 1 between the prefix and the suffix.
    entry.Method<&SlotTextEntry::EditSlotAfterStore1>(SlotHandlerName(2).c_str());
    // Slot 2 is number 3 here. The method stays registered under its plain name as well, so it can
    // be called by either one.
    entry.Method<&SlotTextEntry::EditSlotAfterStore2>(SlotHandlerName(3).c_str());
    entry.Method<&SlotTextEntry::EditSlotAfterStore3>(SlotHandlerName(4).c_str());
    entry.Method<&SlotTextEntry::EditSlotAfterStore4>(SlotHandlerName(5).c_str());
    // The draw and the per-frame update are templates over both types, so the members they use,
    // such as slots, usedNames and confirmButton, need the same names in both structs.
    auto twin = image.Class<SlotTextEntryB, OxlenEngine::MonoBehaviour>("", "SlotTextEntryB");
    twin.Field<&SlotTextEntryB::slots>("slots");
    twin.Field<&SlotTextEntryB::switcher>("switcher");
    twin.Field<&SlotTextEntryB::nextPanel>("nextPanel");
    twin.Field<&SlotTextEntryB::alwaysOnObject>("alwaysOnObject");
    twin.Field<&SlotTextEntryB::resetPanel>("resetPanel");
    twin.Field<&SlotTextEntryB::auxButton>("auxButton");
    twin.Field<&SlotTextEntryB::confirmButton>("confirmButton");
    twin.Field<&SlotTextEntryB::fieldHint>("fieldHint");
    twin.Field<&SlotTextEntryB::confirmSwitcher>("confirmSwitcher");
    twin.Field<&SlotTextEntryB::confirmPanel>("confirmPanel");
    twin.Field<&SlotTextEntryB::leaderLabel>("leaderLabel");
    twin.Field<&SlotTextEntryB::secondSlotObject>("secondSlotObject");
    twin.Field<&SlotTextEntryB::fillSlotZeroOnStart>("fillSlotZeroOnStart");
    twin.Field<&SlotTextEntryB::fillMembersOnStart>("fillMembersOnStart");
    twin.Field<&SlotTextEntryB::editIndex>("editIndex");
    twin.Field<&SlotTextEntryB::focusIndicator>("focusIndicator");
    twin.Field<&SlotTextEntryB::closeSelection>("closeSelection");
    twin.Field<&SlotTextEntryB::usedNames>("usedNames");
    twin.Field<&SlotTextEntryB::nameTable>("nameTable");
    twin.Field<&SlotTextEntryB::shuffledNames>("shuffledNames");
    twin.Constructor<&SlotTextEntryB::Construct>();
    twin.Method<&SlotTextEntryB::Start>("Start");
    twin.Method<&SlotTextEntryB::Update>("Update");
    twin.Method<&SlotTextEntryB::CloseKeyboard>("CloseKeyboard");
    twin.Method<&SlotTextEntryB::CommitLeaderName>("CommitLeaderName");
    twin.Method<&SlotTextEntryB::CommitTypedName>("CommitTypedName");
    twin.Method<&SlotTextEntryB::ResetAll>("ResetAll");
    twin.Method<&SlotTextEntryB::Confirm>("Confirm");
    twin.Method<&SlotTextEntryB::RandomSlot0>("RandomSlot0");
    twin.Method<&SlotTextEntryB::RandomSlot1>("RandomSlot1");
    twin.Method<&SlotTextEntryB::RandomSlot2>("RandomSlot2");
    twin.Method<&SlotTextEntryB::RandomSlot3>("RandomSlot3");
    twin.Method<&SlotTextEntryB::RandomSlot4>("RandomSlot4");
    // Unlike the other type's slot methods, these go straight to EditSlot without a storing step
    // in between, and slot 0 has none.
    twin.Method<&SlotTextEntryB::EditSlot1>("EditSlot1");
    twin.Method<&SlotTextEntryB::EditSlot2>("EditSlot2");
    twin.Method<&SlotTextEntryB::EditSlot3>("EditSlot3");
    twin.Method<&SlotTextEntryB::EditSlot4>("EditSlot4");
    twin.Method<&SlotTextEntryB::EditSlot>("EditSlot");
    twin.Method<&SlotTextEntryB::MarkUsed>("MarkUsed");
    twin.Method<&SlotTextEntryB::ResetUsed>("ResetUsed");
    twin.Method<&SlotTextEntryB::ClearShuffle>("ClearShuffle");
    twin.Method<&SlotTextEntryB::ShuffledNames>("ShuffledNames");
    twin.Method<&SlotTextEntryB::NextUnusedName>("NextUnusedName");
    twin.Method<&SlotTextEntryB::FillSlotRandom>("FillSlotRandom");
    twin.Method<&SlotTextEntryB::RandomizeSlots>("RandomizeSlots");
    twin.Method<&SlotTextEntryB::StoreTypedName>("StoreTypedName");
}
} // namespace Morrowcart
