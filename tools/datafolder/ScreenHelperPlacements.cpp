/*
 * Adds small behaviours, with the sprites, labels and buttons they drive, to panels and cameras
 * that the caller has already made. The functions create an object or take a given one, attach the
 * script behaviour, fill its fields and put new objects on the scene's list. Sprites are activated
 * once their fields are set, while the hints and the info text are handed to the kit's label list,
 * which wakes them with their font. A false result means that a step failed; what was added before
 * it stays in the scene, so the caller has to treat the scene as incomplete.
 */
#include "tools/datafolder/ScreenHelperPlacements.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "game/MorrowcartImage.h"
#include "game/flow/ScreenAnchorX.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ControlHintText.h"
#include "game/screens/EffectTexts.h"
#include "game/screens/PartyLook.h"
#include "game/screens/SceneLinkButton.h"
#include "game/screens/ScreenBlitEffect.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/ScreenUtilityTexts.h"
#include "game/screens/StateBehaviours.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/panels/UIPanel.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/BlitPassShader.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/PanelBackdrop.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SceneParts.h"

#include <iterator>
#include <string>
#include <string_view>

namespace
{
// The interlude's shading pass: the source's texel under the point, darkened by the effect's strength
// towards the corners.
std::string InterludeVignetteShader()
{
    // The property's name appears both in the list of the pass's properties and in its formula, so
    // both take it from the same constant. In a corner dot(d, d) is 0.5, doubled to 1, so a
    // strength of 0.5 keeps half the colour; at the middle of an edge it is 0.25, doubled to 0.5,
    // which keeps three quarters.
    const std::string strength(Morrowcart::EffectTexts::kStrength);
    return BlitPassShader("Hidden/Interlude Vignette", {strength},
                          "highp vec2 d = uv - vec2(0.5); lowp vec4 src = texture(_MainTex, uv); "
                          "fragColor = vec4(src.rgb * (1.0 - " +
                              strength + " * 2.0 * dot(d, d)), 1.0);");
}

// The info page buttons stand 70 units apart, so a height of 50 leaves gaps of 20; at 70 they
// would touch.
constexpr Vector2f kInfoButtonSize{200.0f, 50.0f};
constexpr float kInfoTextWidth = 640.0f;

// The switcher's entries and one more: the closed kit panel of the name, deactivated when dismissed; null
// when the panel cannot be made.
GameObject* AddSwitcherPanel(DataFolderContent& content, std::vector<GameObject*>& scene,
                             Morrowcart::ScreenSwitcher& switcher, const char* name)
{
    // The object joins the scene's list even if its panel behaviour cannot be made; the null
    // result tells the caller. The panel is not activated here, as it starts closed.
    GameObject& panelObject = scene_parts::MakeInactiveObject(name);
    auto* panel = static_cast<SpriteUI::UIPanel*>(
        AddScriptBehaviour(content, panelObject, SpriteUI::kSpriteUIImageName, "UIPanel"));
    scene.push_back(&panelObject);
    if (panel == nullptr)
        return nullptr;
    panel->deactivateWhenDismissed = true;
    auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
    entry->panelObject = static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(&panelObject));
    entry->panel = panel;
    // Script arrays have a fixed length, so the entries are copied into an array one longer.
    // Existing entries keep their indices: with three present, the new panel gets index 3. The
    // switcher must already have an entries array, even if an empty one.
    const uint64_t count = switcher.entries->length;
    auto* entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(count + 1);
    for (uint64_t index = 0; index < count; ++index)
        (*entries)[index] = (*switcher.entries)[index];
    (*entries)[count] = entry;
    switcher.entries = entries;
    return &panelObject;
}

GameObject& ObjectOf(SpriteUI::UIButton& button)
{
    // The script wrapper keeps a pointer to its native object, which is what AddScriptBehaviour
    // and the anchors take. The button must be attached to an object.
    return *static_cast<GameObject*>(button.get_gameObject()->GetCachedPtr());
}

