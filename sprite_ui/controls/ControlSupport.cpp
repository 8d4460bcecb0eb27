/*
 * Does the work that control classes share: building or cloning the text child, finding and
 * notifying containers, passing input on, filling in drag defaults, and copying colliders. The
 * functions keep no state between calls; they act on the control, helper or container they are
 * given. Fonts, drag defaults and pointers come from the UI manager, which is looked up afresh on
 * each use and may be absent, so each user of it has a path for null.
 */
#include "sprite_ui/controls/ControlSupport.h"

#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationPump.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The instance is requested only after get_Exists agrees; callers must test the result for null.
UIManager* ExistingManager()
{
    return UIManager::get_Exists() ? UIManager::get_Instance() : nullptr;
}
} // namespace

// Returns null, after logging a warning, when there is no manager or it has no default font, so
// callers must cope with a control that has no text child. Both checks come before the game object
// is created, which means a refusal leaves nothing behind in the scene.
SpriteText* MakeTextChild(api::MonoBehaviour* control, IUIObject* owner, const TextChildSetup& setup)
{
    const std::string name = script_runtime::StringToUtf8(control->get_gameObject()->get_name());
    UIManager* manager = ExistingManager();
    if (manager == nullptr)
    {
        LogKitWarning(ControlTexts::kNoManagerBefore + name + ControlTexts::kNoManagerAfter);
        return nullptr;
    }
    if (!Exists(manager->defaultFont))
    {
        LogKitWarning(ControlTexts::kNoFontBefore + name + ControlTexts::kNoFontAfter);
        return nullptr;
    }
    auto* child = script_runtime::New<api::GameObject>();
    child->ConstructWithName(ScriptingStringNew(ControlTexts::kTextChildName));
    // Sharing the control's layer lets the cameras that draw the control draw its text as well.
    child->set_layer(control->get_gameObject()->get_layer());
    api::Transform* childTransform = child->get_transform();
    // The parent is set first because the local position and rotation that follow are relative to
    // it; together they put the text at the control's origin, unrotated.
    childTransform->set_parentInternal(control->get_transform());
    childTransform->set_localPosition({0.0f, 0.0f, 0.0f});
    childTransform->set_localRotation(api::Quaternion::get_identity());

    // The text draws its mesh through the filter it finds on waking, with the renderer's material.
    child->AddComponent<api::MeshFilter>();
    if (auto* renderer = child->AddComponent<api::MeshRenderer>())
        renderer->set_sharedMaterial(Alive(manager->defaultFontMaterial));

    auto* text =
        api::AsInstanceOf<SpriteText>(child->Internal_AddComponentWithType(api::SystemTypeOf<SpriteText>()));
    text->fontAsset = manager->defaultFont;
    text->depthOffset = setup.depthOffset;
    if (setup.spriteOwner)
        text->SetPersistent(setup.persistent);
    text->set_Parent(owner);
    text->anchor = static_cast<TextAnchorPoint>(setup.anchor);
    text->alignment = static_cast<TextAlign>(setup.alignment);
    text->pixelPerfect = true;
    if (setup.spriteOwner)
    {
        text->SetCamera(setup.camera);
        if (api::Application::get_isPlaying())
            text->SetPersistent(setup.persistent);
    }
    // Runs last, once font, anchor, alignment and, for a sprite owner, camera are in place.
    text->Init();
    return text;
}

// Instantiate copies the whole child object, and the local pose is then copied again after
// reparenting, so the clone sits under the new control just as the source sits under its own. A
// source at local (0, 0, -1) gives a clone at local (0, 0, -1). The source child must exist, as it
// is used without a check.
SpriteText* CloneTextChild(api::Component* control, SpriteText* sourceChild)
{
    api::Transform* sourceTransform = sourceChild->get_transform();
    auto* clone = api::Object::Instantiate(sourceChild->get_gameObject());
    api::Transform* cloneTransform = clone->get_transform();
    cloneTransform->set_parentInternal(control->get_transform());
    cloneTransform->set_localPosition(sourceTransform->get_localPosition());
    cloneTransform->set_localScale(sourceTransform->get_localScale());
    cloneTransform->set_localRotation(sourceTransform->get_localRotation());
    return clone->GetComponent<SpriteText>();
}

