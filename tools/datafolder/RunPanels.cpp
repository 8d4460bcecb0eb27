/*
 * Builds the panels of the run's screen as game objects and wires them to their script behaviours.
 * AddRunPanels makes a closed travel panel and a closed party panel, fills them through three
 * builders apiece, opens them, and then adds the mini map, destination marker, condition tiles and
 * factory offers. A builder makes an inactive object, adds its behaviour, hangs buttons, labels or
 * sprites below it, stores them in the behaviour's fields and activates it late. Objects are
 * gathered in the shared scene list, and a missing part is reported as false. AddRouteOffers is a
 * separate entry that fills the play screen's offer fields.
 */
#include "tools/datafolder/RunPanels.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "game/MorrowcartImage.h"
#include "game/content/NameGenerator.h"
#include "game/flow/ConditionTileRow.h"
#include "game/flow/DestinationMarker.h"
#include "game/flow/FactoryOfferPanel.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RouteMapPanel.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/EquipmentPanel.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TravelPanels.h"
#include "game/state/GameStateStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The panels' builders, in a namespace of their own: the data folder's files are compiled in batches.
namespace run_panels
{
namespace api = OxlenEngine;
using scene_parts::AreaFrame;
using scene_parts::CellFrame;
using scene_parts::MakeChild;
using scene_parts::MakeInactiveObject;
using scene_parts::PictureFrame;
using scene_parts::Piece;
using scene_parts::PropFrame;

// The sheet's count of coloured cells, by which LookSprite wraps its cell numbers.
constexpr int32_t kSheetCells = static_cast<int32_t>(std::size(kKitSheetCellColors));

// The script-side wrapper of an engine object, for storing in a behaviour's field. The cast is
// unchecked, so T must be the wrapper type that belongs to the object.
template <typename T> T* Handle(Object& object)
{
    return static_cast<T*>(GetOrCreateScriptingWrapper(&object));
}

// Adds a behaviour of the game's script image by its class name. The cast is unchecked: T and
// className must name the same class. Callers test the result for null before they set fields.
template <typename T> T* Game(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(
        AddScriptBehaviour(content, gameObject, Morrowcart::kMorrowcartImageName, className));
}

// The same for a class of the sprite kit's image, with the same need for T and className to agree.
template <typename T> T* Kit(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(AddScriptBehaviour(content, gameObject, SpriteUI::kSpriteUIImageName, className));
}

// The place a number of button rows under the first: row 0 is the first place itself, row 2 lies
// two kPanelButtonStep lower. Depth and x are kept, so a column of buttons stays aligned.
Vector3f Below(Vector3f first, int32_t rows)
{
    return first - Vector3f{0.0f, kPanelButtonStep * static_cast<float>(rows), 0.0f};
}

// The sides of the view: the left edge's column and the right edge's.
constexpr float kLeftColumn = -1.0f;
// Both values are used as signs: multiplying a holder's distance by them mirrors it about the
// view's middle.
constexpr float kRightColumn = 1.0f;

// A group of an edge column below the panel: a holder at kColumnHolderX on the side, its x scaling with the
// screen's width; null when its anchor cannot be made.
GameObject* ColumnGroup(DataFolderContent& content, GameObject& panel, const char* name, float side)
{
    // The group is neither activated nor put in the scene list here. A builder does both at its
    // end, once the group's fields are set, and returns false at once when it gets null.
    GameObject& group = MakeChild(panel, name);
    group.GetTransformComponent()->SetLocalPosition({side * kColumnHolderX, 0.0f, 0.0f});
    return ScaleWithScreenWidth(content, group) ? &group : nullptr;
}

// The local point below a column's holder of a place on a 16:9 screen.
Vector3f InColumn(Vector3f wide, float side)
{
    // Subtracts the holder's 16:9 place, kColumnHolderWideX, and not the kColumnHolderX at which
    // ColumnGroup puts it, because the places are given for the wide screen. A place at side *
    // kColumnHolderWideX comes out at local x 0.
    return wide - Vector3f{side * kColumnHolderWideX, 0.0f, 0.0f};
}

// A label of the kit's font below the parent at the local point, woken once the kit's font is in place.
SpriteUI::SpriteText* ChildLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& labelObject = MakeChild(parent, name);
    SpriteUI::SpriteText* label = scene_parts::KitLabel(content, labelObject, at);
    // KitLabel has just registered this label, so its entry is the last one. Registering another
    // label in between would make the font wake the wrong object, and a null label leaves no entry
    // of its own to mark.
    if (label != nullptr)
        content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    // The label's object is listed but not activated here, since the font's arrival does that.
    scene.push_back(&labelObject);
    return label;
}

// A word button of the panels' size whose word is its text child, so that the panel that sets its text sets
// the word.
SpriteUI::UIButton* PanelButton(DataFolderContent& content, GameObject& parent,
                                std::vector<GameObject*>& scene, const char* name, const char* word,
                                Vector3f at, api::MonoBehaviour* target, const char* method)
{
    // The method is passed by name, so the spelling must match a method of the target's class.
    SpriteUI::UIButton* button = scene_parts::TextChildWordButton(content, parent, scene, name, word, at,
                                                                  kPanelButtonSize, target, method);
    if (button != nullptr)
        button->textInCollider = false;
    // Null when the button could not be made; callers test it before they reach for the text
    // child.
    return button;
}