GameObject& ObjectOf(SpriteUI::SpriteText& label)
{
    return *static_cast<GameObject*>(label.get_gameObject()->GetCachedPtr());
}

// A sprite of the kit's sheet below the parent at the local point, its looks named by the prefix and their
// number, look i showing the sheet's area picture(i); null when it cannot be made.
template <typename Picture>
SpriteUI::StateSprite* NumberedLooks(DataFolderContent& content, GameObject& parent,
                                     std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                     const char* prefix, int32_t count, const Picture& picture)
{
    GameObject& spriteObject = scene_parts::MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite =
        scene_parts::SheetSprite(content, spriteObject, kDepartSpriteSide, kDepartSpriteSide);
    if (sprite != nullptr)
    {
        // The looks' order matters as well as their names: slot i holds the look named prefix plus
        // i, so with the prefix "Cart " slot 2 is "Cart 2".
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(static_cast<uint64_t>(count));
        for (int32_t index = 0; index < count; ++index)
            (*sprite->states)[static_cast<uint64_t>(index)] =
                scene_parts::AreaFrame((prefix + std::to_string(index)).c_str(), picture(index));
    }
    // Activated after the looks are in place, so that the sprite does not start without them.
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// The info pages over their panel, opened by the help entry on the slots panel.
bool AddInfoPages(DataFolderContent& content, std::vector<GameObject*>& scene,
                  Morrowcart::ScreenSwitcher& switcher, GameObject& slotsPanel)
{
    // Registers the panel with the switcher before the pages are checked, so a later failure
    // leaves its entry in the switcher.
    GameObject* panel = AddSwitcherPanel(content, scene, switcher, "InfoPanel");
    GameObject& pagesObject = scene_parts::MakeInactiveObject("Info Pages");
    auto* pages = static_cast<Morrowcart::InfoPages*>(
        AddScriptBehaviour(content, pagesObject, Morrowcart::kMorrowcartImageName, "InfoPages"));
    scene.push_back(&pagesObject);
    if (panel == nullptr || pages == nullptr || !AddBackdrop(content, *panel, scene, kInfoBackdropDepth))
        return false;
    // Moves the whole panel nearer: its buttons at z -2 end up at -2.8 and its backdrop at -1.5
    // ends up at -2.3, in front of the title's words at -2 and behind the kept panels' backdrop at
    // -4.
    panel->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, kInfoPanelDepth));
    GameObject& textObject = scene_parts::MakeChild(*panel, "Info Text");
    SpriteUI::SpriteText* text = scene_parts::KitLabel(content, textObject, kInfoTextPosition);
    scene.push_back(&textObject);
    if (text == nullptr)
        return false;
    text->maxWidth = kInfoTextWidth;
    // The first page until the player picks one: the help entry shows the page last shown.
    text->text = Morrowcart::NewString(Morrowcart::ScreenUtilityTexts::kInfoEntries[0][1]);
    // The last entry of the label list is the one for the text just made, so this must come before
    // another label is created; otherwise the wrong label would wake this object.
    content.kitAssetUsers.labels.back().activateWithFont = &textObject;
    pages->switcher = &switcher;
    pages->panel = static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(panel));
    pages->bodyText = text;
    // The array needs a slot beyond the page buttons: seven pages take slots 0 to 6 and the help
    // entry takes slot 7.
    pages->buttons = SpriteUI::NewKitArray<SpriteUI::UIButton*>(Morrowcart::InfoPages::kHandlerCount);
    bool made = true;
    const std::string prefix(Morrowcart::ScreenUtilityTexts::kInfoHandlerPrefix);
    // One index ties together the button's place, its word, its handler and its slot. Index 2
    // makes the button "Info Page 3", which calls the handler whose name ends in 2, so reordering
    // one list means reordering the others.
    for (size_t index = 0; index < std::size(kInfoPageButtons); ++index)
    {
        const std::string word(Morrowcart::ScreenUtilityTexts::kInfoEntries[index][0]);
        SpriteUI::UIButton* button = scene_parts::WordButton(
            content, *panel, scene, ("Info Page " + std::to_string(index + 1)).c_str(), word.c_str(),
            kInfoPageButtons[index], kInfoButtonSize, pages, (prefix + std::to_string(index)).c_str());
        // A failed button does not end the loop: its slot holds null and the function returns
        // false at the end.
        made = made && button != nullptr;
        (*pages->buttons)[index] = button;
    }
    // The eighth handler has no page: the help entry shows the panel with the page last shown.
    SpriteUI::UIButton* help =
        scene_parts::WordButton(content, slotsPanel, scene, "Help", "Help", kTitleHelpButton, kInfoButtonSize,
                                pages, (prefix + std::to_string(std::size(kInfoPageButtons))).c_str());
    (*pages->buttons)[std::size(kInfoPageButtons)] = help;
    // Back calls the switcher directly and not the pages, so it has no slot in their button array.
    SpriteUI::UIButton* back =
        scene_parts::WordButton(content, *panel, scene, "Info Back", "Back", kInfoBackButton, kInfoButtonSize,
                                &switcher, "ShowFixedPanel");
    // The pages' way out is their back control: the back action (Escape) closes them as it closes the kept
    // pages over the run.
    if (back != nullptr)
        back->navFirstSelection = true;
    // The order of the tests matters: the back button is dereferenced for its anchor after the
    // null test has passed.
    made = made && help != nullptr && back != nullptr && AnchorToScreenEdge(content, ObjectOf(*back));
    // The pages wake last, with their switcher, panel, text and buttons already linked. The panel
    // itself stays closed until the help entry opens it.
    pagesObject.Activate();
    return made;
}
} // namespace

