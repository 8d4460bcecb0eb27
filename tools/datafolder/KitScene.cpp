/*
 * Builds a small scene of the sprite kit's controls: a ray origin, the input manager, two buttons
 * and a toggle, with a text field as a separate addition. Each object is made inactive and added
 * to the content's scene objects, then given its behaviour and fields, and activated last.
 * Controls get placeholder states of one default frame each. A behaviour that cannot be made
 * leaves its object in the scene without it, and the caller gets null or an empty result.
 */
#include "tools/datafolder/KitScene.h"

#include "Platform/script_runtime/Strings.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/controls/UIToggleButton.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitArrays.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"

#include <cstddef>
#include <iterator>

namespace
{
constexpr float kKitRayOriginDistance = 10.0f;
// The order gives the state's index in the toggle's array.
constexpr const char* const kToggleStateNames[] = {"A", "B", "Disabled"};

// An inactive game object at the point, so that a behaviour added to it wakes only once its fields are set.
GameObject& MakeInactiveObject(DataFolderContent& content, const char* name, float x, float y, float z)
{
    // The object is deactivated before anything is added to it, and its caller has to activate it
    // once the fields are set.
    GameObject& gameObject = CreateGameObject(name, "Transform", nullptr);
    gameObject.Deactivate(kDeactivateNormal);
    gameObject.GetTransformComponent()->SetPosition(Vector3f(x, y, z));
    content.sceneGameObjects.push_back(&gameObject);
    return gameObject;
}

// A behaviour of the kit's class on the object, its script asset shared by the scene; null, with a report,
// when the class does not give an instance.
template <typename T>
T* AddKitBehaviour(DataFolderContent& content, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(AddScriptBehaviour(content, gameObject, SpriteUI::kSpriteUIImageName, className));
}

// Works on any control with an anchor, a width and a height. The middle anchor centres the square
// on the object's position.
template <typename T> void SizeControl(T& control)
{
    control.anchor = SpriteUI::AnchorPoint::MiddleCenter;
    control.width = kKitControlSide;
    control.height = kKitControlSide;
}

// New and the constructor are separate steps in this code, so both the definition and its frame
// are constructed explicitly before they are used.
SpriteUI::FrameAnimDef* OneFrameState(const char* name)
{
    auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
    definition->ConstructWithName(ScriptingStringNew(name));
    definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
    auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
    frame->ConstructDefault();
    (*definition->frameObjects)[0] = frame;
    return definition;
}

// Every state of the control with one frame.
void GiveEveryStateAFrame(ScriptingArrayOf<SpriteUI::FrameAnimDef*>& states)
{
    // Each definition is replaced by a new one that keeps only the name; anything else the old one
    // held is dropped. Null entries stay null.
    for (size_t index = 0; index < states.length; ++index)
        if (states[index] != nullptr)
            states[index] = OneFrameState(script_runtime::StringToUtf8(states[index]->name).c_str());
}

SpriteUI::UIToggleButton* AddToggle(DataFolderContent& content)
{
    GameObject& gameObject = MakeInactiveObject(content, "Toggle", -kKitControlSpacing, 0.0f, 0.0f);
    auto* toggle = AddKitBehaviour<SpriteUI::UIToggleButton>(content, gameObject, "UIToggleButton");
    if (toggle != nullptr)
    {
        SizeControl(*toggle);
        // The toggle's states are built from the name list, whereas the button and the text field
        // refill the arrays they already have.
        toggle->stateAnimations =
            SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(kToggleStateNames));
        for (size_t index = 0; index < std::size(kToggleStateNames); ++index)
            (*toggle->stateAnimations)[index] = OneFrameState(kToggleStateNames[index]);
    }
    gameObject.Activate();
    return toggle;
}
} // namespace

KitSceneControls AddKitScene(DataFolderContent& content, SpriteUI::PointerSource pointerSource)
{
    // The origin sits 10 units along negative z from the controls, which all lie at z 0.
    MakeInactiveObject(content, kKitRayOriginName, 0.0f, 0.0f, -kKitRayOriginDistance).Activate();
    GameObject& managerObject = MakeInactiveObject(content, "UI", 0.0f, 0.0f, 0.0f);
    auto* manager = AddKitBehaviour<SpriteUI::UIManager>(content, managerObject, "UIManager");
    if (manager != nullptr)
        manager->pointerSource = pointerSource;
    // The manager is activated before the first control is made, with its pointer source already
    // set.
    managerObject.Activate();
    // Braced initialisers run from left to right, so the objects join the scene in the order A, B,
    // toggle.
    KitSceneControls controls{AddKitButton(content, "A", 0.0f, 0.0f),
                              AddKitButton(content, "B", kKitControlSpacing, 0.0f), AddToggle(content)};
    // One failure empties the whole result, so a caller never gets a partial set. The objects made
    // so far stay in the content.
    if (manager == nullptr || controls.a == nullptr || controls.b == nullptr || controls.toggle == nullptr)
        return {};
    return controls;
}

SpriteUI::UIButton* AddKitButton(DataFolderContent& content, const char* name, float x, float y)
{
    GameObject& gameObject = MakeInactiveObject(content, name, x, y, 0.0f);
    auto* button = AddKitBehaviour<SpriteUI::UIButton>(content, gameObject, "UIButton");
    if (button != nullptr)
    {
        SizeControl(*button);
        // This relies on the new behaviour already having its state array, as the pointer is
        // followed without a test; only the behaviour itself is checked for null.
        GiveEveryStateAFrame(*button->stateAnimations);
    }
    // Activation happens even without a behaviour, so the named object is active in the scene
    // either way.
    gameObject.Activate();
    return button;
}

SpriteUI::UITextField* AddKitTextField(DataFolderContent& content, const char* name, float x, float y)
{
    GameObject& gameObject = MakeInactiveObject(content, name, x, y, 0.0f);
    auto* field = AddKitBehaviour<SpriteUI::UITextField>(content, gameObject, "UITextField");
    if (field != nullptr)
    {
        field->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        // The field does not use SizeControl because it is wider than it is high. The caret's
        // height of 30 is the field's 40 less a margin of 5 above and below.
        field->width = 200.0f;
        field->height = 40.0f;
        field->margins = {10.0f, 5.0f};
        field->caretSize = {2.0f, 30.0f};
        field->showCaretOnMobile = true;
        GiveEveryStateAFrame(*field->stateAnimations);
    }
    gameObject.Activate();
    return field;
}