// A kit radio button of the panels' size grouped with its siblings, off in the sheet's red cell and on in its
// green one, its word a kit label, invoking the target's method when tapped.
SpriteUI::UIRadioButton* RadioButton(DataFolderContent& content, GameObject& parent,
                                     std::vector<GameObject*>& scene, const char* word, Vector3f at,
                                     api::MonoBehaviour* target, const char* method)
{
    // The word doubles as the object's name, so siblings with different words also get different
    // names.
    GameObject& buttonObject = MakeChild(parent, word);
    buttonObject.GetTransformComponent()->SetLocalPosition(at);
    scene_parts::DrawWithKitSheet(content, buttonObject);
    auto* radio = Kit<SpriteUI::UIRadioButton>(content, buttonObject, "UIRadioButton");
    GameObject& labelObject = MakeChild(buttonObject, "Label");
    // The button is anchored at its middle, so minus half its width is its left edge: the word
    // starts 8 units inside that edge, and one unit in front of the button.
    SpriteUI::SpriteText* label =
        scene_parts::KitLabel(content, labelObject, {-kPanelButtonSize.x / 2.0f + 8.0f, 12.0f, -1.0f});
    if (label != nullptr)
    {
        label->text = Morrowcart::NewString(word);
        // Must follow KitLabel directly, as in ChildLabel: the last entry is this label's.
        content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    }
    if (radio != nullptr)
    {
        // With the middle as anchor, the point given is the button's centre, which the label's
        // offset above relies on.
        radio->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        radio->width = kPanelButtonSize.x;
        radio->height = kPanelButtonSize.y;
        radio->pixelPerfect = false;
        radio->autoResize = false;
        // State 0 is the on state and gets cell 1, the green one; the other states get cell 0, the
        // red one. The old look's name is carried over to the new frame, and a state without a
        // look stays empty.
        for (size_t state = 0; state < radio->stateAnimations->length; ++state)
            if (SpriteUI::FrameAnimDef* look = (*radio->stateAnimations)[state])
                (*radio->stateAnimations)[state] =
                    CellFrame(Morrowcart::Utf8(look->name).c_str(), state == 0 ? 1 : 0);
        radio->invokeTarget = target;
        radio->invokeMethod = Morrowcart::NewString(method);
    }
    // The button is activated and its label is not: the label waits for the font.
    buttonObject.Activate();
    scene.insert(scene.end(), {&buttonObject, &labelObject});
    // A button without its label counts as a failure, so the caller gets null though the object is
    // in the scene.
    return label != nullptr ? radio : nullptr;
}

// A square sprite of the kit's sheet at the local point below the parent, a still look per name, the sheet's
// cells in turn from the first one given.
SpriteUI::StateSprite* LookSprite(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at, float side,
                                  const std::vector<std::string>& looks, int32_t firstCell)
{
    // Callers that want pictures instead of coloured cells replace the frames in the returned
    // sprite's states, keeping the look names.
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = scene_parts::SheetSprite(content, spriteObject, side, side);
    if (sprite != nullptr)
    {
        // The first look until its owner plays another.
        sprite->playDefaultOnStart = true;
        // One state per name, in the order given: a caller that swaps a frame by index relies on
        // this order.
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
        // The cell number wraps at the sheet's end: a firstCell of kSheetCells - 1 gives the first
        // look the last cell and the second look cell 0.
        for (size_t index = 0; index < looks.size(); ++index)
            (*sprite->states)[index] =
                CellFrame(looks[index].c_str(), (firstCell + static_cast<int32_t>(index)) % kSheetCells);
    }
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    // Null when the sprite could not be made, with its object still active and in the scene list.
    return sprite;
}

// The looks' names are their indices as text: a count of 3 gives "0", "1" and "2", and 0 gives an
// empty list. This suits owners that choose a look by number.
std::vector<std::string> NumberedLooks(size_t count)
{
    std::vector<std::string> looks;
    for (size_t index = 0; index < count; ++index)
        looks.push_back(std::to_string(index));
    return looks;
}

// A popup below the parent at the local point, closed: its lines from its corner and its buttons below them.
GameObject& ClosedPopup(GameObject& parent, std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    // Piece is handed the scene list, so the popup is not pushed again here. It is closed right
    // away, while the fields and buttons that refer to it stay valid.
    GameObject& popup = Piece(&parent, scene, name, at);
    popup.Deactivate(kDeactivateNormal);
    return popup;
}

// The left column's Go, Stop and Main buttons with the popup that asks before leaving a stop. The
// switchers of the links are stored only after the null checks have passed, so a missing link
// yields false and leaves those fields unset.
bool AddTravelControls(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene,
                       const RunPanelLinks& links)
{
    GameObject* group = ColumnGroup(content, panel, "Travel Controls", kLeftColumn);
    if (group == nullptr)
        return false;
    GameObject& controlsObject = *group;
    auto* controls = Game<Morrowcart::TravelControls>(content, controlsObject, "TravelControls");
    if (controls == nullptr)
        return false;
    // Row 0 of the column, in the holder's local units; Stop and Main follow one and two rows
    // below it.
    const Vector3f first = InColumn(kTravelGoPanelButton, kLeftColumn);
    SpriteUI::UIButton* go = PanelButton(content, controlsObject, scene, "Go", "Go", first, controls, "Go");
    SpriteUI::UIButton* stop =
        PanelButton(content, controlsObject, scene, "Stop", "Stop", Below(first, 1), controls, "Stop");
    SpriteUI::UIButton* main = PanelButton(content, controlsObject, scene, "Main", "Main", Below(first, 2),
                                           controls, "OpenMainPanel");
    // The confirm popup asks before the party leaves the stop it was offered; at the view's middle, beside
    // the column.
    GameObject& confirm = ClosedPopup(panel, scene, "Travel Confirm", {0.0f, 150.0f, -4.0f});
    // The popup is a child of the panel and not of the column's group, so the column's scaling
    // does not move it.
    SpriteUI::SpriteText* question = ChildLabel(content, confirm, scene, "Question", {-150.0f, 60.0f, 0.0f});
    if (question != nullptr)
        question->text = Morrowcart::NewString("Leave the stop?");
    // Confirming calls the same method as the column's Stop button, so both paths end in
    // TravelControls' Stop; the popup's other button calls CloseConfirm.
    SpriteUI::UIButton* goOn =
        PanelButton(content, confirm, scene, "Go On", "Go on", {-90.0f, 0.0f, 0.0f}, controls, "Stop");
    SpriteUI::UIButton* stay =
        PanelButton(content, confirm, scene, "Stay", "Stay", {90.0f, 0.0f, 0.0f}, controls, "CloseConfirm");
    // An empty holder at the group's origin, handed to the behaviour below.
    GameObject& endlessOnly = Piece(&controlsObject, scene, "Endless Only", {});
    // The links' null tests belong to this check because the block after it reads through both
    // switchers.
    const bool made = go != nullptr && stop != nullptr && main != nullptr && question != nullptr &&
                      goOn != nullptr && stay != nullptr && links.travelSwitcher != nullptr &&
                      links.menuSwitcher != nullptr;
    if (made)
    {
        controls->menuSwitcher = links.menuSwitcher;
        // The menu is the panel its switcher opens by default.
        controls->menuPanel = links.menuSwitcher->defaultPanel;
        controls->switcher = links.travelSwitcher;
        // The travel switcher must have at least two entries in this order: entry 0 is the travel
        // panel and entry 1 the stop panel. Reordering them would swap the two.
        controls->travelPanel = (*links.travelSwitcher->entries)[0]->panelObject;
        controls->stopPanel = (*links.travelSwitcher->entries)[1]->panelObject;
        // The travel panel is the place to return to until the game sets another.
        controls->returnPanel = controls->travelPanel;
        controls->stopButton = stop->get_gameObject();
        // The label is the button's own text child, so changing its text changes the word on the
        // button.
        controls->stopLabel = stop->textChild;
        controls->confirmPopup = Handle<api::GameObject>(confirm);
        controls->endlessOnly = Handle<api::GameObject>(endlessOnly);
    }
    // The parent panel is still closed, so this only sets the group's own flag; it wakes when
    // AddRunPanels opens the panel.
    controlsObject.Activate();
    scene.push_back(&controlsObject);
    return made;
}