namespace
{
// Both kinds of placement use the same behaviour, and the flag chooses between them: true keeps
// the object by the screen's edge, false scales its x with the screen's width.
bool AddScreenAnchor(DataFolderContent& content, GameObject& gameObject, bool edgeAnchored)
{
    auto* anchor = static_cast<Morrowcart::ScreenAnchorX*>(
        AddScriptBehaviour(content, gameObject, Morrowcart::kMorrowcartImageName, "ScreenAnchorX"));
    if (anchor == nullptr)
        return false;
    anchor->edgeAnchored = edgeAnchored;
    return true;
}
} // namespace

bool AnchorToScreenEdge(DataFolderContent& content, GameObject& gameObject)
{
    return AddScreenAnchor(content, gameObject, true);
}

bool ScaleWithScreenWidth(DataFolderContent& content, GameObject& gameObject)
{
    return AddScreenAnchor(content, gameObject, false);
}

// Finds the native object through the component's wrapper, so the component must already be
// attached to one.
bool AnchorToScreenEdge(DataFolderContent& content, OxlenEngine::Component& component)
{
    return AddScreenAnchor(content, *static_cast<GameObject*>(component.get_gameObject()->GetCachedPtr()),
                           true);
}

bool ScaleWithScreenWidth(DataFolderContent& content, OxlenEngine::Component& component)
{
    return AddScreenAnchor(content, *static_cast<GameObject*>(component.get_gameObject()->GetCachedPtr()),
                           false);
}

bool DisableDebugEntryOutsideDevelopment(DataFolderContent& content, GameObject& debugButton)
{
    // A development build succeeds at once and leaves the button untouched; otherwise success
    // depends on the behaviour being made.
    return content.developmentBuild ||
           AddScriptBehaviour(content, debugButton, Morrowcart::kMorrowcartImageName, "DisabledButton") !=
               nullptr;
}

