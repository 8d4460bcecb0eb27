/*
 * Lets the player choose a starting set-up, preview it and copy it into the game state. Init wires
 * the button and highlight of an entry to a handler for its index; the handlers end in Select,
 * which stores the index in selected, and the ability handlers and Confirm read the entry back
 * through it. GoalsDone is compared with the entry's required count again at each step, so
 * colouring, preview and confirming follow one rule. ShowAbilities fills the ability controls and
 * ShowAbility1 to ShowAbility3 answer for them, so both sides must agree on which control holds a
 * pick and which a flag.
 */
#include "game/screens/RosterPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/MenuPanelParts.h"
#include "game/screens/MenuTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/input/PointerInfo.h"

#include <string>

namespace Morrowcart
{
namespace
{
// Null and empty texts both count as none, so an entry can leave a pick or flag slot either way.
bool HasText(const ScriptingString* text)
{
    return text != nullptr && !Utf8(text).empty();
}

// The control shown with the text.
void ShowControl(SpriteUI::SpriteControlBase* control, ScriptingString* text)
{
    Required(control)->get_gameObject()->SetActive(true);
    control->set_Text(text);
}

void ShowLabel(SpriteUI::SpriteText* label, std::string_view text)
{
    Required(label)->get_gameObject()->SetActive(true);
    label->set_Text(NewString(text));
}

// For names that must be in the list: callers use the result directly, as in
// RequiredFlag(flag)->isSet.
NamedFlag* RequiredFlag(ScriptingString* name)
{
    return Required(Required(NamedFlagList::get_Instance())->Find(name));
}

// Both callers test the name with HasText first, so an empty slot is not looked up.
CategoryEntry* RequiredPick(ScriptingString* name)
{
    return Required(GameStateStore::FindCategoryEntry(name));
}
} // namespace

void RosterEntry::Construct()
{
    supply1 = 16;
    supply12 = 10;
    supply2 = 200;
    supply3 = 5;
    supply8 = 200;
    supply7 = 2;
    supply6 = 2;
    supply5 = 2;
    supply9 = 0;
}

void InfoPopup::PlaySound()
{
    Required(SoundPlayer::get_Instance())->PlayOneShot(clip);
}

// Hides the popup without destroying it, so ShowInfo can turn the same object on again.
void InfoPopup::Close()
{
    get_gameObject()->SetActive(false);
}

// Drops the references only; afterwards ShowInfo has no text objects to write to until they are
// assigned again.
void InfoPopup::ClearRefs()
{
    clip = nullptr;
    titleText = nullptr;
    bodyText = nullptr;
}

// entryButtons and highlights run parallel to entries and need an element for each of its indices.
// Registered under the name Start as well; a repeated run writes the same targets and handler
// names again and returns the selection to entry 0.
void RosterPanel::Init()
{
    for (int32_t i = 0; i < Required(entries)->GetCount(); ++i)
    {
        const int32_t progress = GoalsDone();
        SpriteUI::UIButton* button = MenuElement(entryButtons, i);
        // Equal counts as open: with required 3, progress 2 gives grey and progress 3 white. Grey
        // is only a colour; the button is still wired, and Select then shows what is missing.
        ColourControlLabel(button, progress < Required((*entries)[i])->required ? kMenuGrey : kMenuWhite);
        SpriteUI::UIButton* highlight = MenuElement(highlights, i);
        Required(highlight)->get_gameObject()->SetActive(false);
        // Prefix plus index must spell a handler name registered in RegisterRosterPanel, which
        // covers the indices 0 to 19.
        ScriptingString* method = NewString(std::string(MenuTexts::kRosterHandlerPrefix) + std::to_string(i));
        Required(button)->invokeTarget = this;
        button->invokeMethod = method;
        // The highlight calls the same handler as the button, so the entry can be selected through
        // either of them.
        highlight->invokeTarget = this;
        highlight->invokeMethod = method;
        highlight->invokeOnEvent = SpriteUI::PointerEvent::Release;
    }
    // Runs after the loop has turned the highlights off, so that just one is on at the end. It
    // needs at least one entry.
    Select(0);
}

void RosterPanel::Select(int32_t index)
{
    const int32_t progress = GoalsDone();
    // The old highlight goes off before selected changes, because its index is lost afterwards.
    // Selecting the same entry again turns its highlight off and then on, so it ends up shown.
    Required(MenuElement(highlights, selected))->get_gameObject()->SetActive(false);
    selected = index;
    Required(MenuElement(highlights, selected))->get_gameObject()->SetActive(true);
    RosterEntry* entry = SelectedEntry();
    Required(nameText)->set_Text(entry->name);
    // A closed entry ends here with its name and missing goals; the amounts and ability controls
    // are not updated and stay hidden with the details object.
    if (progress < entry->required)
    {
        Required(lockObject)->SetActive(true);
        Required(detailsObject)->SetActive(false);
        Required(lockText)->set_Text(NewString(MissingProgressText(entry->required, progress)));
        return;
    }
    Required(lockObject)->SetActive(false);
    Required(detailsObject)->SetActive(true);
    // One amount per supply in a fixed order: an entry fresh from Construct gives 16, 10, 200, 5,
    // 200, 2, 2, 2 and 0.
    std::string amounts;
    for (const int32_t amount :
         {entry->supply1, entry->supply12, entry->supply2, entry->supply3, entry->supply8, entry->supply7,
          entry->supply6, entry->supply5, entry->supply9})
    {
        // The separator goes before each amount but the first, so none is left at the end. A first
        // amount of 0 still adds the text 0, so the test works for it too.
        if (!amounts.empty())
            amounts += MenuTexts::kLineSeparator;
        amounts += std::to_string(amount);
    }
    Required(amountsText)->set_Text(NewString(amounts));
    ShowAbilities(entry);
}

void RosterPanel::ShowAbilities(RosterEntry* entry)
{
    // The parts go off first, since the branches below only turn parts on and would otherwise
    // leave those of the previous entry visible.
    Required(abilityHeader1)->get_gameObject()->SetActive(false);
    Required(abilityHeader2)->get_gameObject()->SetActive(false);
    for (SpriteUI::SpriteControlBase* control : {abilityControl1, abilityControl2, abilityControl3})
        Required(control)->get_gameObject()->SetActive(false);
    // Picks take precedence: two picks fill controls 1 and 2, while one pick with a flag uses
    // control 1 and, under the second header, control 3. Without picks the flags take controls 1
    // and 2. A second slot is read only when the first holds text, so an entry must fill pick1
    // before pick2 and flag1 before flag2 to have both shown.
    if (HasText(entry->pick1))
    {
        ShowLabel(abilityHeader1, MenuTexts::kPicksHeading);
        ShowControl(abilityControl1, entry->pick1);
        if (HasText(entry->pick2))
            ShowControl(abilityControl2, entry->pick2);
        else if (HasText(entry->flag1))
        {
            ShowLabel(abilityHeader2, MenuTexts::kFlagsHeading);
            ShowControl(abilityControl3, entry->flag1);
        }
    }
    else if (HasText(entry->flag1))
    {
        ShowLabel(abilityHeader1, MenuTexts::kFlagsHeading);
        ShowControl(abilityControl1, entry->flag1);
        if (HasText(entry->flag2))
            ShowControl(abilityControl2, entry->flag2);
    }
    else
        ShowLabel(abilityHeader2, MenuTexts::kNoAbilities);
}

// Looks the entry up by selected on each call, so that index must lie within entries.
RosterEntry* RosterPanel::SelectedEntry()
{
    return Required((*Required(entries))[selected]);
}

// Chooses in the same order as ShowAbilities: with pick1 empty and flag1 set, control 1 carries
// flag1, and the description comes from the flag list.
void RosterPanel::ShowPickOrFlag(ScriptingString* pick, ScriptingString* flag)
{
    if (!HasText(pick))
    {
        ShowFlag(flag);
        return;
    }
    // The pick's text serves as lookup key and as title; the body is the name field of the entry
    // found.
    ShowInfo(pick, RequiredPick(pick)->name);
}

void RosterPanel::ShowFlag(ScriptingString* flag)
{
    ShowInfo(flag, RequiredFlag(flag)->displayText);
}

void RosterPanel::ShowAbility1()
{
    RosterEntry* entry = SelectedEntry();
    ShowPickOrFlag(entry->pick1, entry->flag1);
}

// Control 2 carries flag2 only when there is no pick, so falling back from pick2 to flag2 matches
// what it shows.
void RosterPanel::ShowAbility2()
{
    RosterEntry* entry = SelectedEntry();
    ShowPickOrFlag(entry->pick2, entry->flag2);
}

// Control 3 is turned on only for a single pick with flag1, so there is no pick to test here.
void RosterPanel::ShowAbility3()
{
    ShowFlag(SelectedEntry()->flag1);
}

// The abilities share one popup; if it is already open, its texts are simply replaced.
void RosterPanel::ShowInfo(ScriptingString* title, ScriptingString* body)
{
    Required(infoPopup)->get_gameObject()->SetActive(true);
    Required(infoPopup->titleText)->set_Text(title);
    Required(infoPopup->bodyText)->set_Text(body);
}

void RosterPanel::Confirm()
{
    RosterEntry* entry = SelectedEntry();
    // A closed entry shows its missing goals; its set-up is not given before it opens.
    if (GoalsDone() < entry->required)
        return;
    // The entry holds this amount as an integer but the store takes a float, hence the cast; the
    // other amounts need none.
    GameStateStore::Supply1 = static_cast<float>(entry->supply1);
    GameStateStore::Supply12 = entry->supply12;
    GameStateStore::Supply2 = entry->supply2;
    GameStateStore::Supply3 = entry->supply3;
    GameStateStore::Supply8 = entry->supply8;
    GameStateStore::Supply7 = entry->supply7;
    GameStateStore::Supply6 = entry->supply6;
    GameStateStore::Supply5 = entry->supply5;
    GameStateStore::Supply9 = entry->supply9;
    for (ScriptingString* pick : {entry->pick1, entry->pick2})
        if (HasText(pick))
            GameStateStore::StorePick(RequiredPick(pick));
    // Sets the flag on the list's own entry; flags that the set-up does not name are left as they
    // are.
    for (ScriptingString* flag : {entry->flag1, entry->flag2})
        if (HasText(flag))
            RequiredFlag(flag)->isSet = true;
    // Saving comes after the last write, so supplies, picks and flags are in place before the save
    // and the panel change.
    GameStateStore::Save(true, true);
    Required(switcher)->ShowPanelByName(nextPanel);
}

void RosterPanel::Back()
{
    Required(Required(SceneController::Instance)->menuPanel1)->SetActive(true);
    OxlenEngine::GameObject* shown = switcher != nullptr ? switcher->currentPanel : nullptr;
    // The shown panel closes only if the roster lies in its hierarchy; otherwise it stays open.
    // Without a switcher, shown is null and nothing closes. The object test must come first, as
    // the second condition already uses shown.
    if (OxlenEngine::Object::op_Implicit(shown) && get_transform()->IsChildOf(shown->get_transform()))
        shown->SetActive(false);
}

void RegisterRosterPanel(script_runtime::ImageBuilder& image)
{
    image.Class<RosterEntry, ScriptingObject>("", "RosterEntry")
        .Flags(kTypeAttributeSerializable)
        .Field<&RosterEntry::name>("name")
        .Field<&RosterEntry::supply1>("supply1")
        .Field<&RosterEntry::supply12>("supply12")
        .Field<&RosterEntry::supply2>("supply2")
        .Field<&RosterEntry::supply3>("supply3")
        .Field<&RosterEntry::supply8>("supply8")
        .Field<&RosterEntry::supply7>("supply7")
        .Field<&RosterEntry::supply6>("supply6")
        .Field<&RosterEntry::supply5>("supply5")
        .Field<&RosterEntry::supply9>("supply9")
        .Field<&RosterEntry::pick1>("pick1")
        .Field<&RosterEntry::pick2>("pick2")
        .Field<&RosterEntry::flag1>("flag1")
        .Field<&RosterEntry::flag2>("flag2")
        .Field<&RosterEntry::required>("required")
        .Constructor<&RosterEntry::Construct>();
    image.Class<InfoPopup, OxlenEngine::MonoBehaviour>("", "InfoPopup")
        .Field<&InfoPopup::clip>("clip")
        .Field<&InfoPopup::titleText>("titleText")
        .Field<&InfoPopup::bodyText>("bodyText")
        .Method<&InfoPopup::PlaySound>("PlaySound")
        .Method<&InfoPopup::Close>("Close")
        .Method<&InfoPopup::ClearRefs>("ClearRefs");
    auto panel = image.Class<RosterPanel, OxlenEngine::MonoBehaviour>("", "RosterPanel");
    panel.Field<&RosterPanel::switcher>("switcher")
        .Field<&RosterPanel::nextPanel>("nextPanel")
        .Field<&RosterPanel::entries>("entries")
        .Field<&RosterPanel::selected>("selected")
        .Field<&RosterPanel::entryButtons>("entryButtons")
        .Field<&RosterPanel::highlights>("highlights")
        .Field<&RosterPanel::nameText>("nameText")
        .Field<&RosterPanel::amountsText>("amountsText")
        .Field<&RosterPanel::abilityHeader1>("abilityHeader1")
        .Field<&RosterPanel::abilityHeader2>("abilityHeader2")
        .Field<&RosterPanel::abilityControl1>("abilityControl1")
        .Field<&RosterPanel::abilityControl2>("abilityControl2")
        .Field<&RosterPanel::abilityControl3>("abilityControl3")
        .Field<&RosterPanel::detailsObject>("detailsObject")
        .Field<&RosterPanel::lockObject>("lockObject")
        .Field<&RosterPanel::lockText>("lockText")
        .Field<&RosterPanel::infoPopup>("infoPopup")
        .Method<&RosterPanel::Init>("Init")
        .Method<&RosterPanel::Init>("Start")
        .Method<&RosterPanel::Select>("Select");
    // Registers SelectHandler for 0 to 19 under the prefix that Init uses; a roster with more
    // entries needs a higher kHandlerCount.
    RegisterSelectHandlers<RosterPanel>(panel, MenuTexts::kRosterHandlerPrefix,
                                        std::make_integer_sequence<int32_t, RosterPanel::kHandlerCount>());
    panel.Method<&RosterPanel::ShowAbility1>("ShowAbility1")
        .Method<&RosterPanel::ShowAbility2>("ShowAbility2")
        .Method<&RosterPanel::ShowAbility3>("ShowAbility3")
        .Method<&RosterPanel::ShowInfo>("ShowInfo")
        .Method<&RosterPanel::Confirm>("Confirm")
        .Method<&RosterPanel::Back>("Back");
}
} // namespace Morrowcart
