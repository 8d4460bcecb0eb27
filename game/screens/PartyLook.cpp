/*
 * Turns the stage index and the picks held in GameStateStore into sprites. Both panels start the
 * same routine, which waits one frame, plays the stage's animation and then dresses four layers,
 * each through ShowLookLayer and the name tables searched by PartyLookNumber. The picks panel also
 * builds its icons once in Start, refreshes them from the store on later enables, and fills a
 * popup for a tapped pick. StageAnimator stands apart and follows the state of the run.
 * RegisterPartyLook publishes the types, fields and handlers under text names.
 */
#include "game/screens/PartyLook.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunController.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/PartyLookTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <span>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// The height at which the look panel sets its sprites.
constexpr float kLookHeight = 78.0f;
// The picks of the slots, in slot order.
constexpr int32_t kSlotPicks[] = {1, 0, 2, 3, 4};

// A layer's look: the pick's animation by its table and the stage's frame of it; animation 0 without a pick.
void ShowLookLayer(SpriteUI::StateSpriteBase* layer, int32_t table, CategoryEntry* pick)
{
    // No pick ends here with animation 0 and no frame set. A pick whose text the table lacks also
    // plays animation 0, but goes on to get the stage's frame.
    if (pick == nullptr)
    {
        Required(layer)->PlayAnimIndex(0);
        return;
    }
    // The animation is chosen first and the frame second, as the frame counts within the animation
    // playing.
    Required(layer)->PlayAnimIndex(PartyLookNumber(table, pick));
    layer->SetCurFrame(Store::StageIndex);
}

// A copy of the prefab, made unrotated at the position and only then put under the parent.
api::GameObject* PlacedCopy(api::GameObject* prefab, api::Vector3 position, api::Transform* parent)
{
    auto* copy = api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(Required(prefab), position, api::Quaternion::get_identity()));
    Required(copy)->get_transform()->set_parent(parent);
    return copy;
}
} // namespace

// The result is the table index plus one, which keeps 0 free for "no match": "Ox bells" on layer 0
// sits at index 2 of kTableA and gives 3, while the same text on layer 1 gives 0.
int32_t PartyLookNumber(int32_t layer, const CategoryEntry* pick)
{
    const std::span<const std::string_view> tables[] = {PartyLookTexts::kTableA, PartyLookTexts::kTableB,
                                                        PartyLookTexts::kTableC, PartyLookTexts::kTableD};
    // The layer is checked before it indexes the four tables, and a null pick before its text is
    // read.
    if (pick == nullptr || pick->text == nullptr || layer < 0 || layer >= 4)
        return 0;
    const std::string text = Utf8(pick->text);
    const std::span<const std::string_view> table = tables[layer];
    // The match is exact, including case and spaces, and the first hit wins. Reordering a table
    // therefore changes which animation each text plays.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == text)
            return static_cast<int32_t>(i + 1);
    return 0;
}

// The sprites come in as arguments so that two unrelated panel types can share the routine. The
// picks and the stage index are not arguments: they come from the store when the routine runs on.
script_runtime::ScriptIterator PartyLookRoutine(SpriteUI::StateSpriteBase* stageSprite,
                                                SpriteUI::StateSpriteBase* layerA,
                                                SpriteUI::StateSpriteBase* layerB,
                                                SpriteUI::StateSpriteBase* layerC,
                                                SpriteUI::StateSpriteBase* layerD)
{
    // Everything below waits for this yield, so a pick or stage changed between the start and the
    // next step still shows.
    co_yield nullptr;
    Required(stageSprite)->PlayAnimIndex(Store::StageIndex);
    // The first number selects the table and differs from the pick's number: table 0 goes with
    // pick 1 and table 1 with pick 0. Swapping either one alone would look texts up in the wrong
    // table.
    ShowLookLayer(layerA, 0, Store::Pick1);
    ShowLookLayer(layerB, 1, Store::Pick0);
    ShowLookLayer(layerC, 2, Store::Pick2);
    ShowLookLayer(layerD, 3, Store::Pick4);
}

script_runtime::ScriptIterator PartyLookPanel::MakePartyLookRoutine()
{
    return PartyLookRoutine(stageSprite, layerA, layerB, layerC, layerD);
}