// Three grouped radio buttons and a label in the left column. The order of the words, the methods
// and the array slots is one order: Slow is index 0 and calls SetPace0, Fast is index 2 and calls
// SetPace2.
bool AddPacePanel(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    GameObject* group = ColumnGroup(content, panel, "Pace Panel", kLeftColumn);
    if (group == nullptr)
        return false;
    GameObject& paceObject = *group;
    auto* pace = Game<Morrowcart::PacePanel>(content, paceObject, "PacePanel");
    if (pace == nullptr)
        return false;
    // Sized before the loop, which stores a button by its index; a button that failed leaves null
    // in its slot and turns the result false.
    pace->paceButtons = Morrowcart::NewArray<SpriteUI::UIRadioButton*>(3);
    const char* words[] = {"Slow", "Steady", "Fast"};
    bool made = true;
    for (int32_t index = 0; index < 3; ++index)
    {
        // The method's name is built from the index, so renaming the SetPace methods must be
        // matched here.
        const std::string method = "SetPace" + std::to_string(index);
        SpriteUI::UIRadioButton* button =
            RadioButton(content, paceObject, scene, words[index],
                        Below(InColumn(kPaceFirstButton, kLeftColumn), index), pace, method.c_str());
        (*pace->paceButtons)[static_cast<uint64_t>(index)] = button;
        made = made && button != nullptr;
    }
    // A missing label does not stop the build; it is caught by the result at the end.
    pace->paceLabel =
        ChildLabel(content, paceObject, scene, "Pace Label", InColumn(kPaceLabelPosition, kLeftColumn));
    paceObject.Activate();
    scene.push_back(&paceObject);
    return made && pace->paceLabel != nullptr;
}

// The characters of the longest of the default member names: a member's name of them fits its medkit
// button whole, a longer typed one is shortened.
constexpr size_t LongestDefaultName()
{
    // With no default names the result would be 0.
    size_t longest = 0;
    for (const std::string_view name : Morrowcart::NameEntryTexts::kDefaultNames)
        longest = std::max(longest, name.size());
    return longest;
}

// The left column's medkit count, five member buttons, and a party status panel of its own that
// the medkit behaviour refers to.
bool AddMedkitPanel(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    GameObject* group = ColumnGroup(content, panel, "Medkit Panel", kLeftColumn);
    if (group == nullptr)
        return false;
    GameObject& medkitObject = *group;
    auto* medkit = Game<Morrowcart::MedkitPanel>(content, medkitObject, "MedkitPanel");
    // The status panel lives on a child object, so that it can be built and woken with the
    // medkit's group.
    GameObject& statusObject = MakeChild(medkitObject, "Medkit Party Status");
    auto* status = Game<Morrowcart::PartyStatusPanel>(content, statusObject, "PartyStatusPanel");
    statusObject.Activate();
    scene.push_back(&statusObject);
    if (medkit == nullptr || status == nullptr)
        return false;
    // Called before the fields are set, so that the values written below are the ones that stand.
    medkit->Construct();
    medkit->statusPanel = status;
    medkit->countText =
        ChildLabel(content, medkitObject, scene, "Medkit Count", InColumn(kMedkitLabelPosition, kLeftColumn));
    // Five slots, matching the buttons "Medkit Member 0" to "Medkit Member 4" and the methods
    // UseOnMember0 to UseOnMember4.
    medkit->memberButtons = Morrowcart::NewArray<SpriteUI::SpriteControlBase*>(5);
    bool made = medkit->countText != nullptr;
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        const std::string name = "Medkit Member " + std::to_string(slot);
        const std::string method = "UseOnMember" + std::to_string(slot);
        // The rows have a step of their own, kMedkitButtonStep, and so do not go through Below.
        // Slot 4 lies four steps under the first button.
        const Vector3f at = InColumn(kMedkitFirstButton, kLeftColumn) -
                            Vector3f{0.0f, kMedkitButtonStep * static_cast<float>(slot), 0.0f};
        // Made with an empty word: the member's name is known only during a run.
        SpriteUI::UIButton* button =
            PanelButton(content, medkitObject, scene, name.c_str(), "", at, medkit, method.c_str());
        // Fitted to the longest default name because the button's word is still empty here and has
        // no length to fit.
        if (button != nullptr)
            FitNameToControl(*button->textChild, LongestDefaultName(), kPanelButtonSize.x,
                             kPanelButtonSize.y);
        (*medkit->memberButtons)[static_cast<uint64_t>(slot)] = button;
        made = made && button != nullptr;
    }
    medkitObject.Activate();
    scene.push_back(&medkitObject);
    return made;
}

