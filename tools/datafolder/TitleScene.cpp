// The title "Menu" and its pieces: the name entries, the slot screen, the set-up panels (option select,
// stage picker, supply allocation, run set-up), the menu, roster and toggle list panels and the set-up's
// backdrops.

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/materials/Material.h"
#include "game/MorrowcartImage.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SaveChoicePanel.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/NameEntryScreens.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/OptionSelectScreen.h"
#include "game/screens/OptionsPanel.h"
#include "game/screens/RosterPanel.h"
#include "game/screens/RunStartLinks.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/SetupTexts.h"
#include "game/screens/SlotTextEntry.h"
#include "game/screens/StagePicker.h"
#include "game/screens/SupplyAllocation.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/screens/ToggleListPanel.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneAdders.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/PanelBackdrop.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"
#include "tools/datafolder/SharedSceneParts.h"
#include "tools/datafolder/SlotNameWords.h"
#include "tools/datafolder/TitleWords.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game_scenes
{
// The control a screen's navigation focuses first.
void MarkDefaultControl(SpriteUI::SpriteControlBase& control)
{
    control.navPriority = 1;
}

// A kit text field of one line at the local point below the parent, drawing the kit sheet's cell in every
// state; its typed text shows in the kit's font. Null when the behaviour cannot be made.
constexpr float kNameFieldWidth = 200.0f;
constexpr float kNameFieldHeight = 40.0f;
SpriteUI::UITextField* NameField(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at)
{
    GameObject& fieldObject = MakeChild(parent, name);
    fieldObject.GetTransformComponent()->SetLocalPosition(at);
    DrawWithKitSheet(content, fieldObject);
    auto* field = KitBehaviour<SpriteUI::UITextField>(content, fieldObject, "UITextField");
    if (field != nullptr)
    {
        field->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        field->width = kNameFieldWidth;
        field->height = kNameFieldHeight;
        field->pixelPerfect = false;
        field->autoResize = false;
        field->margins = {10.0f, 5.0f};
        field->caretSize = {2.0f, 30.0f};
        field->showCaretOnMobile = true;
        for (size_t state = 0; state < field->stateAnimations->length; ++state)
            if ((*field->stateAnimations)[state] != nullptr)
                (*field->stateAnimations)[state] = CellFrame((*field->stateAnimations)[state]->name, 2);
    }
    fieldObject.Activate();
    scene.push_back(&fieldObject);
    return field;
}

// The hint beside a name field, on the field's hint object: what the field names, right-aligned before the
// field's left edge; it wakes once it has the kit's font.
bool NameHint(DataFolderContent& content, GameObject& hint, std::vector<GameObject*>& scene, const char* text)
{
    GameObject& labelObject = MakeChild(hint, "Hint Label");
    SpriteUI::SpriteText* label =
        KitLabel(content, labelObject, {-kNameFieldWidth / 2.0f - 12.0f, 0.0f, 0.0f});
    scene.push_back(&labelObject);
    if (label == nullptr)
        return false;
    label->anchor = SpriteUI::TextAnchorPoint::MiddleRight;
    label->alignment = SpriteUI::TextAlign::Right;
    label->text = NewString(text);
    content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
    return true;
}

// The name entry's card: behind the fields, their hints and the leader label, in front of the set-up's
// backdrop, so that the slot buttons dimmed below (their right edge at x 270) do not show through the hints
// right-aligned before the fields. It covers the first two slot buttons whole and ends in the gap above the
// third.
constexpr float kNameCardDepth = -0.75f;
constexpr BackdropArea kNameCard{20.0f, -11.0f, 520.0f, 335.0f};

// The new-run panel's party name entry: "Party Name Entry" over "Leader Field" (focused when the panel first
// shows) and its hint, the leader label, the member panel with "Member Field 1" to "4" and their hints, and
// the second stage's confirm button and restart button ("Confirm", "Restart"); confirming shows the next
// set-up panel. Null when a behaviour cannot be made.
PartyNameEntry* AddPartyNameEntry(DataFolderContent& content, std::vector<GameObject*>& scene,
                                  GameObject& panel, ScreenSwitcher* setup, api::GameObject* nextPanel)
{
    GameObject& entryObject = MakeChild(panel, "Party Name Entry");
    auto* entry = GameBehaviour<PartyNameEntry>(content, entryObject, "PartyNameEntry");
    SpriteUI::UITextField* leaderField =
        NameField(content, panel, scene, "Leader Field", kLeaderFieldPosition);
    // The leader's field takes the keyboard focus when the panel first shows: the name is typed at once.
    const bool focused =
        leaderField != nullptr &&
        AddScriptBehaviour(content, *static_cast<GameObject*>(leaderField->get_gameObject()->GetCachedPtr()),
                           kMorrowcartImageName, "FocusOnStart") != nullptr;
    GameObject& leaderHint = TitlePiece(&panel, scene, "Leader Hint", kLeaderFieldPosition);
    bool hinted = NameHint(content, leaderHint, scene, kTitleWordsLeaderHint);
    GameObject& memberPanel = TitlePiece(&panel, scene, "Member Panel", {});
    GameObject& stageTwo = TitlePiece(&panel, scene, "Stage Two", {});
    // The leader label heads both stages: "Name your leader" over the leader's field, whose hint hides while
    // the field has the focus (it has it from the start), then the accepted name over the members' fields.
    // It ends at the fields' right edge, so that it stays on the narrowest screen.
    GameObject& leaderLabelObject = MakeChild(panel, "Leader Label");
    SpriteUI::SpriteText* leaderLabel = KitLabel(
        content, leaderLabelObject, {kLeaderFieldPosition.x + kNameFieldWidth / 2.0f, 320.0f, -1.0f});
    // It wakes once it has the kit's font.
    if (leaderLabel != nullptr)
    {
        leaderLabel->anchor = SpriteUI::TextAnchorPoint::UpperRight;
        leaderLabel->alignment = SpriteUI::TextAlign::Right;
        leaderLabel->text = NewString(Morrowcart::NameEntryTexts::kLeaderLabelDefault);
        content.kitAssetUsers.labels.back().activateWithFont = &leaderLabelObject;
    }
    scene.push_back(&leaderLabelObject);
    SpriteUI::UIButton* confirm =
        PopupButton(content, stageTwo, scene, "Confirm", kPartyConfirmButton, entry, "Confirm");
    SpriteUI::UIButton* restart =
        PopupButton(content, stageTwo, scene, "Restart", kPartyRestartButton, entry, "Restart");
    bool made = entry != nullptr && focused && leaderLabel != nullptr && confirm != nullptr &&
                restart != nullptr && AddBackdropOver(content, panel, scene, kNameCardDepth, kNameCard);
    ScriptingArrayOf<SpriteUI::UITextField*>* fields = NewArray<SpriteUI::UITextField*>(4);
    ScriptingArrayOf<api::GameObject*>* hints = NewArray<api::GameObject*>(4);
    for (size_t index = 0; index < std::size(kMemberFieldPositions); ++index)
    {
        const std::string number = std::to_string(index + 1);
        SpriteUI::UITextField* field = NameField(
            content, memberPanel, scene, ("Member Field " + number).c_str(), kMemberFieldPositions[index]);
        GameObject& hint =
            TitlePiece(&memberPanel, scene, ("Member Hint " + number).c_str(), kMemberFieldPositions[index]);
        hinted = NameHint(content, hint, scene, kTitleWordsMemberHints[index]) && hinted;
        made = made && field != nullptr;
        (*fields)[index] = field;
        (*hints)[index] = Handle<api::GameObject>(hint);
    }
    made = made && hinted;
    if (made)
    {
        entry->Construct();
        entry->leaderField = leaderField;
        entry->leaderHint = Handle<api::GameObject>(leaderHint);
        entry->memberFields = fields;
        entry->memberHints = hints;
        entry->memberPanel = Handle<api::GameObject>(memberPanel);
        entry->stageTwoObject = Handle<api::GameObject>(stageTwo);
        entry->leaderLabel = leaderLabel;
        entry->confirmButton = confirm;
        entry->auxButton = restart;
        entry->switcher = setup;
        entry->nextPanel = nextPanel;
    }
    entryObject.Activate();
    scene.push_back(&entryObject);
    return made ? entry : nullptr;
}

// The title's slot screen over the switcher's main panel: four slot buttons (each choosing its slot) with
// their delete buttons and busy marks, the message panel with its label, the closed fetch indicator, new-run
// options, delete dialog and save choice, and the set-up panels behind a switcher of their own.
SaveSlotScreen* AddSlotScreen(DataFolderContent& content, std::vector<GameObject*>& scene,
                              GameObject& slotsPanel, bool& made)
{
    ScreenSwitcher* setup = MakeSwitcherOver(
        content, scene, "Setup Switcher",
        {"NewRunPanel", "EndlessPanel", "ResumePanelA", "ResumePanelB", "ResumePanelC", "ResumePanelD"});
    // The set-up's panels show over the title: keys and pads stay among the shown panel's controls.
    if (setup != nullptr)
        setup->holdsFocus = true;
    GameObject& screenObject = MakeInactiveObject("Slot Screen");
    auto* screen = GameBehaviour<SaveSlotScreen>(content, screenObject, "SaveSlotScreen");
    made = made && setup != nullptr && screen != nullptr;
    GameObject& message = MakeInactiveObject("Message Panel");
    GameObject& messageText = MakeChild(message, "Message Text");
    SpriteUI::SpriteText* messageLabel = KitLabel(content, messageText, kTitleMessagePosition);
    messageText.Activate();
    GameObject& deleteDialog = MakeInactiveObject("Delete Dialog");
    auto* dialog = GameBehaviour<DeleteSlotDialog>(content, deleteDialog, "DeleteSlotDialog");
    GameObject& deleteTitle = MakeChild(deleteDialog, "Delete Title");
    SpriteUI::SpriteText* deleteLabel = KitLabel(content, deleteTitle, kTitleMessagePosition);
    deleteTitle.Activate();
    // Below the question: its confirm deletes the slot's run, its cancel keeps it.
    const bool deleteButtons =
        WordButton(content, deleteDialog, scene, "Delete Confirm", kTitleWordsDelete, kDeleteConfirmButton,
                   {kPopupButtonWidth * 0.75f, kSlotDeleteSize.y}, dialog, "Confirm") != nullptr &&
        AsBackControl(WordButton(content, deleteDialog, scene, "Delete Cancel", kTitleWordsCancel,
                                 kDeleteCancelButton, {kPopupButtonWidth * 0.75f, kSlotDeleteSize.y}, dialog,
                                 "Cancel"));
    GameObject& choice = MakeInactiveObject("Save Choice");
    auto* choicePanel = GameBehaviour<SaveChoicePanel>(content, choice, "SaveChoicePanel");
    GameObject& firstSummary = MakeChild(choice, "First Summary");
    GameObject& secondSummary = MakeChild(choice, "Second Summary");
    SpriteUI::SpriteText* firstLabel = KitLabel(content, firstSummary, kTitleMessagePosition);
    SpriteUI::SpriteText* secondLabel =
        KitLabel(content, secondSummary, {kTitleMessagePosition.x, kTitleMessagePosition.y - 32.0f, 0.0f});
    firstSummary.Activate();
    secondSummary.Activate();
    GameObject& fetching = MakeInactiveObject("Fetching");
    GameObject& options = MakeInactiveObject("New Run Options");
    scene.insert(scene.end(), {&message, &messageText, &deleteDialog, &deleteTitle, &choice, &firstSummary,
                               &secondSummary, &fetching, &options});
    made = made && messageLabel != nullptr && dialog != nullptr && deleteLabel != nullptr && deleteButtons &&
           choicePanel != nullptr && firstLabel != nullptr && secondLabel != nullptr;
    if (!made)
        return nullptr;
    screen->Construct();
    screen->switcher = setup;
    api::GameObject** panels[] = {&screen->newRunPanel,  &screen->endlessPanel, &screen->resumePanelA,
                                  &screen->resumePanelB, &screen->resumePanelC, &screen->resumePanelD};
    for (size_t index = 0; index < std::size(panels); ++index)
        *panels[index] = (*setup->entries)[index]->panelObject;
    screen->messagePanel = Handle<api::GameObject>(message);
    screen->messageText = messageLabel;
    screen->deleteDialogObject = Handle<api::GameObject>(deleteDialog);
    screen->saveChoiceObject = Handle<api::GameObject>(choice);
    screen->fetchIndicator = Handle<api::GameObject>(fetching);
    screen->newRunOptions = Handle<api::GameObject>(options);
    dialog->screen = screen;
    dialog->titleText = deleteLabel;
    choicePanel->panelRoot = Handle<api::GameObject>(choice);
    choicePanel->summaryFirst = firstLabel;
    choicePanel->summarySecond = secondLabel;
    screen->slotButtons = NewArray<SpriteUI::UIButton*>(std::size(kSlotButtonPositions));
    screen->slotDeleteButtons = NewArray<api::Component*>(std::size(kSlotButtonPositions));
    screen->slotBusyMarks = NewArray<api::Component*>(std::size(kSlotButtonPositions));
    for (size_t slot = 0; slot < std::size(kSlotButtonPositions); ++slot)
    {
        const std::string number = std::to_string(slot);
        // The slot's text is its saved run's summary, wrapped on the button.
        SpriteUI::UIButton* button =
            WordButton(content, slotsPanel, scene, ("Slot " + number).c_str(),
                       std::string(TitleTexts::kEmptySlotText).c_str(), kSlotButtonPositions[slot],
                       {kPopupButtonWidth, kPopupButtonHeight}, screen, ("SelectSlot" + number).c_str());
        made = made && button != nullptr;
        if (button != nullptr)
        {
            button->textChild = content.kitAssetUsers.labels.back().label;
            FitLinesToControl(*button->textChild, kPopupButtonWidth, kPopupButtonHeight, 3);
            (*screen->slotButtons)[slot] = button;
        }
        const Vector3f beside = kSlotButtonPositions[slot] + Vector3f(kSlotMarkOffset, 0.0f, 0.0f);
        // A saved slot's delete asks whether to delete its run: the way to end a run that cannot go on.
        SpriteUI::UIButton* remove =
            WordButton(content, slotsPanel, scene, ("Delete " + number).c_str(), kTitleWordsDelete,
                       kSlotButtonPositions[slot] + Vector3f(kSlotDeleteOffset, 0.0f, 0.0f), kSlotDeleteSize,
                       screen, ("AskDelete" + number).c_str());
        GameObject& busy = TitlePiece(&slotsPanel, scene, ("Busy " + number).c_str(), beside);
        made = made && remove != nullptr;
        if (remove != nullptr)
            (*screen->slotDeleteButtons)[slot] = remove->get_transform();
        (*screen->slotBusyMarks)[slot] = Handle<api::Component>(*busy.GetTransformComponent());
    }
    screenObject.Activate();
    scene.push_back(&screenObject);
    return screen;
}

// A closed set-up panel joining the switcher's entries: a kit panel deactivated when dismissed, shown by its
// bring-in. Its children are built while it is closed, so that they wake only as it shows.
GameObject* AddSetupPanel(DataFolderContent& content, std::vector<GameObject*>& scene,
                          ScreenSwitcher& switcher, const char* name)
{
    GameObject& panelObject = MakeInactiveObject(name);
    auto* panel = KitBehaviour<SpriteUI::UIPanel>(content, panelObject, "UIPanel");
    scene.push_back(&panelObject);
    if (panel == nullptr)
        return nullptr;
    panel->deactivateWhenDismissed = true;
    auto* entry = script_runtime::New<PanelEntry>();
    entry->panelObject = Handle<api::GameObject>(panelObject);
    entry->panel = panel;
    ScriptingArrayOf<PanelEntry*>* entries = NewArray<PanelEntry*>(switcher.entries->length + 1);
    for (size_t index = 0; index < switcher.entries->length; ++index)
        (*entries)[index] = (*switcher.entries)[index];
    (*entries)[switcher.entries->length] = entry;
    switcher.entries = entries;
    return &panelObject;
}

// The set-up's second way of naming the party, on the closed set-up panel "SlotNamesPanel" and reached from
// the new-run panel by its link "Slot Names Link": "Slot Name Entry" (the slot name entry, on its text
// field's object) over the five slots "Name Slot 0" to "4" filled with default names as the panel first
// shows, the leader's "Slot Draw" (a new default name) and the companions' "Slot Edit 1" to "4" (each moves
// the field onto its slot, whose Return keeps the typed name), the field's hint and typing mark, "Slot Names
// Done" (closes the keyboard) and "Slot Names Confirm", which names the party from the slots and shows the
// next panel. False when a behaviour cannot be made.
bool AddSlotNameEntry(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& setup,
                      GameObject& newRunPanel, api::GameObject* nextPanel)
{
    GameObject* panel = AddSetupPanel(content, scene, setup, kSlotNamesPanelName);
    GameObject& linkObject = MakeChild(newRunPanel, "Slot Names Link");
    auto* link = GameBehaviour<ModeLink>(content, linkObject, "ModeLink");
    linkObject.Activate();
    scene.push_back(&linkObject);
    if (panel == nullptr || link == nullptr)
        return false;
    link->switcher = &setup;
    link->panelName = NewString(kSlotNamesPanelName);
    constexpr Vector2f kRowButton{60.0f, 40.0f};
    constexpr Vector2f kPanelButton{160.0f, 50.0f};
    bool made = WordButton(content, linkObject, scene, "Name Slots", kSlotNamesWordLink, kSlotNamesLinkButton,
                           {200.0f, 50.0f}, link, "Show") != nullptr;
    SpriteUI::UITextField* field =
        NameField(content, *panel, scene, "Slot Name Entry", kSlotNameFieldPosition);
    auto* entry = field != nullptr
                      ? GameBehaviour<SlotTextEntryB>(
                            content, *static_cast<GameObject*>(field->get_gameObject()->GetCachedPtr()),
                            "SlotTextEntryB")
                      : nullptr;
    if (!made || entry == nullptr)
        return false;
    entry->Construct();
    for (size_t slot = 0; slot < std::size(kNameSlotPositions); ++slot)
    {
        const std::string number = std::to_string(slot);
        SpriteUI::SpriteText* label =
            ChildLabel(content, *panel, scene, ("Name Slot " + number).c_str(), kNameSlotPositions[slot]);
        if (label != nullptr)
            label->characterSize = kNameSlotLineHeight;
        (*entry->slots)[slot] = label;
        // The row's button stands level with the middle of its slot's line.
        const Vector3f beside{kSlotRowButtonX, kNameSlotPositions[slot].y - 10.0f,
                              kNameSlotPositions[slot].z};
        SpriteUI::UIButton* button =
            slot == 0
                ? WordButton(content, *panel, scene, "Slot Draw", kSlotNamesWordDraw, beside, kRowButton,
                             entry, "RandomSlot0")
                : WordButton(content, *panel, scene, ("Slot Edit " + number).c_str(), kSlotNamesWordEdit,
                             beside, kRowButton, entry, ("EditSlot" + number).c_str());
        made = made && label != nullptr && button != nullptr;
    }
    SpriteUI::SpriteText* hint = ChildLabel(content, *panel, scene, "Slot Field Hint", kSlotNameNotePosition);
    SpriteUI::SpriteText* typing =
        ChildLabel(content, *panel, scene, "Slot Typing Mark", kSlotNameNotePosition);
    SpriteUI::UIButton* done = WordButton(content, *panel, scene, "Slot Names Done", kSlotNamesWordDone,
                                          kSlotNamesDoneButton, kPanelButton, entry, "CloseKeyboard");
    SpriteUI::UIButton* confirm =
        WordButton(content, *panel, scene, "Slot Names Confirm", kSlotNamesWordConfirm,
                   kSlotNamesConfirmButton, kPanelButton, entry, "Confirm");
    made = made && hint != nullptr && typing != nullptr && done != nullptr && confirm != nullptr;
    if (!made)
        return false;
    hint->text = NewString(kSlotNamesWordFieldHint);
    typing->text = NewString(kSlotNamesWordTyping);
    hint->maxWidth = kSlotNameNoteWidth;
    typing->maxWidth = kSlotNameNoteWidth;
    // The field's Return keeps the typed name in the slot being edited.
    field->commitTarget = entry;
    field->commitMethod = NewString("CommitTypedName");
    entry->fieldHint = hint->get_gameObject();
    entry->focusIndicator = typing->get_gameObject();
    entry->auxButton = done;
    entry->confirmButton = confirm;
    entry->switcher = &setup;
    entry->confirmSwitcher = &setup;
    entry->confirmPanel = nextPanel;
    entry->fillSlotZeroOnStart = true;
    entry->fillMembersOnStart = true;
    return true;
}

// The option screen "Option Select" on its panel: ten option buttons, each over its highlight with its
// portrait (still, two variants and the locked look), the preview of every option and the locked look, the
// description, the locked notice with its hint, and the confirm button; confirming goes on to the stage
// picker's panel in the endless set-up and to the depart panel once the game has been brought to its end.
bool AddOptionSelect(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                     ScreenSwitcher* setup, GameObject& stagePanel, GameObject& departPanel)
{
    // The screen's enable shows the first option on the sprites, which build their animations as they wake:
    // behaviours of equal order wake later objects of the file first, so the screen is written before its
    // pieces.
    GameObject& screenObject = MakeChild(panel, "Option Select");
    auto* screen = GameBehaviour<OptionSelectScreen>(content, screenObject, "OptionSelectScreen");
    scene.push_back(&screenObject);
    if (screen == nullptr)
        return false;
    GameObject& pieces = MakeChild(panel, "Option Pieces");
    bool made = true;
    constexpr const char* kHandlers[] = {"SelectOption0", "SelectOption1", "SelectOption2", "SelectOption3",
                                         "SelectOption4", "SelectOption5", "SelectOption6", "SelectOption7",
                                         "SelectOption8", "SelectOption9"};
    const std::vector<std::string> portraitLooks = {"Still", "First Variant", "Second Variant",
                                                    std::string(SetupTexts::kLockedAnimName)};
    screen->highlights = NewArray<SpriteUI::SpriteRoot*>(std::size(kOptionButtons));
    screen->portraits = NewArray<SpriteUI::StateSprite*>(std::size(kOptionButtons));
    for (size_t index = 0; index < std::size(kOptionButtons); ++index)
    {
        const std::string number = std::to_string(index);
        const Vector3f at = kOptionButtons[index];
        SpriteUI::StateSprite* highlight =
            CellSprite(content, pieces, scene, ("Highlight " + number).c_str(),
                       at + Vector3f(0.0f, 0.0f, 1.0f), {90.0f, 70.0f}, {"Glow"});
        SpriteUI::UIButton* button = SizedButton(content, pieces, scene, ("Option " + number).c_str(), at,
                                                 {80.0f, 60.0f}, screen, kHandlers[index]);
        const std::array<int32_t, 3>& vehicles = kOptionButtonVehicles[index];
        SpriteUI::StateSprite* portrait = PictureSprite(
            content, pieces, scene, ("Portrait " + number).c_str(), at + Vector3f(0.0f, 0.0f, -1.0f),
            {kOptionPortraitSide, kOptionPortraitSide}, portraitLooks,
            {KitVehiclePictureCorner(vehicles[0]), KitVehiclePictureCorner(vehicles[1]),
             KitVehiclePictureCorner(vehicles[2])});
        // The screen scales a portrait by its scale as it leaves it: every portrait stands at that scale (the
        // portrait's object is the last one added).
        if (portrait != nullptr)
            scene.back()->GetTransformComponent()->SetLocalScale(
                Vector3f(kOptionPortraitScale, kOptionPortraitScale, kOptionPortraitScale));
        made = made && highlight != nullptr && button != nullptr && portrait != nullptr;
        (*screen->highlights)[index] = highlight;
        (*screen->portraits)[index] = portrait;
    }
    std::vector<std::string> previews;
    std::vector<KitSheetTexel> vehicles;
    for (int32_t option = 0; option < kKitVehiclePictureCount; ++option)
    {
        previews.push_back("Option " + std::to_string(option));
        vehicles.push_back(KitVehiclePictureCorner(option));
    }
    previews.emplace_back(SetupTexts::kLockedAnimName);
    screen->previewSprite = PictureSprite(content, pieces, scene, "Preview", {400.0f, 250.0f, -2.0f},
                                          {120.0f, 120.0f}, previews, vehicles);
    screen->descriptionText =
        ChildLabel(content, pieces, scene, "Description", {kOptionTextsLeft, 190.0f, -2.0f});
    WrapBeforeViewEdge(screen->descriptionText, kOptionTextsLeft, kNarrowestViewHalfWidth);
    GameObject& notice = TitlePiece(&pieces, scene, "Locked Notice", {});
    screen->lockedNotice = Handle<api::GameObject>(notice);
    // Below the description's four lines wrapped within a 4:3 view.
    screen->lockedText = ChildLabel(content, notice, scene, "Locked Text", {kOptionTextsLeft, 40.0f, -2.0f});
    WrapBeforeViewEdge(screen->lockedText, kOptionTextsLeft, kNarrowestViewHalfWidth);
    GameObject& confirm = TitlePiece(&pieces, scene, "Option Confirm", {});
    screen->confirmObject = Handle<api::GameObject>(confirm);
    made = made && screen->previewSprite != nullptr && screen->descriptionText != nullptr &&
           screen->lockedText != nullptr &&
           WordButton(content, confirm, scene, "Confirm", "Confirm", kOptionConfirmButton, {200.0f, 60.0f},
                      screen, "Confirm") != nullptr;
    screen->switcher = setup;
    screen->endlessPanel = Handle<api::GameObject>(stagePanel);
    screen->endPanel = Handle<api::GameObject>(departPanel);
    pieces.Activate();
    scene.push_back(&pieces);
    screenObject.Activate();
    return made;
}

// The stage picker's card, from the stage's name to the view's edge at 4:3 and from the picture to below the
// supplies' button; behind the picker's controls, in front of the set-up's backdrop.
constexpr BackdropArea kStageCard{250.0f, -260.0f, 520.0f, 320.0f};
constexpr float kStageCardDepth = -1.0f;

// The stage picker "Stage Picker" on its panel: its picture (the six open stages, then the closed stages 1
// to 5), name, description, three bars, the step buttons, the lock with its text, the start object with
// the start button and the button on to the supplies' panel, and its card.
bool AddStagePicker(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                    ScreenSwitcher* setup, std::string_view suppliesPanel)
{
    GameObject& pickerObject = MakeChild(panel, "Stage Picker");
    auto* picker = GameBehaviour<StagePicker>(content, pickerObject, "StagePicker");
    if (picker == nullptr)
        return false;
    constexpr size_t kStages = 6;
    std::vector<std::string> pictures;
    for (size_t stage = 0; stage < kStages; ++stage)
        pictures.push_back("Stage " + std::to_string(stage));
    for (int32_t stage = 1; stage <= 5; ++stage)
        pictures.push_back("Closed " + std::to_string(stage));
    picker->switcher = setup;
    picker->panelName = NewString(suppliesPanel);
    picker->picture = CellSprite(content, pickerObject, scene, "Stage Picture", {400.0f, 280.0f, -2.0f},
                                 {160.0f, 60.0f}, pictures);
    // An open stage shows the land of its season, a closed one the padlock.
    if (picker->picture != nullptr)
        for (size_t look = 0; look < pictures.size(); ++look)
            (*picker->picture->states)[look] =
                look < kStages ? SheetAreaFrame(NewString(pictures[look]),
                                                KitStageGroundArea(static_cast<int32_t>(look)))
                               : scene_parts::MarkFrame(pictures[look].c_str(), MarkPicture::Lock);
    picker->stageNameText = ChildLabel(content, pickerObject, scene, "Stage Name", {260.0f, 240.0f, -2.0f});
    GameObject& openA = TitlePiece(&pickerObject, scene, "Stage Open", {});
    picker->openObjectA = Handle<api::GameObject>(openA);
    picker->openObjectB = Handle<api::GameObject>(TitlePiece(&pickerObject, scene, "Stage Ratings", {}));
    picker->descriptionText = ChildLabel(content, openA, scene, "Stage Description", {260.0f, 210.0f, -2.0f});
    WrapBeforeViewEdge(picker->descriptionText, 260.0f, kNarrowestViewHalfWidth);
    if (picker->descriptionText != nullptr)
        picker->descriptionText->characterSize = kStageDescriptionSize;
    auto* ratings = static_cast<GameObject*>(picker->openObjectB->GetCachedPtr());
    picker->bar1 = SetupBar(content, *ratings, scene, "Rating 1", {400.0f, 90.0f, -2.0f});
    picker->bar2 = SetupBar(content, *ratings, scene, "Rating 2", {400.0f, 60.0f, -2.0f});
    picker->bar3 = SetupBar(content, *ratings, scene, "Rating 3", {400.0f, 30.0f, -2.0f});
    GameObject& lock = TitlePiece(&pickerObject, scene, "Stage Lock", {});
    picker->lockObject = Handle<api::GameObject>(lock);
    picker->lockText = ChildLabel(content, lock, scene, "Stage Lock Text", {260.0f, 150.0f, -2.0f});
    WrapBeforeViewEdge(picker->lockText, 260.0f, kNarrowestViewHalfWidth);
    GameObject& start = TitlePiece(&pickerObject, scene, "Stage Start", {});
    picker->startObject = Handle<api::GameObject>(start);
    bool made = picker->picture != nullptr && picker->stageNameText != nullptr &&
                picker->descriptionText != nullptr && picker->bar1 != nullptr && picker->bar2 != nullptr &&
                picker->bar3 != nullptr && picker->lockText != nullptr;
    made = made &&
           WordButton(content, pickerObject, scene, "Previous", "<", kStagePreviousButton, {120.0f, 50.0f},
                      picker, "Previous") != nullptr &&
           WordButton(content, pickerObject, scene, "Next", ">", kStageNextButton, {120.0f, 50.0f}, picker,
                      "Next") != nullptr &&
           WordButton(content, start, scene, "Begin", "Begin", kStageBeginButton, {200.0f, 60.0f}, picker,
                      "Begin") != nullptr &&
           WordButton(content, start, scene, "Supplies", "Supplies", kStageSuppliesButton, {200.0f, 60.0f},
                      picker, "ShowPanel") != nullptr;
    // The picker's column lies on a card that hides the title dimmed below it: where a closed stage shows no
    // start buttons, no dimmed button of the title (the new-run options a continued set-up leaves open)
    // shows in their place.
    made = made && AddBackdropOver(content, pickerObject, scene, kStageCardDepth, kStageCard);
    pickerObject.Activate();
    scene.push_back(&pickerObject);
    return made;
}

// The supply allocation's card: behind its rows and the points left, in front of the set-up's backdrop, so
// that the slot buttons dimmed below do not show through the rows' captions; from left of the longest caption
// to past the values, from above the points left to below the last row.
constexpr float kSupplyCardDepth = -0.75f;
constexpr BackdropArea kSupplyCard{20.0f, kSupplyRowTop - kSupplyRowStep * 7.5f, 560.0f, 350.0f};

// The supply allocation on its panel: the pool "Point Pool" with its label, a row per kind of
// kSupplyRowKinds (tagged as a supply row: the supply's name, minus button, bar, plus button, value label)
// and the finish button with its label on the panel's object "Finish".
bool AddSupplyAllocation(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                         uint16_t rowTag)
{
    GameObject& poolObject = MakeChild(panel, std::string(SetupTexts::kPointPoolObjectName).c_str());
    auto* pool = GameBehaviour<PointPool>(content, poolObject, "PointPool");
    if (pool == nullptr)
        return false;
    constexpr Vector3f kPointsLeft{340.0f, 330.0f, -2.0f};
    pool->remainingText = ChildLabel(content, poolObject, scene, "Points Left", kPointsLeft);
    // What the number is, ending left of it on its line.
    SpriteUI::SpriteText* caption =
        PanelLabel(content, poolObject, scene, "Points Caption",
                   {kPointsLeft.x - 16.0f, kPointsLeft.y - kLabelLineHeight * 0.5f, kPointsLeft.z},
                   kTitleWordsPointsLeft);
    if (caption != nullptr)
    {
        caption->anchor = SpriteUI::TextAnchorPoint::MiddleRight;
        caption->alignment = SpriteUI::TextAlign::Right;
    }
    bool made = pool->remainingText != nullptr && caption != nullptr &&
                AddBackdropOver(content, panel, scene, kSupplyCardDepth, kSupplyCard);
    poolObject.Activate();
    scene.push_back(&poolObject);
    for (size_t index = 0; index < std::size(kSupplyRowKinds); ++index)
    {
        const std::string kind = std::to_string(kSupplyRowKinds[index]);
        const float y = kSupplyRowTop - kSupplyRowStep * static_cast<float>(index);
        GameObject& rowObject = MakeChild(panel, ("Supply Row " + kind).c_str());
        rowObject.SetTag(rowTag);
        auto* row = GameBehaviour<SupplyAllocationRow>(content, rowObject, "SupplyAllocationRow");
        if (row == nullptr)
            return false;
        row->Construct();
        row->kind = kSupplyRowKinds[index];
        row->amount = kSupplyRowAmounts[index];
        SpriteUI::UIButton* minus = WordButton(content, rowObject, scene, "Minus", "-",
                                               {kSupplyMinusX, y, -2.0f}, {40.0f, 40.0f}, row, "Minus");
        SpriteUI::UIButton* plus = WordButton(content, rowObject, scene, "Plus", "+",
                                              {kSupplyPlusX, y, -2.0f}, {40.0f, 40.0f}, row, "Plus");
        row->bar =
            SetupBar(content, rowObject, scene, "Bar", {(kSupplyMinusX + kSupplyPlusX) / 2.0f, y, -2.0f});
        row->valueText =
            ChildLabel(content, rowObject, scene, "Value", {kSupplyPlusX + 30.0f, y + 12.0f, -2.0f});
        // The row's product before its first press: no points given.
        if (row->valueText != nullptr)
            row->valueText->text = NewString("0");
        // The supply's name, ending left of the minus button.
        SpriteUI::SpriteText* caption =
            PanelLabel(content, rowObject, scene, "Caption", {kSupplyCaptionRight, y, -2.0f},
                       std::string(SupplyWordOf(kSupplyRowKinds[index])).c_str());
        if (caption != nullptr)
        {
            caption->anchor = SpriteUI::TextAnchorPoint::MiddleRight;
            caption->alignment = SpriteUI::TextAlign::Right;
        }
        made = made && caption != nullptr;
        made =
            made && minus != nullptr && plus != nullptr && row->bar != nullptr && row->valueText != nullptr;
        if (minus != nullptr && plus != nullptr)
        {
            row->minusButton = minus->get_gameObject();
            row->plusButton = plus->get_gameObject();
        }
        rowObject.Activate();
        scene.push_back(&rowObject);
    }
    SpriteUI::UIButton* finish = WordButton(content, panel, scene, "Finish", "Finish", kSupplyFinishButton,
                                            {200.0f, 60.0f}, nullptr, "");
    if (finish == nullptr)
        return false;
    auto* finishObject = static_cast<GameObject*>(finish->get_gameObject()->GetCachedPtr());
    auto* allocation = GameBehaviour<SupplyAllocationPanel>(content, *finishObject, "SupplyAllocationPanel");
    if (allocation == nullptr)
        return false;
    finish->invokeTarget = allocation;
    finish->invokeMethod = NewString("Finish");
    return made;
}

// The set-up after the names, in the title's set-up switcher: the new-run options' endless run, whose panel
// goes on to the names, and the continued set-up (a slot whose run is in its set-up shows as empty); the
// option screen, the stage picker, the supply allocation and the depart panel, each on a panel of its own
// ("OptionPanel", "StagePanel", "SupplyPanel", "DepartPanel"); the start options on the panel of resume
// points 13 and 14, which go on to the stage picker, and the way to travel on the panel of resume point 15.
bool AddRunSetup(DataFolderContent& content, std::vector<GameObject*>& scene, SaveSlotScreen& slots,
                 PartyNameEntry& names, GameObject& newRunOptions)
{
    ScreenSwitcher* setup = slots.switcher;
    constexpr std::string_view kNamesPanel = "NewRunPanel";
    constexpr std::string_view kStagePanel = "StagePanel";
    constexpr std::string_view kSupplyPanel = "SupplyPanel";
    bool made = PopupButton(content, newRunOptions, scene, "Endless Run", kEndlessRunButton, &slots,
                            "StartEndlessRun") != nullptr &&
                PopupButton(content, newRunOptions, scene, "Continue Set-up", kContinueSetupButton, &slots,
                            "ContinueRun") != nullptr;
    auto* endless = static_cast<GameObject*>(slots.endlessPanel->GetCachedPtr());
    GameObject& endlessLinkObject = MakeChild(*endless, "Endless Names");
    auto* endlessLink = GameBehaviour<PanelLink>(content, endlessLinkObject, "PanelLink");
    made = made && endlessLink != nullptr;
    if (made)
    {
        endlessLink->switcher = setup;
        endlessLink->panelName = NewString(kNamesPanel);
        made = WordButton(content, endlessLinkObject, scene, "Name Party", "Name the party",
                          kEndlessNamesButton, {240.0f, 60.0f}, endlessLink, "Show") != nullptr;
    }
    endlessLinkObject.Activate();
    scene.push_back(&endlessLinkObject);

    // The endless start's perks are toggles of the title's list, off until the player sets them.
    made = made && AddToggleList(content, scene, true);
    GameObject* optionPanel = AddSetupPanel(content, scene, *setup, "OptionPanel");
    GameObject* stagePanel = AddSetupPanel(content, scene, *setup, std::string(kStagePanel).c_str());
    GameObject* supplyPanel = AddSetupPanel(content, scene, *setup, std::string(kSupplyPanel).c_str());
    GameObject* departPanel = AddSetupPanel(content, scene, *setup, "DepartPanel");
    if (!made || optionPanel == nullptr || stagePanel == nullptr || supplyPanel == nullptr ||
        departPanel == nullptr)
        return false;
    names.nextPanel = Handle<api::GameObject>(*optionPanel);
    content.userTags.emplace_back(SetupTexts::kSupplyRowTag);
    const auto rowTag = static_cast<uint16_t>(TagManager::kFirstUserTag + content.userTags.size() - 1);
    made = AddOptionSelect(content, scene, *optionPanel, setup, *stagePanel, *departPanel) &&
           AddStagePicker(content, scene, *stagePanel, setup, kSupplyPanel) &&
           AddSupplyAllocation(content, scene, *supplyPanel, rowTag);

    GameObject& departObject = MakeChild(*departPanel, "Depart");
    auto* depart = GameBehaviour<DepartPanel>(content, departObject, "DepartPanel");
    made = made && depart != nullptr;
    if (made)
    {
        depart->switcher = setup;
        depart->endlessPanel = Handle<api::GameObject>(*stagePanel);
        made = WordButton(content, departObject, scene, "Endless", "Endless", kDepartEndlessButton,
                          {200.0f, 60.0f}, depart, "StartEndlessSetup") != nullptr &&
               WordButton(content, departObject, scene, "Depart", "Depart", kDepartButton, {200.0f, 60.0f},
                          depart, "Depart") != nullptr;
    }
    departObject.Activate();
    scene.push_back(&departObject);
    made = made && AddDepartScreenHelpers(content, scene, *departPanel);

    GameObject& startObject =
        MakeChild(*static_cast<GameObject*>(slots.resumePanelC->GetCachedPtr()), "Start Options");
    auto* startOptions = GameBehaviour<StartOptionPanel>(content, startObject, "StartOptionPanel");
    made = made && startOptions != nullptr;
    if (made)
    {
        startOptions->switcher = setup;
        startOptions->panelName = NewString(kStagePanel);
        constexpr const char* kWords[] = {"Gentle", "Fair", "Hard", "Harsh"};
        constexpr const char* kChoices[] = {"ChooseOption1", "ChooseOption2", "ChooseOption3",
                                            "ChooseOption4"};
        for (size_t index = 0; index < std::size(kStartOptionButtons); ++index)
            made = made && WordButton(content, startObject, scene, kWords[index], kWords[index],
                                      kStartOptionButtons[index], {200.0f, 60.0f}, startOptions,
                                      kChoices[index]) != nullptr;
    }
    startObject.Activate();
    scene.push_back(&startObject);

    // The panels of the resume points after the two practices go on with the set-up: after the shooting
    // practice to the stage, after the guided one to the start options.
    const auto resumeLink = [&](api::GameObject* resumePanel, const char* panelName, const char* word)
    {
        GameObject& linkObject =
            MakeChild(*static_cast<GameObject*>(resumePanel->GetCachedPtr()), "Resume Link");
        auto* link = GameBehaviour<PanelLink>(content, linkObject, "PanelLink");
        made = made && link != nullptr;
        if (link != nullptr)
        {
            link->switcher = setup;
            link->panelName = NewString(panelName);
            made = WordButton(content, linkObject, scene, "Go On", word, kResumeOnButton, {240.0f, 60.0f},
                              link, "Show") != nullptr &&
                   made;
        }
        linkObject.Activate();
        scene.push_back(&linkObject);
    };
    resumeLink(slots.resumePanelA, std::string(kStagePanel).c_str(), "Choose the stage");
    resumeLink(slots.resumePanelB, "ResumePanelC", "Choose the pace");

    GameObject& travelObject =
        MakeChild(*static_cast<GameObject*>(slots.resumePanelD->GetCachedPtr()), "Run Links");
    auto* links = GameBehaviour<RunSceneLinks>(content, travelObject, "RunSceneLinks");
    made = made && links != nullptr &&
           WordButton(content, travelObject, scene, "To Travel", "Travel on", kToTravelButton,
                      {200.0f, 60.0f}, links, "ToTravel") != nullptr;
    travelObject.Activate();
    scene.push_back(&travelObject);
    return made;
}

// The title's menu panel "Menu Panel" on the panel: its achievements button over kMenuAchievementsButton and
// the option's control, label, caption and lock, and the two feature controls.
constexpr const char* kMenuOptionLabel = "Toggle option";
bool AddMenuPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                  ScreenSwitcher* setup)
{
    GameObject& menuObject = MakeChild(panel, kMenuObjectName);
    auto* menu = GameBehaviour<MainMenuPanel>(content, menuObject, "MainMenuPanel");
    scene.push_back(&menuObject);
    if (menu == nullptr)
        return false;
    menu->menuPanel = menu;
    menu->optionControl = WordButton(content, menuObject, scene, "Option", "Switch", kMenuOptionButton,
                                     {200.0f, 60.0f}, menu, "FlipToggleOption");
    menu->optionLabel = ChildLabel(content, menuObject, scene, "Option Label",
                                   kMenuOptionButton + Vector3f(-100.0f, 70.0f, 0.0f));
    menu->optionCaption = ChildLabel(content, menuObject, scene, "Option Caption",
                                     kMenuOptionButton + Vector3f(-100.0f, -40.0f, 0.0f));
    menu->optionLock =
        Handle<api::GameObject>(TitlePiece(&menuObject, scene, "Option Lock", kMenuOptionButton));
    menu->featureControlA =
        WordButton(content, menuObject, scene, "Achievements", "Achievements", kMenuAchievementsButton,
                   {200.0f, 60.0f}, menu, "ShowAchievementsPanel");
    menu->featureControlB = WordButton(content, menuObject, scene, "Records", "Records", kMenuRecordsButton,
                                       {200.0f, 60.0f}, menu, "ShowRecordsPanel");
    const bool scores = WordButton(content, menuObject, scene, "Scores", "Scores", kMenuScoresButton,
                                   {200.0f, 60.0f}, menu, "OpenScoreTable") != nullptr;
    const bool camp = WordButton(content, menuObject, scene, "Camp", "Camp", kMenuCampButton, {200.0f, 60.0f},
                                 menu, "ToSceneA") != nullptr;
    if (menu->optionLabel != nullptr && menu->optionCaption != nullptr)
    {
        menu->optionLabel->text = NewString(kMenuOptionLabel);
        menu->optionCaption->text = NewString(MenuTexts::kOptionOff);
    }
    // The links to the roster and the toggle list, panels of the set-up.
    bool links = true;
    const char* panels[] = {"RosterPanel", "TogglePanel"};
    const char* words[] = {"Roster", "Perks"};
    const Vector3f places[] = {kMenuRosterButton, kMenuTogglesButton};
    for (size_t index = 0; index < std::size(panels); ++index)
    {
        GameObject& linkObject = MakeChild(menuObject, (std::string(words[index]) + " Link").c_str());
        auto* link = GameBehaviour<PanelLink>(content, linkObject, "PanelLink");
        links = links && link != nullptr;
        if (link != nullptr)
        {
            link->switcher = setup;
            link->panelName = NewString(panels[index]);
            links = WordButton(content, linkObject, scene, (std::string(words[index]) + " Button").c_str(),
                               words[index], places[index], {200.0f, 60.0f}, link, "Show") != nullptr;
        }
        linkObject.Activate();
        scene.push_back(&linkObject);
    }
    menuObject.Activate();
    return links && scores && camp && menu->optionControl != nullptr && menu->optionLabel != nullptr &&
           menu->optionCaption != nullptr && menu->featureControlA != nullptr &&
           menu->featureControlB != nullptr;
}