void PartyLookPanel::Start()
{
    StartCoroutine_Auto(api::EnumeratorOf(MakePartyLookRoutine()));
    // In run mode the object is left as the scene has it; nothing here hides it.
    if (!Store::RunMode)
        Required(startObject)->SetActive(true);
    Required(extraObject)->SetActive(true);
    // The bars take a fraction of five: a stage value of 3 sets 0.6 and a value of 5 sets 1.0. The
    // values are not clamped here.
    Required(barA)->set_Value(static_cast<float>(StateTextTable::GetStageValueA()) / 5.0f);
    Required(barB)->set_Value(static_cast<float>(StateTextTable::GetStageValueB()) / 5.0f);
    Required(barC)->set_Value(static_cast<float>(StateTextTable::GetStageValueC()) / 5.0f);
    // Only y is replaced, so each sprite keeps the x and z it was placed with.
    for (SpriteUI::StateSpriteBase* sprite : {stageSprite, layerA, layerB, layerC, layerD})
    {
        api::Transform* transform = Required(sprite)->get_gameObject()->get_transform();
        api::Vector3 position = transform->get_position();
        position.y = kLookHeight;
        transform->set_position(position);
    }
}

script_runtime::ScriptIterator PartyPicksPanel::MakePartyLookRoutine()
{
    return PartyLookRoutine(stageSprite, layerA, layerB, layerC, layerD);
}

// Builds the icons that RefreshSlots and ShowPickDetail draw on, so it must run before either
// needs them. The look routine is not started here because OnEnable does that.
void PartyPicksPanel::Start()
{
    api::GameObject* detail = PlacedCopy(iconPrefab, {detailIconX, detailIconY, detailIconZ},
                                         Required(detailPopup)->get_transform());
    // The prefab has to carry a StateSpriteBase, both for this icon and for the slot icons below.
    detailIcon = Required(detail->GetComponent<SpriteUI::StateSpriteBase>());
    detailIcon->PlayAnimIndex(0);
    slotIcons = NewArray<SpriteUI::StateSpriteBase*>(Required(slotButtons)->length);
    // Each icon is placed at its button and made its child, so it moves and hides together with
    // the button. Icon and button share the same index, which RefreshSlots relies on.
    for (uint64_t slot = 0; slot < slotButtons->length; ++slot)
    {
        api::Transform* button = Required((*slotButtons)[slot])->get_transform();
        api::GameObject* icon = PlacedCopy(iconPrefab, button->get_position(), button);
        (*slotIcons)[slot] = Required(icon->GetComponent<SpriteUI::StateSpriteBase>());
        (*slotIcons)[slot]->PlayAnimIndex(0);
    }
    RefreshSlots();
    detailPopup->SetActive(false);
}

// The engine calls this before Start on the first enable, when there are no icons yet. Later
// enables find them, bring them up to date with the store and close a popup left open.
void PartyPicksPanel::OnEnable()
{
    if (slotIcons != nullptr)
    {
        RefreshSlots();
        Required(detailPopup)->SetActive(false);
    }
    StartCoroutine_Auto(api::EnumeratorOf(MakePartyLookRoutine()));
}

void PartyPicksPanel::RefreshSlots()
{
    // Bounded by the buttons and by the five entries of kSlotPicks: seven buttons would have only
    // the first five refreshed, three buttons would show picks 1, 0 and 2.
    for (uint64_t slot = 0; slot < Required(slotButtons)->length && slot < std::size(kSlotPicks); ++slot)
    {
        CategoryEntry* pick = Store::GetPick(kSlotPicks[slot]);
        // A slot without a pick takes no input, and its icon is left untouched.
        Required((*slotButtons)[slot])->set_InputEnabled(pick != nullptr);
        if (pick == nullptr)
            continue;
        // An icon array shorter than the button array yields null here instead of a read past its
        // end.
        SpriteUI::StateSpriteBase* icon =
            Required(Required(slotIcons)->length > slot ? (*slotIcons)[slot] : nullptr);
        // The slot icons are frames of animation 0, selected by the entry's own frame number,
        // unlike the layers, which use the stage's.
        icon->PlayAnimIndex(0);
        icon->SetCurFrame(pick->frame);
    }
}

// Fills the popup from one entry. The entry's text goes to the name label, and is the same string
// the look tables are searched for; the entry's name goes to the text label.
void PartyPicksPanel::ShowPickDetail(CategoryEntry* entry)
{
    if (entry == nullptr || entry->text == nullptr)
    {
        Required(detailPopup)->SetActive(false);
        return;
    }
    Required(detailPopup)->SetActive(true);
    Required(detailNameLabel)->set_Text(entry->text);
    Required(detailTextLabel)->set_Text(entry->name);
    Required(detailIcon)->PlayAnimIndex(0);
    detailIcon->SetCurFrame(entry->frame);
}

// This handler and the four after it take no argument, so that each can be called by its
// registered name alone. The pick is read from the store at the call, and an empty one closes the
// popup.
void PartyPicksPanel::ShowPick1Detail()
{
    ShowPickDetail(Store::Pick1);
}

void PartyPicksPanel::ShowPick0Detail()
{
    ShowPickDetail(Store::Pick0);
}

void PartyPicksPanel::ShowPick2Detail()
{
    ShowPickDetail(Store::Pick2);
}