// The right column's row of portraits: the leader's cart with its wheel, then four members to its
// right. LookSprite first gives them coloured cells, which are then replaced by pictures under the
// same look names.
bool AddPartyPortraits(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    GameObject* group = ColumnGroup(content, panel, "Party Portraits", kRightColumn);
    if (group == nullptr)
        return false;
    GameObject& portraitsObject = *group;
    const Vector3f leader = InColumn(kPortraitLeader, kRightColumn);
    auto* portraits = Game<Morrowcart::PartyPortraits>(content, portraitsObject, "PartyPortraits");
    if (portraits == nullptr)
        return false;
    // The look names come from the game's own text constants, so that the names written here and
    // those the game uses cannot drift apart.
    const std::vector<std::string> leaderLooks = {std::string(Morrowcart::RunTexts::kRunScene),
                                                  std::string(Morrowcart::StopTexts::kStopLookAnimation),
                                                  std::string(Morrowcart::StopTexts::kAltLookAnimation)};
    // The order is walking, lost, dead; the frames set by index in the loop below depend on it.
    const std::vector<std::string> memberLooks = {std::string(Morrowcart::StopTexts::kMemberWalkAnimation),
                                                  std::string(Morrowcart::StopTexts::kMemberLostAnimation),
                                                  std::string(Morrowcart::StopTexts::kMemberDeadAnimation)};
    portraits->leaderSprite =
        LookSprite(content, portraitsObject, scene, "Leader", leader, kPortraitSide, leaderLooks, 1);
    // The leader's looks are the cart, its wheel the wheel; a member walking is a traveller, lost one gone
    // grey under a question mark, dead a cross on a grave.
    if (portraits->leaderSprite != nullptr)
        for (size_t look = 0; look < leaderLooks.size(); ++look)
            (*portraits->leaderSprite->get_States())[look] =
                PictureFrame(leaderLooks[look].c_str(), KitPicture::Cart);
    // Centred on the lower edge of the leader's picture, half a unit in front of it, and two
    // fifths of its size.
    portraits->wheelSprite = LookSprite(content, portraitsObject, scene, "Wheel",
                                        leader + Vector3f{0.0f, -kPortraitSide * 0.5f, -0.5f},
                                        kPortraitSide * 0.4f, {"Turning"}, 3);
    // The cell from the call above is replaced by the wheel's area; the look keeps the name
    // "Turning".
    if (portraits->wheelSprite != nullptr)
        (*portraits->wheelSprite->get_States())[0] = AreaFrame("Turning", KitCellArea(kKitWheelCorner));
    // The leader has a sprite of its own, so index 0 of this array is "Member 1".
    portraits->memberSprites = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(4);
    bool made = portraits->leaderSprite != nullptr && portraits->wheelSprite != nullptr;
    for (int32_t member = 0; member < 4; ++member)
    {
        // A member stands one portrait side further right than the one before: index 0 is one side
        // from the leader, index 3 four sides. At 0.8 of the side, neighbours keep a gap of a
        // fifth of it.
        const std::string name = "Member " + std::to_string(member + 1);
        SpriteUI::StateSprite* sprite =
            LookSprite(content, portraitsObject, scene, name.c_str(),
                       leader + Vector3f{kPortraitSide * static_cast<float>(member + 1), 0.0f, 0.0f},
                       kPortraitSide * 0.8f, memberLooks, 1);
        // The indices here are the positions in memberLooks, so name and picture change together.
        if (sprite != nullptr)
        {
            (*sprite->states)[0] = PictureFrame(memberLooks[0].c_str(), KitPicture::Traveller);
            (*sprite->states)[1] = PropFrame(memberLooks[1].c_str(), PropPicture::MemberLost);
            (*sprite->states)[2] = PropFrame(memberLooks[2].c_str(), PropPicture::MemberDead);
        }
        (*portraits->memberSprites)[static_cast<uint64_t>(member)] = sprite;
        // One failed member does not end the loop: the others are still built and the result is
        // false.
        made = made && sprite != nullptr;
    }
    portraitsObject.Activate();
    scene.push_back(&portraitsObject);
    return made;
}