bool AddTitleScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                           Morrowcart::ScreenSwitcher& switcher, GameObject& slotsPanel)
{
    // A failure here ends the function before the hint is made, so the scene then has no "Choose
    // Hint".
    if (!AddInfoPages(content, scene, switcher, slotsPanel))
        return false;

    GameObject& hintObject = scene_parts::MakeInactiveObject("Choose Hint");
    SpriteUI::SpriteText* label = scene_parts::KitLabel(content, hintObject, kTitleChooseHintPosition);
    auto* hint = static_cast<Morrowcart::ControlHintTextC*>(
        AddScriptBehaviour(content, hintObject, Morrowcart::kMorrowcartImageName, "ControlHintTextC"));
    scene.push_back(&hintObject);
    if (label == nullptr || hint == nullptr)
        return false;
    // The label and the hint share one object and wake together, so the link must be set before
    // the font activates them. That is also why the object is not activated here.
    hint->label = label;
    // The hint's start sets the text; the label wakes once it has the kit's font.
    content.kitAssetUsers.labels.back().activateWithFont = &hintObject;
    return true;
}

bool AddMenuPanelHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& menuPanel)
{
    // The mark belongs to the menu's own object, beside the option's button and words: a table opened over
    // the menu closes that object, and the mark goes with it.
    Transform& panelTransform = *menuPanel.GetTransformComponent();
    // Looks through the panel's direct children and takes the first with the name. The menu's own
    // object must therefore be in place before this function is called, or it returns false with
    // nothing added.
    GameObject* menuObject = nullptr;
    for (size_t index = 0; index < panelTransform.GetChildCount() && menuObject == nullptr; ++index)
        if (GameObject* child = panelTransform.GetChild(index).GetGameObject();
            std::string_view(child->GetName()) == kMenuObjectName)
            menuObject = child;
    if (menuObject == nullptr)
        return false;
    // As a child of the menu's object, the mark has its position measured from that object and not
    // from the panel.
    GameObject& markObject = scene_parts::MakeChild(*menuObject, "Option Mark");
    markObject.GetTransformComponent()->SetLocalPosition(kMenuOptionMark);
    SpriteUI::StateSprite* sprite =
        scene_parts::SheetSprite(content, markObject, kMenuOptionMarkSide, kMenuOptionMarkSide);
    // After the sprite, so that its start's option look follows the sprite's default one.
    const bool option =
        AddScriptBehaviour(content, markObject, Morrowcart::kMorrowcartImageName, "OptionSprite") != nullptr;
    scene.push_back(&markObject);
    if (sprite == nullptr || !option)
        return false;
    // An empty box, ticked while the option is on.
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
    (*sprite->states)[0] = scene_parts::MarkFrame("Off", MarkPicture::Box);
    (*sprite->states)[1] = scene_parts::MarkFrame(
        std::string(Morrowcart::StateTexts::kToggleOptionKey).c_str(), MarkPicture::TickedBox);
    sprite->playDefaultOnStart = true;
    markObject.Activate();
    return true;
}

bool AddStopScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& stopPanel)
{
    // The button names no target and no method: the link's start makes them its own.
    SpriteUI::UIButton* button = scene_parts::WordButton(content, stopPanel, scene, "Title Link", "Title",
                                                         kStopTitleLinkButton, {200.0f, 60.0f}, nullptr, "");
    // Tested before ObjectOf, which dereferences the button.
    if (button == nullptr)
        return false;
    // The link goes on the button's own object, since its start takes over the button it finds
    // there.
    auto* link = static_cast<Morrowcart::SceneLinkButton*>(
        AddScriptBehaviour(content, ObjectOf(*button), Morrowcart::kMorrowcartImageName, "SceneLinkButton"));
    if (link == nullptr || !AnchorToScreenEdge(content, ObjectOf(*button)))
        return false;
    link->sceneName = Morrowcart::NewString(Morrowcart::TitleTexts::kTitleScene);
    link->fadeMusic = true;
    link->fadeTime = kStopTitleLinkFadeTime;
    return true;
}