// Decides whether a state's text should be shown. The keep marker gives false, null gives true,
// and "OK" gives true. An empty text gives true only if a text child exists, since without one
// there is nothing to blank.
bool StateTextApplies(ScriptingString* stateText, SpriteText* textChild)
{
    if (stateText != nullptr && script_runtime::StringToUtf8(stateText) == ControlTexts::kKeepTextMarker)
        return false;
    return stateText == nullptr || stateText->length != 0 || Exists(textChild);
}

// Walks up from the control's parent, so the nearest container wins. For a control inside a panel
// inside a list, an offer from the list meets the panel first and gets false, while an offer from
// the panel gets true.
bool IsClaimedBy(api::Component* control, IUIContainer* offering)
{
    // The interface pointer is reinterpreted as a component, so an offering container has to be
    // one.
    auto* offeringComponent = reinterpret_cast<api::Component*>(offering);
    if (offeringComponent == nullptr)
        return false;
    api::Transform* claimant = offeringComponent->get_transform();
    for (api::Transform* parent = control->get_transform()->get_parent(); parent != nullptr;
         parent = parent->get_parent())
    {
        // Tested before the container lookup, because the claimant carries a container itself and
        // would otherwise be rejected.
        if (api::Object::op_Equality(parent, claimant))
            return true;
        if (parent->get_gameObject()->GetComponent<IUIContainer>() != nullptr)
            return false;
    }
    return false;
}

// A target without container calls is skipped silently.
void SendChildToContainer(IUIContainer* container, api::GameObject* child, bool add)
{
    auto* target = static_cast<ScriptingObject*>(container);
    const UIContainerCalls* calls = UIContainerCallsOf(target);
    if (calls == nullptr)
        return;
    if (add)
        calls->AddChild(target, child);
    else
        calls->RemoveChild(target, child);
}

// Removal precedes the add, so the part is not listed in both containers at once. Either side may
// be null: a null from is a first claim, a null to is a release.
void MoveBetweenContainers(IUIContainer* from, IUIContainer* to, api::Component* part)
{
    if (!Exists(part))
        return;
    if (from != nullptr)
        SendChildToContainer(from, part->get_gameObject(), false);
    if (to != nullptr)
        SendChildToContainer(to, part->get_gameObject(), true);
}

void ForwardToContainer(IUIContainer* container, POINTER_INFO& ptr)
{
    if (container == nullptr)
        return;
    // The pointer info is the caller's own, so the mark stays set after this returns.
    ptr.fromControl = true;
    auto* target = static_cast<ScriptingObject*>(container);
    if (const UIObjectCalls* calls = UIObjectCallsOf(target))
        calls->OnInput(target, ptr);
}

// Replaces drag settings that still hold their "unset" value: -1 for the easing, -1.0 for the
// duration, NaN for the offset. With easing -1 and duration 0.5, the easing comes from the manager
// and 0.5 is kept. Outside play mode nothing is filled in, so the unset values remain and a later
// call in play mode can still pick up the manager's defaults.
void TakeDragDefaults(float& dragOffset, int32_t& dragEasing, float& dragEasingDuration)
{
    UIManager* manager = ExistingManager();
    if (manager == nullptr || !api::Application::get_isPlaying())
        return;
    if (dragEasing == -1)
        dragEasing = manager->defaultDragEasing;
    if (dragEasingDuration == -1.0f)
        dragEasingDuration = manager->defaultDragDuration;
    // NaN is the one value that differs from itself, so this is the test for an unset offset;
    // comparing with a NaN constant using == would be false every time.
    if (dragOffset != dragOffset)
        dragOffset = manager->defaultDragOffset;
}