// The right column's vehicle with its fitting badges, three fitting buttons, and a detail popup in
// the middle of the view.
bool AddEquipmentPanel(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    GameObject* group = ColumnGroup(content, panel, "Equipment Panel", kRightColumn);
    if (group == nullptr)
        return false;
    GameObject& equipmentObject = *group;
    const Vector3f vehicle = InColumn(kEquipmentVehicle, kRightColumn);
    auto* equipment = Game<Morrowcart::EquipmentPanel>(content, equipmentObject, "EquipmentPanel");
    if (equipment == nullptr)
        return false;
    // A look per vehicle a run may have chosen (the option screen's choice, 0 to the store's count), each the
    // vehicle's picture, and, over it, a fitting's overlay per flag position in the variant's frame.
    constexpr size_t kVehicles = Morrowcart::GameStateStore::kStoreIntACount;
    // The loop below looks up a picture for every variant number up to kVehicles, so a store count
    // that differs from the number of pictures stops the build here.
    static_assert(kVehicles == kKitVehiclePictureCount);
    // Look n is named by its number and shows vehicle n's picture, which the loop after this puts
    // in place of the coloured cell.
    equipment->vehicleSprite = LookSprite(content, equipmentObject, scene, "Cart", vehicle, kPortraitSide,
                                          NumberedLooks(kVehicles), 0);
    if (equipment->vehicleSprite != nullptr)
        for (size_t variant = 0; variant < kVehicles; ++variant)
            (*equipment->vehicleSprite->get_States())[variant] =
                AreaFrame(std::to_string(variant).c_str(),
                          KitCellArea(KitVehiclePictureCorner(static_cast<int32_t>(variant))));
    // One overlay per flag position, 0 to 7, stored under that position.
    equipment->overlays = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(8);
    bool made = equipment->vehicleSprite != nullptr;
    for (int32_t position = 0; position < 8; ++position)
    {
        const std::string name = "Fitting Overlay " + std::to_string(position);
        // Badges run along the picture's upper edge from its left corner. The step of 6 equals a
        // badge's side, so they touch without overlapping: position 7 is 42 units right of the
        // corner.
        const Vector3f at = vehicle + Vector3f{-kPortraitSide * 0.5f + 6.0f * static_cast<float>(position),
                                               kPortraitSide * 0.5f, -0.5f};
        // A fitting's golden badge on the cart.
        SpriteUI::StateSprite* overlay =
            LookSprite(content, equipmentObject, scene, name.c_str(), at, 6.0f, {"Fitted"}, position);
        if (overlay != nullptr)
            (*overlay->get_States())[0] =
                AreaFrame("Fitted", KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::FittingBadge)));
        (*equipment->overlays)[static_cast<uint64_t>(position)] = overlay;
        made = made && overlay != nullptr;
    }
    // The two variant objects are empty pieces at the vehicle's place, kept by the behaviour as
    // handles.
    equipment->variantObjectA =
        Handle<api::GameObject>(Piece(&equipmentObject, scene, "Cart Variant A", vehicle));
    equipment->variantObjectB =
        Handle<api::GameObject>(Piece(&equipmentObject, scene, "Cart Variant B", vehicle));
    // The addresses of the three fields, so that one loop can fill them. The entries must stay in
    // step with the method names: field A goes with ShowFirstDetail.
    SpriteUI::SpriteControlBase** buttons[] = {&equipment->entryButtonA, &equipment->entryButtonB,
                                               &equipment->entryButtonC};
    const char* methods[] = {"ShowFirstDetail", "ShowSecondDetail", "ShowThirdDetail"};
    for (int32_t index = 0; index < 3; ++index)
    {
        // The names count from 1 while the arrays count from 0: "Fitting 1" is index 0.
        const std::string name = "Fitting " + std::to_string(index + 1);
        *buttons[index] = PanelButton(content, equipmentObject, scene, name.c_str(), "",
                                      Below(InColumn(kEquipmentFirstButton, kRightColumn), index), equipment,
                                      methods[index]);
        made = made && *buttons[index] != nullptr;
    }
    // Written open: the panel's wake closes it. At the view's middle, beside the column.
    GameObject& detail = Piece(&panel, scene, "Fitting Detail", {});
    // Set in world units, which overrides the empty local place given to Piece.
    detail.GetTransformComponent()->SetPosition(kFittingDetailPosition);
    equipment->detailPopup = Handle<api::GameObject>(detail);
    // Both lines are placed from the popup's origin, the text 30 units under the name.
    equipment->detailNameLabel = ChildLabel(content, detail, scene, "Fitting Name", {-150.0f, 30.0f, 0.0f});
    equipment->detailTextLabel = ChildLabel(content, detail, scene, "Fitting Text", {-150.0f, 0.0f, 0.0f});
    equipmentObject.Activate();
    scene.push_back(&equipmentObject);
    // The labels are checked here because ChildLabel's results went straight into the fields.
    return made && equipment->detailNameLabel != nullptr && equipment->detailTextLabel != nullptr;
}

// Two small helpers of the party panel: the three-way setting picker in the right column and the
// midpoint label, which hangs on the panel itself and scales on its own.
bool AddSmallPanels(DataFolderContent& content, GameObject& panel, std::vector<GameObject*>& scene)
{
    GameObject* group = ColumnGroup(content, panel, "Setting Two Picker", kRightColumn);
    if (group == nullptr)
        return false;
    GameObject& pickerObject = *group;
    auto* picker = Game<Morrowcart::SettingTwoPicker>(content, pickerObject, "SettingTwoPicker");
    GameObject& midpointObject = MakeChild(panel, "Midpoint Label");
    // The label is outside the columns, so its place is converted by OnNarrowestView and its own
    // object is scaled with the screen.
    midpointObject.GetTransformComponent()->SetLocalPosition(OnNarrowestView(kMidpointLabelPosition));
    auto* midpoint = Game<Morrowcart::MidpointLabel>(content, midpointObject, "MidpointLabel");
    // The scaling comes last in the test, so it is tried only when both behaviours exist.
    if (picker == nullptr || midpoint == nullptr || !ScaleWithScreenWidth(content, midpointObject))
        return false;
    // Field, word and method share an index: buttonZero reads "Light" and calls ChooseZero,
    // buttonTwo reads "Heavy" and calls ChooseTwo.
    SpriteUI::UIRadioButton** buttons[] = {&picker->buttonZero, &picker->buttonOne, &picker->buttonTwo};
    const char* words[] = {"Light", "Usual", "Heavy"};
    const char* methods[] = {"ChooseZero", "ChooseOne", "ChooseTwo"};
    bool made = true;
    for (int32_t index = 0; index < 3; ++index)
    {
        *buttons[index] =
            RadioButton(content, pickerObject, scene, words[index],
                        Below(InColumn(kSettingTwoFirstButton, kRightColumn), index), picker, methods[index]);
        made = made && *buttons[index] != nullptr;
    }
    midpoint->label = ChildLabel(content, midpointObject, scene, "Midpoint Text", {});
    // It starts empty, since its text depends on the run.
    if (midpoint->label != nullptr)
        midpoint->label->text = Morrowcart::NewString("");
    // The two bounds lie one button step below and above the label's place, a range of two steps
    // with the place in its middle.
    midpoint->low = kMidpointLabelPosition.y - kPanelButtonStep;
    midpoint->high = kMidpointLabelPosition.y + kPanelButtonStep;
    pickerObject.Activate();
    midpointObject.Activate();
    scene.insert(scene.end(), {&pickerObject, &midpointObject});
    return made && midpoint->label != nullptr;
}

