#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct SpriteText;
struct UIButton;
struct UITextField;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

using NameList = ScriptingList<ScriptingString*>;

// The default member names of the slot name entry: the two weighted tables, the shuffle and the draw of a
// name not handed out yet.
namespace SlotNames
{
// The 44-entry table, or with tableB the 46-entry one, over the 36 default names.
ScriptingArrayOf<ScriptingString*>* DefaultNameTable(bool tableB);
// A shuffled copy of the table.
NameList* ShuffledCopy(ScriptingArrayOf<ScriptingString*>* table);
// The first name of the shuffled list that is not used, or the no-name text; with mark the result is used
// from then on.
ScriptingString* NextUnused(NameList* shuffled, NameList* used, bool mark);
// Moves the field's object so that its label stands 17.5 units below the slot.
void PlaceBelowSlot(SpriteUI::UITextField* field, SpriteUI::SpriteText* slot);
} // namespace SlotNames

// The party named in five slots (0 the leader) that one text field walks down in order, or that are filled
// at random from the default names, each name at most once.
struct SlotTextEntry : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<SpriteUI::SpriteText*>* slots;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* nextPanel;
    ScreenSwitcher* resetSwitcher;
    OxlenEngine::GameObject* resetPanel;
    OxlenEngine::GameObject* alwaysOnObject;
    // Not set: the screen names the leader.
    OxlenEngine::GameObject* leaderModePanel;
    SpriteUI::UIButton* auxButton;
    SpriteUI::UIButton* confirmButton;
    OxlenEngine::GameObject* fieldHint;
    bool fillSlotZeroOnStart;
    bool fillMembersOnStart;
    // The slot the next typed name goes into.
    int32_t currentSlot;
    OxlenEngine::GameObject* focusIndicator;
    bool slotHadText;
    NameList* usedNames;
    ScriptingArrayOf<ScriptingString*>* nameTable;
    NameList* shuffledNames;

    // Five slots, currentSlot 1, no used names, the 44-entry table.
    void Construct();
    void Start();
    void OnFieldFocused(SpriteUI::UITextField* field);
    void CloseKeyboard();
    void CommitLeaderName();
    void CommitTypedName();
    void AcceptText(ScriptingString* text);
    void ResetAll();
    void Confirm();
    void RandomSlot0() { FillSlotRandom(0); }
    void RandomSlot1() { FillSlotRandom(1); }
    void RandomSlot2() { FillSlotRandom(2); }
    void RandomSlot3() { FillSlotRandom(3); }
    void RandomSlot4() { FillSlotRandom(4); }
    void EditSlotAfterStore1() { EditSlotAfterStore(1); }
    void EditSlotAfterStore2() { EditSlotAfterStore(2); }
    void EditSlotAfterStore3() { EditSlotAfterStore(3); }
    void EditSlotAfterStore4() { EditSlotAfterStore(4); }
    void EditSlotAfterStore(int32_t slot);
    void MarkUsed(ScriptingString* name) { usedNames->Add(name); }
    void ResetUsed();
    void ClearShuffle() { shuffledNames = nullptr; }
    NameList* ShuffledNames();
    ScriptingString* NextUnusedName(bool mark);
    ScriptingString* FillSlotRandom(int32_t slot);
    void RandomizeSlots();
    void EditSlot(int32_t slot);
    void StoreTypedName();
    void Update();
    SpriteUI::UITextField* Field();
};

// The twin that edits one slot at a time in any order and starts the endless mode on confirmation.
struct SlotTextEntryB : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<SpriteUI::SpriteText*>* slots;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* nextPanel;
    OxlenEngine::GameObject* alwaysOnObject;
    OxlenEngine::GameObject* resetPanel;
    SpriteUI::UIButton* auxButton;
    SpriteUI::UIButton* confirmButton;
    OxlenEngine::GameObject* fieldHint;
    ScreenSwitcher* confirmSwitcher;
    OxlenEngine::GameObject* confirmPanel;
    SpriteUI::SpriteText* leaderLabel;
    OxlenEngine::GameObject* secondSlotObject;
    bool fillSlotZeroOnStart;
    bool fillMembersOnStart;
    // The slot being edited; -1 for none.
    int32_t editIndex;
    OxlenEngine::GameObject* focusIndicator;
    SpriteUI::SpriteControlBase* closeSelection;
    NameList* usedNames;
    ScriptingArrayOf<ScriptingString*>* nameTable;
    NameList* shuffledNames;

    // Five slots, editIndex -1, no used names, the 46-entry table.
    void Construct();
    void Start();
    void CloseKeyboard();
    void CommitLeaderName();
    void CommitTypedName();
    void ResetAll();
    void Confirm();
    void RandomSlot0() { FillSlotRandom(0); }
    void RandomSlot1() { FillSlotRandom(1); }
    void RandomSlot2() { FillSlotRandom(2); }
    void RandomSlot3() { FillSlotRandom(3); }
    void RandomSlot4() { FillSlotRandom(4); }
    void EditSlot1() { EditSlot(1); }
    void EditSlot2() { EditSlot(2); }
    void EditSlot3() { EditSlot(3); }
    void EditSlot4() { EditSlot(4); }
    void EditSlot(int32_t slot);
    void MarkUsed(ScriptingString* name) { usedNames->Add(name); }
    void ResetUsed();
    void ClearShuffle() { shuffledNames = nullptr; }
    NameList* ShuffledNames();
    ScriptingString* NextUnusedName(bool mark);
    ScriptingString* FillSlotRandom(int32_t slot);
    void RandomizeSlots();
    void StoreTypedName();
    void Update();
    SpriteUI::UITextField* Field();
};

void RegisterSlotTextEntries(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