void PartyPicksPanel::ShowPick3Detail()
{
    ShowPickDetail(Store::Pick3);
}

void PartyPicksPanel::ShowPick4Detail()
{
    ShowPickDetail(Store::Pick4);
}

void StageAnimator::Awake()
{
    // A sprite assigned beforehand is kept; otherwise the one on this same object is used.
    if (!api::Object::op_Implicit(sprite))
        sprite = GetComponent<SpriteUI::StateSpriteBase>();
}

// The animation is selected and paused at once, so the sprite already shows the right stage while
// it stands still.
void StageAnimator::Start()
{
    Required(sprite)->DoAnimIndex(Store::StageIndex);
    sprite->PauseAnim();
}

// Compares what the run wants with what the sprite is doing and acts only where they differ, so a
// playing animation is not restarted on each frame. One that ends while the run still waits is
// started again with the current stage index.
void StageAnimator::Update()
{
    RunController* run = RunController::get_Instance();
    // Without a run the sprite counts as not waiting and stays paused.
    const bool waiting = run != nullptr && run->IsWaiting();
    if (waiting && !Required(sprite)->get_IsAnimating())
        sprite->DoAnimIndex(Store::StageIndex);
    else if (!waiting && Required(sprite)->get_IsAnimating())
        sprite->PauseAnim();
}

// The strings are the names by which the members are found, so renaming a C++ member does not
// change its registered name.
void RegisterPartyLook(script_runtime::ImageBuilder& image)
{
    image.Class<PartyLookPanel, api::MonoBehaviour>("", "PartyLookPanel")
        .Field<&PartyLookPanel::startObject>("startObject")
        .Field<&PartyLookPanel::stageSprite>("stageSprite")
        .Field<&PartyLookPanel::layerA>("layerA")
        .Field<&PartyLookPanel::layerB>("layerB")
        .Field<&PartyLookPanel::layerC>("layerC")
        .Field<&PartyLookPanel::layerD>("layerD")
        .Field<&PartyLookPanel::extraObject>("extraObject")
        .Field<&PartyLookPanel::barA>("barA")
        .Field<&PartyLookPanel::barB>("barB")
        .Field<&PartyLookPanel::barC>("barC")
        .Method<&PartyLookPanel::MakePartyLookRoutine>("MakePartyLookRoutine")
        .Method<&PartyLookPanel::Start>("Start");
    image.Class<PartyPicksPanel, api::MonoBehaviour>("", "PartyPicksPanel")
        .Field<&PartyPicksPanel::detailPopup>("detailPopup")
        .Field<&PartyPicksPanel::detailNameLabel>("detailNameLabel")
        .Field<&PartyPicksPanel::detailTextLabel>("detailTextLabel")
        .Field<&PartyPicksPanel::detailIcon>("detailIcon")
        .Field<&PartyPicksPanel::detailIconX>("detailIconX")
        .Field<&PartyPicksPanel::detailIconY>("detailIconY")
        .Field<&PartyPicksPanel::detailIconZ>("detailIconZ")
        .Field<&PartyPicksPanel::slotButtons>("slotButtons")
        .Field<&PartyPicksPanel::iconPrefab>("iconPrefab")
        .Field<&PartyPicksPanel::slotIcons>("slotIcons")
        .Field<&PartyPicksPanel::stageSprite>("stageSprite")
        .Field<&PartyPicksPanel::layerA>("layerA")
        .Field<&PartyPicksPanel::layerB>("layerB")
        .Field<&PartyPicksPanel::layerC>("layerC")
        .Field<&PartyPicksPanel::layerD>("layerD")
        .Method<&PartyPicksPanel::MakePartyLookRoutine>("MakePartyLookRoutine")
        .Method<&PartyPicksPanel::Start>("Start")
        .Method<&PartyPicksPanel::OnEnable>("OnEnable")
        .Method<&PartyPicksPanel::RefreshSlots>("RefreshSlots")
        .Method<&PartyPicksPanel::ShowPickDetail>("ShowPickDetail")
        .Method<&PartyPicksPanel::ShowPick1Detail>("ShowPick1Detail")
        .Method<&PartyPicksPanel::ShowPick0Detail>("ShowPick0Detail")
        .Method<&PartyPicksPanel::ShowPick2Detail>("ShowPick2Detail")
        .Method<&PartyPicksPanel::ShowPick3Detail>("ShowPick3Detail")
        .Method<&PartyPicksPanel::ShowPick4Detail>("ShowPick4Detail");
    image.Class<StageAnimator, api::MonoBehaviour>("", "StageAnimator")
        .Field<&StageAnimator::sprite>("sprite")
        .Method<&StageAnimator::Awake>("Awake")
        .Method<&StageAnimator::Start>("Start")
        .Method<&StageAnimator::Update>("Update");
}
} // namespace Morrowcart