// The mini map's markers, one per route entry at its map place, and the route map panel over them; the
// entries' map markers are set.
bool AddMiniMap(DataFolderContent& content, std::vector<GameObject*>& scene, const RunPanelLinks& links)
{
    // The panel holds the right column's map button and, left of it, the mini map.
    GameObject& panelObject = MakeInactiveObject("Route Map Panel");
    // This object has no parent, so its holder place is set in world units. It takes the part a
    // column group has in the other builders, and its children are placed with InColumn in the
    // same way.
    panelObject.GetTransformComponent()->SetPosition({kColumnHolderX, 0.0f, 0.0f});
    GameObject& mapRoot = MakeChild(panelObject, "Route Mini Map");
    mapRoot.GetTransformComponent()->SetLocalPosition(InColumn(kMiniMapOrigin, kRightColumn));
    GameObject& markers = MakeChild(mapRoot, "Markers");
    markers.GetTransformComponent()->SetLocalPosition({});
    scene.insert(scene.end(), {&mapRoot, &markers});
    auto* panel = Game<Morrowcart::RouteMapPanel>(content, panelObject, "RouteMapPanel");
    // The controller and its route entries must exist before this runs, since a marker is made per
    // entry. The scaling is tried last, after the links have been tested.
    if (panel == nullptr || links.controller == nullptr || links.controller->routeEntries == nullptr ||
        links.pathPrefab == nullptr || !ScaleWithScreenWidth(content, panelObject))
        return false;
    ScriptingList<Morrowcart::RouteEntry*>& entries = *links.controller->routeEntries;
    // The entries themselves are changed here: each one keeps the marker made for it. An empty
    // list gives a map without markers.
    for (int32_t index = 0; index < entries.GetCount(); ++index)
    {
        Morrowcart::RouteEntry* entry = entries[index];
        // The entries' places on the route screen's map, drawn smaller; each hidden until the panel's refresh
        // shows the entries passed and the current one.
        const api::Vector3 at = entry->marker->get_transform()->get_localPosition();
        // The entry's x and y are multiplied by kMiniMapScale and its depth is dropped, so the
        // markers lie flat on the map. The cell number passed is a placeholder, because the frame
        // is replaced below.
        SpriteUI::StateSprite* marker =
            LookSprite(content, markers, scene, Morrowcart::Utf8(entry->name).c_str(),
                       Vector3f{at.x, at.y, 0.0f} * kMiniMapScale, kMiniMapMarkerSide, {"Stop"},
                       static_cast<int32_t>(index));
        if (marker == nullptr)
            return false;
        (*marker->states)[0] = PropFrame("Stop", PropPicture::MapStop);
        entry->mapMarker = marker->get_gameObject();
        // LookSprite activated the marker, so it is closed again through the engine object behind
        // its handle.
        static_cast<GameObject*>(entry->mapMarker->GetCachedPtr())->Deactivate(kDeactivateNormal);
    }
    panel->mapRoot = Handle<api::GameObject>(mapRoot);
    // The links lend the prefab; the panel keeps the handle and nothing is copied here.
    panel->pathPrefab = links.pathPrefab;
    panel->distanceLabel = ChildLabel(content, mapRoot, scene, "Mini Map Distance", kMiniMapDistancePlace);
    if (panel->distanceLabel != nullptr)
    {
        // Empty until the panel has a distance to show.
        panel->distanceLabel->text = Morrowcart::NewString("");
        // Smaller than the screen's labels, on lines that end before the party panel's buttons.
        panel->distanceLabel->characterSize = kMiniMapDistanceSize;
        panel->distanceLabel->maxWidth = kMiniMapDistanceWidth;
    }
    // Tapping the button calls the panel's Refresh, the same step that decides which markers show.
    const bool button = PanelButton(content, panelObject, scene, "Map", "Map",
                                    InColumn(kMiniMapButton, kRightColumn), panel, "Refresh") != nullptr;
    // The inner objects are activated while the root is still inactive, so they wake together with
    // it, when the fields are set.
    markers.Activate();
    mapRoot.Activate();
    panelObject.Activate();
    scene.push_back(&panelObject);
    return button && panel->distanceLabel != nullptr;
}

// The pennant that moves along a track to show the stop ahead. The track is a root object, so the
// marker's place is relative to kMarkerTrackOrigin.
bool AddDestinationMarker(DataFolderContent& content, std::vector<GameObject*>& scene,
                          const RunPanelLinks& links)
{
    GameObject& track = MakeInactiveObject("Marker Track");
    track.GetTransformComponent()->SetPosition(kMarkerTrackOrigin);
    scene.push_back(&track);
    GameObject& markerObject = MakeChild(track, "Destination Marker");
    // On the track's line: made below the placed track, it kept the world's origin, the middle of the view,
    // where it lay behind the panels' controls and never over the horizon.
    markerObject.GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // A state per route entry id, which the endless mode's offer kinds share at 3 and 6, each the pennant
    // over its cairn that marks the destination ahead on the road.
    SpriteUI::StateSprite* sprite = scene_parts::SheetSprite(content, markerObject, 24.0f, 24.0f);
    auto* marker = Game<Morrowcart::DestinationMarker>(content, markerObject, "DestinationMarker");
    // A missing controller or route list fails here, because the number of states is taken from
    // that list.
    if (sprite == nullptr || marker == nullptr || links.controller == nullptr ||
        links.controller->routeEntries == nullptr)
        return false;
    // At least 7 states, so that index 6 exists even on a short route: 4 entries still give 7
    // states, and 12 entries give 12.
    const int32_t states = std::max(links.controller->routeEntries->GetCount(), 7);
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(static_cast<uint64_t>(states));
    for (int32_t state = 0; state < states; ++state)
        (*sprite->states)[static_cast<uint64_t>(state)] =
            AreaFrame(std::to_string(state).c_str(),
                      KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::DestinationFlag)));
    // Run by hand before activation, so that the marker wakes already constructed.
    marker->Construct();
    // The marker's own flag is set first; it wakes when the track above it is activated.
    markerObject.Activate();
    track.Activate();
    scene.push_back(&markerObject);
    return true;
}

