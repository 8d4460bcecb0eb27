/*
 * Holds the stateless helpers behind the name entry screens; what they change lives in the kit's
 * UI manager, the menu navigator and GameStateStore. A screen reads a name through a label helper
 * and TextOf, then tests it with IsValidName. Commits go through NextEmptyField, and
 * StepPendingFocus later moves the focus. StartEndlessRun comes last, once the member slots are
 * filled.
 */
#include "game/screens/NameEntryRules.h"

#include "game/field/NamedToggleList.h"
#include "game/input/InputHub.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/NameEntryTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart::NameEntryRules
{
namespace
{
std::string ReplacedAll(std::string text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. It is a single pass: removing "ab" from "aabb" leaves "ab". The
    // searched text must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

SpriteUI::UIManager* Manager()
{
    // Without a manager this raises the null-reference error, and so do the focus and keyboard
    // helpers built on it.
    return Required(SpriteUI::UIManager::get_Instance());
}

// A scene without a toggle list has every perk off, as the store's other readers of the list take it.
bool PerkOn(NamedToggleList* toggles, std::string_view name)
{
    if (toggles == nullptr)
        return false;
    // A perk the list does not hold counts as off, too.
    NamedToggleEntry* entry = toggles->Find(name);
    return entry != nullptr && entry->on;
}
} // namespace

bool IsValidName(ScriptingString* text)
{
    // TextOf gives null for a field without a label, so such a field counts as having no valid
    // name.
    if (text == nullptr)
        return false;
    return !ReplacedAll(Utf8(text), NameEntryTexts::kIgnoredName, "").empty();
}

std::string CleanedText(ScriptingString* text)
{
    return ReplacedAll(Utf8(text), NameEntryTexts::kSaveSeparator, NameEntryTexts::kSeparatorReplacement);
}

void EmptyParty()
{
    if (GameStateStore::Members == nullptr)
        GameStateStore::Members = NewArray<MemberRecord*>(5);
    // The array itself is kept and only its slots are cleared, so code that already holds it sees
    // the empty party.
    for (uint64_t i = 0; i < GameStateStore::Members->length; ++i)
        (*GameStateStore::Members)[i] = nullptr;
}

ScriptingString* CommitLeader(ScriptingString* text)
{
    // The slots are emptied before the name is added; the other way round the new leader would be
    // wiped as well.
    EmptyParty();
    ScriptingString* name = NewString(CleanedText(text));
    GameStateStore::AddMemberName(name);
    return name;
}

void ClearFocus()
{
    Manager()->set_FocusObject(nullptr);
}

void Focus(SpriteUI::UITextField* field)
{
    Manager()->set_FocusObject(Required(field)->AsUIObject());
}

bool HasFocus(SpriteUI::UITextField* field)
{
    SpriteUI::IUIObject* focus = Manager()->get_FocusObject();
    // Both null tests are needed: a missing field is never taken as focused, even while nothing
    // has the focus.
    return focus != nullptr && field != nullptr && focus == field->AsUIObject();
}

bool FocusIsTextField()
{
    SpriteUI::IUIObject* focus = Manager()->get_FocusObject();
    return focus != nullptr && OxlenEngine::AsInstanceOf<SpriteUI::UITextField>(focus) != nullptr;
}

bool KeyboardActive()
{
    OxlenEngine::TouchScreenKeyboard* keyboard = Manager()->keyboard;
    return keyboard != nullptr && keyboard->get_active();
}

void SelectNone()
{
    if (MenuNavigator* navigator = MenuNavigator::get_Instance(); OxlenEngine::Object::op_Implicit(navigator))
        navigator->Select(nullptr);
}

SpriteUI::SpriteText* ChildLabel(OxlenEngine::Component* field)
{
    OxlenEngine::Transform* child =
        Required(field)->get_transform()->Find(NewString(NameEntryTexts::kFieldLabelChild));
    if (!OxlenEngine::Object::op_Implicit(child))
        return nullptr;
    return child->GetComponent<SpriteUI::SpriteText>();
}

SpriteUI::SpriteText* FirstLabel(OxlenEngine::Component* field)
{
    return Required(field)->GetComponentInChildren<SpriteUI::SpriteText>();
}

ScriptingString* TextOf(SpriteUI::SpriteText* label)
{
    return OxlenEngine::Object::op_Implicit(label) ? label->get_Text() : nullptr;
}

void SetActive(OxlenEngine::GameObject* gameObject, bool active)
{
    Required(gameObject)->SetActive(active);
}

void SetActive(OxlenEngine::Component* component, bool active)
{
    // This switches the component's whole object, not the component alone.
    Required(component)->get_gameObject()->SetActive(active);
}

int32_t NextEmptyField(ScriptingArrayOf<SpriteUI::UITextField*>* fields, SpriteUI::UITextField* field)
{
    const uint64_t count = Required(fields)->length;
    // Writing i + 1 < count keeps the unsigned arithmetic from wrapping on an empty array and
    // leaves out the last field, which has no successor. With four fields and field 1 committed,
    // an empty field 2 gives 2; a filled field 2 gives -1 even if field 3 is empty.
    for (uint64_t i = 0; i + 1 < count; ++i)
    {
        if ((*fields)[i] != field)
            continue;
        ScriptingString* next = Required((*fields)[i + 1])->get_Text();
        return next == nullptr || next->length == 0 ? static_cast<int32_t>(i + 1) : -1;
    }
    return -1;
}

bool StepPendingFocus(bool& pending, int32_t index, ScriptingArrayOf<SpriteUI::UITextField*>* fields)
{
    if (!pending)
        return false;
    if (KeyboardActive())
    {
        pending = false;
        return true;
    }
    // The flag stays set, so the focus is requested again on each call until the keyboard is
    // active. An index of -1 would become a huge one in the cast, so pending may only be raised
    // together with a real index.
    Focus((*Required(fields))[static_cast<uint64_t>(index)]);
    return false;
}

void AnswerDialog(ScriptingString* text, SpriteUI::UITextField* field)
{
    // The text must be in place before the commit, because the commit handlers look at the fields'
    // texts.
    Required(field)->set_Text(text);
    field->Commit();
    const int32_t device = Required(InputHub::get_Instance())->get_ActiveDevice();
    if (device == 2 || device == 3)
        ClearFocus();
}

void StartEndlessRun()
{
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    // The perks need a filled party: an empty slot raises the null-reference error here, and
    // likewise in slots 1 to 4 for the leader-only perk, which spares slot 0.
    if (PerkOn(toggles, NameEntryTexts::kPerkMarkAll))
        for (uint64_t i = 0; i < Required(GameStateStore::Members)->length; ++i)
            Required((*GameStateStore::Members)[i])->RoleFlag = true;
    if (PerkOn(toggles, NameEntryTexts::kPerkStoreFlag))
        GameStateStore::ExtraConsumption = true;
    if (PerkOn(toggles, NameEntryTexts::kPerkLeaderOnly))
        for (uint64_t i = 1; i <= 4; ++i)
            Required((*Required(GameStateStore::Members))[i])->Kill();
    GameStateStore::ScriptedRun = false;
    GameStateStore::ScriptedStep = 0;
    GameStateStore::StoreIntB = 0;
    // Saving comes last so that the perks' effects and the cleared set-up are part of the saved
    // state.
    GameStateStore::Save(true, true);
}
} // namespace Morrowcart::NameEntryRules