// A named piece of a panel's layout below the parent, written active.
SpriteUI::SpriteText* PanelLabel(DataFolderContent& content, GameObject& parent,
                                 std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                 const char* text)
{
    SpriteUI::SpriteText* label = ChildLabel(content, parent, scene, name, at);
    if (label != nullptr)
        label->text = NewString(text);
    return label;
}

// The roster on its set-up panel: three starting set-ups (the defaults open at once, then two that open after
// 2 and 5 goals), a button and a highlight per entry, the name, the details (the amounts, the ability
// headings and controls) and the lock with its text, the info popup with its close button, and the confirm
// and back buttons; confirming goes on to the party's names.
bool AddRosterPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                    ScreenSwitcher* setup)
{
    GameObject& rosterObject = MakeChild(panel, "Roster");
    auto* roster = GameBehaviour<RosterPanel>(content, rosterObject, "RosterPanel");
    scene.push_back(&rosterObject);
    if (roster == nullptr)
        return false;
    roster->switcher = setup;
    roster->nextPanel = NewString("NewRunPanel");
    roster->entries = script_runtime::New<ScriptingList<RosterEntry*>>();
    struct Entry
    {
        const char* name;
        int32_t required;
        int32_t food;
        int32_t money;
    };
    const Entry entries[] = {{"Wanderers", 0, 200, 0}, {"Farmers", 2, 400, 0}, {"Merchants", 5, 200, 300}};
    roster->entryButtons = NewArray<SpriteUI::UIButton*>(std::size(entries));
    roster->highlights = NewArray<SpriteUI::UIButton*>(std::size(entries));
    bool made = true;
    for (size_t index = 0; index < std::size(entries); ++index)
    {
        auto* entry = script_runtime::New<RosterEntry>();
        entry->Construct();
        entry->name = NewString(entries[index].name);
        entry->required = entries[index].required;
        entry->supply2 = entries[index].food;
        entry->supply9 = entries[index].money;
        roster->entries->Add(entry);
        const Vector3f at =
            kRosterEntryButtons + Vector3f(0.0f, -kRosterRowStep * static_cast<float>(index), 0.0f);
        (*roster->entryButtons)[index] = WordButton(content, rosterObject, scene, "Roster Entry",
                                                    entries[index].name, at, {180.0f, 50.0f}, nullptr, "");
        (*roster->highlights)[index] =
            SizedButton(content, rosterObject, scene, "Roster Highlight", at + Vector3f(-110.0f, 0.0f, 0.0f),
                        {20.0f, 50.0f}, nullptr, "");
        made = made && (*roster->entryButtons)[index] != nullptr && (*roster->highlights)[index] != nullptr;
    }
    roster->nameText = PanelLabel(content, rosterObject, scene, "Roster Name", kRosterTextPosition);
    GameObject& details = MakeChild(rosterObject, "Roster Details");
    GameObject& lock = MakeChild(rosterObject, "Roster Lock");
    scene.insert(scene.end(), {&details, &lock});
    roster->detailsObject = Handle<api::GameObject>(details);
    roster->lockObject = Handle<api::GameObject>(lock);
    const Vector3f line{0.0f, -40.0f, 0.0f};
    // The amounts right of their names.
    constexpr Vector3f kRosterAmountsIndent{130.0f, 0.0f, 0.0f};
    roster->amountsText = PanelLabel(content, details, scene, "Roster Amounts",
                                     kRosterTextPosition + line + kRosterAmountsIndent);
    std::string amountNames;
    for (const SupplyWord& supply : kTitleWordsSupplyNames)
        amountNames += (amountNames.empty() ? "" : "\n") + std::string(supply.word);
    made = made && PanelLabel(content, details, scene, "Roster Amount Names", kRosterTextPosition + line,
                              amountNames.c_str()) != nullptr;
    roster->lockText = PanelLabel(content, lock, scene, "Roster Lock Text", kRosterTextPosition + line);
    WrapBeforeViewEdge(roster->lockText, kRosterTextPosition.x, kNarrowestViewHalfWidth);
    // Each heading has room for two lines above its controls.
    roster->abilityHeader1 = PanelLabel(content, details, scene, "Ability Heading 1",
                                        kRosterAbilities + Vector3f(-90.0f, 90.0f, 0.0f));
    roster->abilityHeader2 = PanelLabel(content, details, scene, "Ability Heading 2",
                                        kRosterAbilities + Vector3f(-90.0f, -90.0f, 0.0f));
    for (SpriteUI::SpriteText* heading : {roster->abilityHeader1, roster->abilityHeader2})
        WrapBeforeViewEdge(heading, kRosterAbilities.x - 90.0f, kNarrowestViewHalfWidth);
    const char* abilityHandlers[] = {"ShowAbility1", "ShowAbility2", "ShowAbility3"};
    const Vector3f abilityPlaces[] = {kRosterAbilities, kRosterAbilities + Vector3f(0.0f, -50.0f, 0.0f),
                                      kRosterAbilities + Vector3f(0.0f, -180.0f, 0.0f)};
    SpriteUI::SpriteControlBase** abilities[] = {&roster->abilityControl1, &roster->abilityControl2,
                                                 &roster->abilityControl3};
    for (size_t index = 0; index < std::size(abilities); ++index)
    {
        *abilities[index] = SizedButton(content, details, scene, "Ability", abilityPlaces[index],
                                        {180.0f, 40.0f}, roster, abilityHandlers[index]);
        made = made && *abilities[index] != nullptr;
    }

    GameObject& popupObject = MakeChild(rosterObject, "Roster Info");
    auto* popup = GameBehaviour<InfoPopup>(content, popupObject, "InfoPopup");
    scene.push_back(&popupObject);
    made = made && popup != nullptr;
    if (popup != nullptr)
    {
        roster->infoPopup = popup;
        popup->titleText = PanelLabel(content, popupObject, scene, "Info Title", kRosterInfoPosition);
        popup->bodyText = PanelLabel(content, popupObject, scene, "Info Text", kRosterInfoPosition + line);
        if (popup->bodyText != nullptr)
            popup->bodyText->maxWidth = kRosterInfoWidth;
        made = made && popup->titleText != nullptr && popup->bodyText != nullptr &&
               WordButton(content, popupObject, scene, "Info Close", "Close", kRosterInfoCloseButton,
                          {120.0f, 40.0f}, popup, "Close") != nullptr;
    }
    details.Activate();
    lock.Activate();
    rosterObject.Activate();
    return made && roster->nameText != nullptr && roster->amountsText != nullptr &&
           roster->lockText != nullptr && roster->abilityHeader1 != nullptr &&
           roster->abilityHeader2 != nullptr &&
           WordButton(content, rosterObject, scene, "Roster Confirm", "Confirm", kRosterConfirmButton,
                      {180.0f, 50.0f}, roster, "Confirm") != nullptr &&
           AsBackControl(WordButton(content, rosterObject, scene, "Roster Back", "Back",
                                    kRosterConfirmButton + Vector3f(0.0f, -60.0f, 0.0f), {180.0f, 50.0f},
                                    roster, "Back"));
}