// The weather strip: a tile that serves as the row's template, and the row behaviour that uses it.
bool AddConditionRow(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    // The holder stays inactive, which keeps the template itself from showing or running while the
    // row can still refer to it.
    GameObject& holder = MakeInactiveObject("Condition Tiles");
    GameObject& tile = MakeChild(holder, "Condition Tile");
    constexpr float kTileWidth = 128.0f;
    // The tile's width is a constant because the row's wrap margin below must agree with it.
    SpriteUI::StateSprite* sprite = scene_parts::SheetSprite(content, tile, kTileWidth, 24.0f);
    GameObject& rowObject = MakeInactiveObject("Condition Row");
    auto* row = Game<Morrowcart::ConditionTileRow>(content, rowObject, "ConditionTileRow");
    scene.insert(scene.end(), {&holder, &tile, &rowObject});
    if (sprite == nullptr || row == nullptr)
        return false;
    // The looks of no condition (0) and of the conditions' animations 1 to 5, the first until a condition
    // comes: the cold snap's (condition 2, look 1) snowfall, heavy rain's (condition 3, look 2) rain; no
    // condition and those the folder's events never set show nothing.
    sprite->playDefaultOnStart = true;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(6);
    // The index is the number of the look, not of the condition. Look 1 takes the snow strip and
    // look 2 the rain strip, while 0, 3, 4 and 5 keep the empty cell.
    for (int32_t look = 0; look < 6; ++look)
    {
        const std::string name = "Condition " + std::to_string(look);
        KitSheetArea area = KitCellArea(kKitEmptyCorner);
        if (look == 1)
            area = KitConditionStripArea(ConditionStrip::Snow);
        else if (look == 2)
            area = KitConditionStripArea(ConditionStrip::Rain);
        (*sprite->states)[static_cast<uint64_t>(look)] = AreaFrame(name.c_str(), area);
    }
    // The written scene keeps no constructor values: the row's are set as written.
    row->Speed = 400.0f;
    row->OverlapDivisor = 1.0f;
    row->TilePrefab = Handle<api::GameObject>(tile);
    // One tile's width; changing kTileWidth changes the sprite and the margin together.
    row->WrapMargin = kTileWidth;
    row->OffsetY = kConditionRowY;
    row->OffsetZ = -0.5f;
    // Only the tile's own flag: below the inactive holder it does not wake.
    tile.Activate();
    rowObject.Activate();
    return true;
}

// Two offer slots with their take buttons, a note for when there are none, and the button that
// refreshes them. The root has no parent, and the slots scale with the screen one by one.
bool AddFactoryOffers(DataFolderContent& content, std::vector<GameObject*>& scene, const RunPanelLinks& links)
{
    GameObject& panelObject = MakeInactiveObject("Factory Offers");
    auto* panel = Game<Morrowcart::FactoryOfferPanel>(content, panelObject, "FactoryOfferPanel");
    if (panel == nullptr || links.controller == nullptr)
        return false;
    // The popup prefab is the one the controller already uses. When it has none, the panel is
    // still built but the result is false.
    panel->popupPrefab = links.controller->messagePopupPrefab;
    panel->offerSlots = Morrowcart::NewArray<api::GameObject*>(2);
    bool made = panel->popupPrefab != nullptr;
    // The method at an index belongs to the slot at that index: slot 0 calls TakeOfferOne.
    const char* takes[] = {"TakeOfferOne", "TakeOfferTwo"};
    for (int32_t slot = 0; slot < 2; ++slot)
    {
        // The slot's label is its own, the first the panel finds below it.
        const std::string name = "Factory Offer " + std::to_string(slot + 1);
        GameObject& slotObject = MakeChild(panelObject, name.c_str());
        // The label sits on the slot object itself, and slot 1 lies one kFactorySlotStep below
        // slot 0. ChildLabel is not used, because it would mark the slot to open with the font,
        // while opening it is the panel's task.
        SpriteUI::SpriteText* label =
            scene_parts::KitLabel(content, slotObject,
                                  OnNarrowestView(kFactorySlotPosition) -
                                      Vector3f{0.0f, kFactorySlotStep * static_cast<float>(slot), 0.0f});
        if (label != nullptr)
        {
            // An offer's text on two smaller lines, its take button left of them.
            label->characterSize = kFactoryOfferTextSize;
            label->maxWidth = kFactoryOfferTextWidth;
        }
        // The tests run from left to right and stop at the first false, so after one failure the
        // later scaling and take button are not made.
        made = made && label != nullptr && ScaleWithScreenWidth(content, slotObject) &&
               PanelButton(content, slotObject, scene, "Take", "Take", kFactoryTakeOffset, panel,
                           takes[slot]) != nullptr;
        (*panel->offerSlots)[static_cast<uint64_t>(slot)] = Handle<api::GameObject>(slotObject);
        // Written closed: the panel's refresh shows a slot per offer.
        scene.push_back(&slotObject);
    }
    // The note takes the first slot's place and, like the slots, is left closed for the panel to
    // show.
    GameObject& empty = MakeChild(panelObject, "No Factory Offers");
    SpriteUI::SpriteText* note = scene_parts::KitLabel(content, empty, OnNarrowestView(kFactorySlotPosition));
    if (note != nullptr)
        note->text = Morrowcart::NewString("No offers");
    panel->emptyState = Handle<api::GameObject>(empty);
    // The button keeps to the right column: on a 4:3 screen as far in as the column's holder moves it.
    SpriteUI::UIButton* offers = PanelButton(
        content, panelObject, scene, "Offers", "Offers",
        kFactoryOffersButton - Vector3f{kColumnHolderWideX - kColumnHolderX, 0.0f, 0.0f}, panel, "Refresh");
    // The null test of the button must come before its anchoring, which reads through the pointer.
    made = made && note != nullptr && ScaleWithScreenWidth(content, empty) && offers != nullptr &&
           AnchorToScreenEdge(content, *offers);
    // The root is activated last; the slots and the note below it remain closed.
    panelObject.Activate();
    scene.insert(scene.end(), {&empty, &panelObject});
    return made;
}
} // namespace run_panels