bool AddTravelScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                            GameObject& travelScreen)
{
    // The looks are named "0" to "5" and stand in slots of the same number. A further stage needs
    // this count raised here and in AddDepartScreenHelpers, which has its own copy.
    constexpr int32_t kStages = 6;
    GameObject& walkObject = scene_parts::MakeChild(travelScreen, "Party Walk");
    walkObject.GetTransformComponent()->SetLocalPosition(kPartyWalkPosition);
    SpriteUI::StateSprite* sprite =
        scene_parts::SheetSprite(content, walkObject, kPartyWalkSide, kPartyWalkSide);
    auto* animator = static_cast<Morrowcart::StageAnimator*>(
        AddScriptBehaviour(content, walkObject, Morrowcart::kMorrowcartImageName, "StageAnimator"));
    scene.push_back(&walkObject);
    // The anchor is tried last, once both behaviours are known to exist.
    if (sprite == nullptr || animator == nullptr || !ScaleWithScreenWidth(content, walkObject))
        return false;
    // Every stage's look steps the traveller between his two strides, and loops.
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kStages);
    for (int32_t stage = 0; stage < kStages; ++stage)
    {
        const std::string name = std::to_string(stage);
        SpriteUI::FrameAnimDef* walk =
            scene_parts::AreaFrame(name.c_str(), KitCellArea(KitScenePictureCorner(ScenePicture::StrideA)));
        // Kept before the look's frame array is replaced below, which would otherwise drop the
        // first stride.
        SpriteUI::SpriteFrameObject* first = (*walk->frameObjects)[0];
        SpriteUI::FrameAnimDef* step =
            scene_parts::AreaFrame(name.c_str(), KitCellArea(KitScenePictureCorner(ScenePicture::StrideB)));
        // AreaFrame gives a look of one picture, so the second look is made just to lend its frame
        // to the first. At 4 frames a second the two strides repeat every half second.
        walk->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(2);
        (*walk->frameObjects)[0] = first;
        (*walk->frameObjects)[1] = (*step->frameObjects)[0];
        walk->framesPerSecond = kPartyWalkFramesPerSecond;
        walk->loopCount = -1;
        (*sprite->states)[stage] = walk;
    }
    animator->sprite = sprite;
    walkObject.Activate();
    return true;
}

bool AddDebugOverlayHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& overlay)
{
    // The label's start takes the label on its own object.
    SpriteUI::SpriteText* label =
        scene_parts::ChildLabel(content, overlay, scene, "Screen Info", kScreenInfoPosition);
    if (label == nullptr)
        return false;
    // ChildLabel returns the script component, while AddScriptBehaviour takes the native object,
    // so the object is fetched through the label's wrapper.
    auto* labelObject = static_cast<GameObject*>(label->get_gameObject()->GetCachedPtr());
    return AddScriptBehaviour(content, *labelObject, Morrowcart::kMorrowcartImageName, "ScreenInfoLabel") !=
           nullptr;
}

bool AddDepartScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene,
                            GameObject& departPanel)
{
    constexpr int32_t kStages = 6;
    GameObject& statusObject = scene_parts::MakeChild(departPanel, "Depart Status");
    auto* status = static_cast<Morrowcart::StatusSprites*>(
        AddScriptBehaviour(content, statusObject, Morrowcart::kMorrowcartImageName, "StatusSprites"));
    scene.push_back(&statusObject);
    if (status == nullptr)
        return false;
    // Stops the build when the number of carts and the number of cart pictures differ, since a
    // cart without a picture would have no look to show.
    static_assert(Morrowcart::GameStateStore::kStoreIntACount == kKitVehiclePictureCount);
    // Both sprites hang below the status object, so their places are measured from it. Either may
    // come back null, which is checked at the end, after both have been tried.
    status->stateSpriteA = NumberedLooks(
        content, statusObject, scene, "Depart Cart", kDepartCartSprite, "Cart ", kKitVehiclePictureCount,
        [](int32_t vehicle) { return KitCellArea(KitVehiclePictureCorner(vehicle)); });
    status->stateSpriteB = NumberedLooks(content, statusObject, scene, "Depart Stage", kDepartStageSprite,
                                         "Stage ", kStages, &KitStageGroundArea);
    // The status object wakes last, when its two sprite fields are already set.
    statusObject.Activate();
    return status->stateSpriteA != nullptr && status->stateSpriteB != nullptr;
}