// The toggle list panel on its set-up panel: a button and an on-marker (the sheet's green cell) per toggle
// of the title's list, the info panel with its line, the continue (on to the party's names) and confirm
// (a new endless run, on to the names) buttons, and the back button, which Escape presses too.
bool AddToggleListPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panel,
                        ScreenSwitcher* setup, const NamedToggleList& toggleList)
{
    const size_t toggles = toggleList.entries->length;
    GameObject& listObject = MakeChild(panel, "Toggle Panel");
    auto* list = GameBehaviour<ToggleListPanel>(content, listObject, "ToggleListPanel");
    scene.push_back(&listObject);
    if (list == nullptr)
        return false;
    list->switcher = setup;
    list->continuePanel = NewString("NewRunPanel");
    list->confirmPanel = NewString("NewRunPanel");
    list->entryButtons = NewArray<SpriteUI::UIButton*>(toggles);
    list->markers = NewArray<api::GameObject*>(toggles);
    bool made = true;
    for (size_t index = 0; index < toggles; ++index)
    {
        const Vector3f at =
            kToggleButtons + Vector3f(0.0f, -kToggleRowStep * static_cast<float>(index), 0.0f);
        // Its word is the caption the panel gives it, the toggle's name, fitted as it is written; the label
        // is the one the panel greys.
        const std::string name = Utf8((*toggleList.entries)[index]->name);
        (*list->entryButtons)[index] = scene_parts::TextChildWordButton(
            content, listObject, scene, "Toggle", name.c_str(), at, {180.0f, 40.0f}, nullptr, "");
        SpriteUI::StateSprite* marker =
            CellSprite(content, listObject, scene, "Toggle Marker", at + Vector3f(-110.0f, 0.0f, 0.0f),
                       {20.0f, 20.0f}, {"", "On"});
        if (marker != nullptr)
        {
            marker->defaultAnimIndex = 1;
            marker->playDefaultOnStart = true;
            (*list->markers)[index] = marker->get_gameObject();
        }
        made = made && (*list->entryButtons)[index] != nullptr && marker != nullptr;
    }
    GameObject& info = MakeChild(listObject, "Toggle Info");
    scene.push_back(&info);
    list->infoPanel = Handle<api::GameObject>(info);
    list->infoText = PanelLabel(content, info, scene, "Toggle Info Text", kToggleInfoPosition);
    WrapBeforeViewEdge(list->infoText, kToggleInfoPosition.x, kNarrowestViewHalfWidth);
    listObject.Activate();
    return made && list->infoText != nullptr &&
           WordButton(content, listObject, scene, "Toggle Continue", "Continue", kToggleContinueButton,
                      {180.0f, 50.0f}, list, "Continue") != nullptr &&
           WordButton(content, listObject, scene, "Toggle Confirm", "Endless",
                      kToggleContinueButton + Vector3f(0.0f, -60.0f, 0.0f), {180.0f, 50.0f}, list,
                      "Confirm") != nullptr &&
           AsBackControl(WordButton(content, listObject, scene, "Toggle Back", "Back", kToggleBackButton,
                                    {180.0f, 50.0f}, list, "Back"));
}