// The entry for a run scene's helper panels. The links must hold the controller, the switchers and
// the path prefab, since several builders read them; a missing one ends in false.
bool AddRunPanels(DataFolderContent& content, std::vector<GameObject*>& scene, const RunPanelLinks& links)
{
    // With no parent, both panels are roots at the world's origin, so local places below them
    // equal world places.
    GameObject& travelPanel = run_panels::Piece(nullptr, scene, "Travel Panel", {});
    GameObject& partyPanel = run_panels::Piece(nullptr, scene, "Party Panel", {});
    // Written closed, so that its panels wake together once every field is set.
    travelPanel.Deactivate(kDeactivateNormal);
    partyPanel.Deactivate(kDeactivateNormal);
    // Within a chain the first failure skips the builders after it. The party chain is evaluated
    // separately, so it runs even when the travel chain failed.
    const bool travel = run_panels::AddTravelControls(content, travelPanel, scene, links) &&
                        run_panels::AddPacePanel(content, travelPanel, scene) &&
                        run_panels::AddMedkitPanel(content, travelPanel, scene);
    const bool party = run_panels::AddPartyPortraits(content, partyPanel, scene) &&
                       run_panels::AddEquipmentPanel(content, partyPanel, scene) &&
                       run_panels::AddSmallPanels(content, partyPanel, scene);
    // Both panels are opened whatever the results, and this is the moment at which the groups
    // activated inside them wake.
    travelPanel.Activate();
    partyPanel.Activate();
    // These stand outside the two panels and are built only if both chains succeeded, in this
    // order, stopping at the first failure.
    return travel && party && run_panels::AddMiniMap(content, scene, links) &&
           run_panels::AddDestinationMarker(content, scene, links) &&
           run_panels::AddConditionRow(content, scene) && run_panels::AddFactoryOffers(content, scene, links);
}

namespace
{
// The word of the offers' button made last lies just in front of it: a unit nearer, it would show over the
// arrival's and the shops' backdrops.
void NearOfferWord(DataFolderContent& content)
{
    // Relies on the last registered label being the word of the button just made, so it must be
    // called directly after a successful WordButton, before another label is made.
    content.kitAssetUsers.labels.back().activateWithFont->GetTransformComponent()->SetLocalPosition(
        {0.0f, 0.0f, kRouteOfferWordDepth});
}
} // namespace

// Fills the play screen's two offers, each with a name, an info line and an accept button, and
// adds the name generator and the share button. The screen is also the target of the buttons'
// methods.
bool AddRouteOffers(DataFolderContent& content, GameObject& offersRoot, std::vector<GameObject*>& scene,
                    Morrowcart::PlayScreen& screen)
{
    // Addresses of the screen's fields, so that the loop can write them by offer number. The four
    // tables used in the loop, with kOfferCorners, must keep the same order.
    SpriteUI::SpriteText** names[] = {&screen.offerNameLabel0, &screen.offerNameLabel1};
    SpriteUI::SpriteText** infos[] = {&screen.offerInfoLabel0, &screen.offerInfoLabel1};
    const char* accepts[] = {"AcceptFirstOffer", "AcceptSecondOffer"};
    bool made = true;
    for (size_t offer = 0; offer < 2; ++offer)
    {
        // Object names count from 1: offer 0 makes "Offer Name 1" and its button calls
        // AcceptFirstOffer.
        const std::string number = std::to_string(offer + 1);
        // The offsets of the info line and the button are added to the corner before
        // OnNarrowestView, so the whole offer is converted together.
        const Vector3f corner = kOfferCorners[offer];
        *names[offer] = run_panels::ChildLabel(content, offersRoot, scene, ("Offer Name " + number).c_str(),
                                               OnNarrowestView(corner));
        *infos[offer] = run_panels::ChildLabel(content, offersRoot, scene, ("Offer Info " + number).c_str(),
                                               OnNarrowestView(corner + kOfferInfoOffset));
        for (SpriteUI::SpriteText* label : {*names[offer], *infos[offer]})
            if (label != nullptr)
                label->characterSize = kOfferTextSize;
        // Only the name is given a width and may wrap; the info line keeps its single-line form.
        if (*names[offer] != nullptr)
        {
            (*names[offer])->maxWidth = kOfferNameWidth;
            (*names[offer])->multiline = true;
        }
        SpriteUI::UIButton* accept = scene_parts::WordButton(
            content, offersRoot, scene, ("Accept Offer " + number).c_str(), "Accept",
            OnNarrowestView(corner + kOfferAcceptOffset), kPanelButtonSize, &screen, accepts[offer]);
        // Called at once, while the accept word is still the last label registered.
        if (accept != nullptr)
            NearOfferWord(content);
        // The null tests come first because the scaling calls after them dereference the same
        // pointers. A failure in the first offer does not stop the second from being built.
        made = made && *names[offer] != nullptr && *infos[offer] != nullptr && accept != nullptr &&
               ScaleWithScreenWidth(content, **names[offer]) &&
               ScaleWithScreenWidth(content, **infos[offer]) && ScaleWithScreenWidth(content, *accept);
    }
    // The generator of the offers' names.
    GameObject& namesObject = scene_parts::MakeInactiveObject("Offer Names");
    // Kept as a flag and not returned at once, so that the share button is still built when the
    // generator is missing.
    const bool generator =
        run_panels::Game<Morrowcart::NameGenerator>(content, namesObject, "NameGenerator") != nullptr;
    namesObject.Activate();
    scene.push_back(&namesObject);
    // Unlike the accept buttons, this one uses its place as given and is not scaled with the
    // screen's width.
    SpriteUI::UIButton* share =
        scene_parts::WordButton(content, offersRoot, scene, "Share Offers", "Share", kOfferShareButton,
                                kPanelButtonSize, &screen, "ShareOffers");
    if (share != nullptr)
    {
        NearOfferWord(content);
        // The screen keeps the button's object, so that it can address the button as a whole.
        screen.shareButton = share->get_gameObject();
    }
    return made && generator && share != nullptr;
}