void StopControlActivity(api::MonoBehaviour* control, IUIObject* self, bool releasePointers)
{
    if (KitAnimationPump::get_Exists())
    {
        // Animations can be registered against the game object or against the control component,
        // so both subjects are stopped.
        KitAnimationPump::StopSubject(control->get_gameObject());
        KitAnimationPump::StopSubject(control);
    }
    if (releasePointers)
        if (UIManager* manager = ExistingManager())
            manager->RetargetPointers(self, nullptr);
}

// Does nothing unless a drag is in progress and the manager finds a pointer for this control; the
// helper is used unchecked and must not be null.
void MoveDraggedControl(IUIObject* self, DragDropHelper* helper)
{
    if (!helper->get_IsDragging())
        return;
    UIManager* manager = ExistingManager();
    POINTER_INFO ptr{};
    if (manager != nullptr && manager->GetPointerForControl(self, ptr))
        helper->UpdateDragPosition(ptr);
}

// The source's kind picks the branch and the target must be of the same kind. A box source with a
// sphere target returns early and leaves the target untouched, trigger flag included.
void CopyColliderSettings(api::Collider* source, api::Collider* target)
{
    if (auto* box = api::AsInstanceOf<api::BoxCollider>(source))
    {
        auto* targetBox = api::AsInstanceOf<api::BoxCollider>(target);
        if (targetBox == nullptr)
            return;
        targetBox->set_center(box->get_center());
        targetBox->set_size(box->get_size());
    }
    else if (auto* sphere = api::AsInstanceOf<api::SphereCollider>(source))
    {
        auto* targetSphere = api::AsInstanceOf<api::SphereCollider>(target);
        if (targetSphere == nullptr)
            return;
        targetSphere->set_center(sphere->get_center());
        targetSphere->set_radius(sphere->get_radius());
    }
    else if (auto* mesh = api::AsInstanceOf<api::MeshCollider>(source))
    {
        auto* targetMesh = api::AsInstanceOf<api::MeshCollider>(target);
        if (targetMesh == nullptr)
            return;
        targetMesh->set_convex(mesh->get_convex());
        targetMesh->set_sharedMesh(mesh->get_sharedMesh());
    }
    else if (auto* capsule = api::AsInstanceOf<api::CapsuleCollider>(source))
    {
        auto* targetCapsule = api::AsInstanceOf<api::CapsuleCollider>(target);
        if (targetCapsule == nullptr)
            return;
        targetCapsule->set_center(capsule->get_center());
        targetCapsule->set_radius(capsule->get_radius());
        targetCapsule->set_height(capsule->get_height());
        targetCapsule->set_direction(capsule->get_direction());
    }
    else
        return;
    // Reached only after a matching pair had its shape copied.
    target->set_isTrigger(source->get_isTrigger());
}

// The new collider has its default settings; CopyColliderSettings handles the same four kinds and
// can fill it in. Any other model gives null and adds nothing.
api::Collider* AddColliderLike(api::GameObject* gameObject, api::Collider* model)
{
    if (api::AsInstanceOf<api::BoxCollider>(model) != nullptr)
        return gameObject->AddComponent<api::BoxCollider>();
    if (api::AsInstanceOf<api::SphereCollider>(model) != nullptr)
        return gameObject->AddComponent<api::SphereCollider>();
    if (api::AsInstanceOf<api::CapsuleCollider>(model) != nullptr)
        return gameObject->AddComponent<api::CapsuleCollider>();
    if (api::AsInstanceOf<api::MeshCollider>(model) != nullptr)
        return gameObject->AddComponent<api::MeshCollider>();
    return nullptr;
}

// The control keeps its present frame when the definition, its frame array or the first entry is
// null, or when the array is empty.
void TakeFirstFrame(SpriteRoot& control, FrameAnimDef* definition)
{
    if (definition == nullptr || definition->frameObjects == nullptr || definition->frameObjects->length == 0)
        return;
    if (SpriteFrameObject* first = (*definition->frameObjects)[0])
        control.frame = first->ToStruct();
}
} // namespace SpriteUI