// The set-up panels open over the title's buttons, slot column and menu panel (whose words lie at z -2, the
// kept panels' backdrop at -4): each panel's own depths (controls from -1 to -4, words a unit nearer) are
// pressed into the two units between, and each lies on a backdrop over the whole view that dims the title and
// takes its touches: the set-up goes on by its own panels' buttons.
constexpr float kSetupPanelDepth = -2.3f;
constexpr float kSetupPanelDepthScale = 0.4f;
constexpr float kSetupBackdropDepth = -0.5f;
bool AddSetupBackdrops(DataFolderContent& content, std::vector<GameObject*>& scene,
                       const ScreenSwitcher& setup)
{
    bool made = true;
    for (size_t index = 0; index < setup.entries->length; ++index)
    {
        auto* panel = static_cast<GameObject*>((*setup.entries)[index]->panelObject->GetCachedPtr());
        Transform& transform = *panel->GetTransformComponent();
        transform.SetLocalPosition({0.0f, 0.0f, kSetupPanelDepth});
        transform.SetLocalScale({1.0f, 1.0f, kSetupPanelDepthScale});
        const float halfWidth = kBackdropWidth * 0.5f;
        const float halfHeight = kBackdropHeight * 0.5f;
        made = AddBackdropOver(content, *panel, scene, kSetupBackdropDepth,
                               {-halfWidth, -halfHeight, halfWidth, halfHeight, true}) &&
               made;
    }
    return made;
}