bool AddInterludeScreenHelpers(DataFolderContent& content, GameObject& camera)
{
    auto* shader =
        static_cast<Shader*>(ProduceObject(ClassID::Shader, 0, kMemBaseObject, kCreateObjectDefault));
    auto* material =
        static_cast<Material*>(ProduceObject(ClassID::Material, 0, kMemBaseObject, kCreateObjectDefault));
    if (shader == nullptr || material == nullptr)
        return false;
    // The shader gets its name and pass text before the material is pointed at it.
    shader->Reset();
    shader->SetName("Interlude Vignette");
    const std::string text = InterludeVignetteShader();
    shader->TextAsset::SetScript(EngineString(text.data(), text.size()), false);
    material->SetShader(shader);
    material->Reset();
    material->SetName("Interlude Vignette");
    // The effect refers to the material and the material to the shader, so both have to be among
    // the shared assets for the references to hold.
    content.sharedAssets.push_back(shader);
    content.sharedAssets.push_back(material);
    auto* effect = static_cast<Morrowcart::ScreenBlitEffect*>(
        AddScriptBehaviour(content, camera, Morrowcart::kMorrowcartImageName, "ScreenBlitEffect"));
    if (effect == nullptr)
        return false;
    // Runs before the fields are set, so that nothing the constructor sets can overwrite the
    // material and the strength.
    effect->Construct();
    effect->material = static_cast<OxlenEngine::Material*>(GetOrCreateScriptingWrapper(material));
    effect->value1 = kInterludeVignetteStrength;
    return true;
}

bool AddArcadeScreenHelpers(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& camera,
                            GameObject& pauseButtons)
{
    // Each hint's start sets its label's text; the labels wake once they have the kit's font.
    const auto hintLabel = [&](GameObject& parent, const char* name, Vector3f at)
    {
        // The object joins the scene even when its label fails. The label list's last entry is
        // touched only after a label was made, since it would otherwise belong to an earlier one.
        GameObject& labelObject = scene_parts::MakeChild(parent, name);
        SpriteUI::SpriteText* label = scene_parts::KitLabel(content, labelObject, at);
        scene.push_back(&labelObject);
        if (label != nullptr)
            content.kitAssetUsers.labels.back().activateWithFont = &labelObject;
        return label;
    };
    // The steering hint hangs from the camera and stays fixed in its view, with z 10 placing it
    // ahead of the lens. The other hangs from the pause buttons and moves and hides with them.
    SpriteUI::SpriteText* steer = hintLabel(camera, "Steer Hint", kArcadeSteerHint);
    SpriteUI::SpriteText* resume = hintLabel(pauseButtons, "Resume Hint", kArcadeResumeHint);
    if (steer == nullptr || resume == nullptr)
        return false;
    // The resume hint stands at x 0, the middle of the buttons, so its text must spread evenly to
    // both sides. The steering hint keeps the label's default anchor.
    resume->anchor = SpriteUI::TextAnchorPoint::UpperCenter;
    resume->alignment = SpriteUI::TextAlign::Center;
    auto* resumeHint = static_cast<Morrowcart::ControlHintText*>(
        AddScriptBehaviour(content, ObjectOf(*resume), Morrowcart::kMorrowcartImageName, "ControlHintText"));
    if (resumeHint == nullptr)
        return false;
    // This hint's text has a place for the confirm key's name, which the flag has filled in.
    resumeHint->replaceMarker = true;
    // The steering hint has no fields to set here, so the behaviour's creation alone decides the
    // result.
    return AddScriptBehaviour(content, ObjectOf(*steer), Morrowcart::kMorrowcartImageName,
                              "ControlHintTextD") != nullptr;
}