// The title scene "Menu": its input camera "Title Camera", the kit's input manager, the switcher "Menu
// Switcher" over "MainPanel" (the slot screen's buttons) and "OptionsPanel", the slot screen, and the title
// menu whose five buttons slide in to kTitleButtonHomes (the first shows the slots, the second the options
// panel, then the options, the debug panel and quitting).
bool AddTitleScene(DataFolderContent& content)
{
    DataFolderScene menu{ScenePath(TitleTexts::kTitleScene), {}};
    std::vector<GameObject*>& scene = menu.gameObjects;
    AddRunCamera(scene, "Title Camera");
    bool made = AddInputManager(content, scene);
    ScreenSwitcher* switcher = MakeSwitcher(content, scene, "Menu Switcher");
    made = made && switcher != nullptr;
    if (!made)
        return false;
    api::GameObject* mainPanel = (*switcher->entries)[0]->panelObject;
    api::GameObject* optionsPanel = (*switcher->entries)[1]->panelObject;
    auto* slotsPanel = static_cast<GameObject*>(mainPanel->GetCachedPtr());
    // Written closed, as the title's wake leaves them: the menu shows the main panel once its buttons are
    // home.
    slotsPanel->Deactivate(kDeactivateNormal);
    static_cast<GameObject*>(optionsPanel->GetCachedPtr())->Deactivate(kDeactivateNormal);
    SaveSlotScreen* slots = AddSlotScreen(content, scene, *slotsPanel, made);

    GameObject& titleObject = MakeInactiveObject("Title Menu");
    auto* title = GameBehaviour<TitleMenu>(content, titleObject, "TitleMenu");
    made = made && title != nullptr && slots != nullptr;
    if (!made)
        return false;
    const char* handlers[] = {"ShowPanelA", "ShowPanelB", "OpenOptions", "OpenDebugPanel", "Quit"};
    const char* labels[] = {"Play", "More", "Options", "Debug", "Quit"};
    title->menuButtons = NewArray<api::GameObject*>(std::size(kTitleButtonHomes));
    std::vector<Transform*> buttons;
    for (size_t index = 0; index < std::size(kTitleButtonHomes); ++index)
    {
        SpriteUI::UIButton* button =
            PopupButton(content, titleObject, scene, ("Title Button " + std::to_string(index + 1)).c_str(),
                        kTitleButtonHomes[index], title, handlers[index]);
        made = made && button != nullptr;
        if (button == nullptr)
            continue;
        // The button's word, a kit label in front of its cell, sliding in with it; it wakes once it has the
        // kit's font.
        GameObject& labelObject =
            MakeChild(*static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr()), "Label");
        if (SpriteUI::SpriteText* label = KitLabel(content, labelObject, {0, 0, -1.0f}))
        {
            label->anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
            label->alignment = SpriteUI::TextAlign::Center;
            label->text = NewString(labels[index]);
            content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
        }
        scene.push_back(&labelObject);
        if (std::string_view(handlers[index]) == "OpenDebugPanel")
            made = made && DisableDebugEntryOutsideDevelopment(
                               content, *static_cast<GameObject*>(button->get_gameObject()->GetCachedPtr()));
        (*title->menuButtons)[index] = button->get_gameObject();
        if (index == 0)
            MarkDefaultControl(*button);
        buttons.push_back(static_cast<Transform*>(button->get_transform()->GetCachedPtr()));
    }
    title->switcher = switcher;
    title->menuPanelA = mainPanel;
    title->menuPanelB = optionsPanel;
    title->mainPanel = mainPanel;
    title->subPanel = optionsPanel;
    title->slotScreen = slots;
    title->flashTime = 0.1f;
    title->flashStart = 0.1f;
    title->leftButton =
        Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Left Button", {0, -320.0f, 0}));
    title->rightButton =
        Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Right Button", {0, -320.0f, 0}));
    title->extraObject = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Extra", {}));
    title->introCover = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Intro Cover", {}));
    title->startHidden = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Start Hidden", {}));
    title->flash = Handle<api::GameObject>(TitlePiece(&titleObject, scene, "Flash", {}));
    titleObject.Activate();
    // The menu's enable moved its buttons off while the scene was made: they are written at their homes, from
    // where the player's enable starts the slide.
    for (size_t index = 0; index < buttons.size(); ++index)
        buttons[index]->SetLocalPosition(kTitleButtonHomes[index]);
    title->buttonHomes = nullptr;
    scene.push_back(&titleObject);
    // Written after the older objects, whose places in the scene file stay: the new-run options' button and
    // the new-run panel's party name entry.
    auto* options = static_cast<GameObject*>(slots->newRunOptions->GetCachedPtr());
    SpriteUI::UIButton* newRun =
        PopupButton(content, *options, scene, "New Run", kNewRunButton, slots, "StartNewRun");
    made = made && newRun != nullptr &&
           AnchorToScreenEdge(content, *static_cast<GameObject*>(newRun->get_gameObject()->GetCachedPtr()));
    PartyNameEntry* names =
        AddPartyNameEntry(content, scene, *static_cast<GameObject*>(slots->newRunPanel->GetCachedPtr()),
                          slots->switcher, slots->resumePanelA);
    // Then the set-up after the names: the names go on to the option screen.
    made = made && names != nullptr && AddRunSetup(content, scene, *slots, *names, *options);
    // The set-up's slot name entry, reached from the new-run panel, goes on to the option screen as the
    // party name entry does; made before the set-up's backdrops, so that its panel lies on them too.
    made = made &&
           AddSlotNameEntry(content, scene, *slots->switcher,
                            *static_cast<GameObject*>(slots->newRunPanel->GetCachedPtr()), names->nextPanel);
    // The achievements' entries and the goals done, which the menu's panels read; the menu panel.
    GameObject* rosterPanel = AddSetupPanel(content, scene, *slots->switcher, "RosterPanel");
    GameObject* togglePanel = AddSetupPanel(content, scene, *slots->switcher, "TogglePanel");
    // The toggle list panel has a button per toggle of the title's list, which woke as it was written.
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    made = made && AddAvatarList(content, scene) && rosterPanel != nullptr && togglePanel != nullptr &&
           toggles != nullptr &&
           AddMenuPanel(content, scene, *static_cast<GameObject*>(optionsPanel->GetCachedPtr()),
                        slots->switcher) &&
           AddRosterPanel(content, scene, *rosterPanel, slots->switcher) &&
           AddToggleListPanel(content, scene, *togglePanel, slots->switcher, *toggles) &&
           AddSetupBackdrops(content, scene, *slots->switcher);
    made = AddTitleScreenHelpers(content, scene, *switcher, *slotsPanel) && made;
    // The sound player whose sources the options panel's sliders drive.
    made = AddSoundPlayer(content, scene) && made;
    made =
        made && AddMenuPanelHelpers(content, scene, *static_cast<GameObject*>(optionsPanel->GetCachedPtr()));
    made = LabelControls(content, scene, kTitleWords) && made;
    content.furtherScenes.push_back(menu);
    // The scenes wake together as they are written: the title's input manager is the instance while its scene
    // is made, the run scene's while its scene is.
    SpriteUI::UIManager::instance = nullptr;
    return made;
}
} // namespace game_scenes
