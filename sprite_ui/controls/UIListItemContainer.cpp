/*
 * Lets a scroll list treat an object with many sprites, controls and texts below it as a single
 * item. ScanChildren fills two part lists on the first Start, AddChild and RemoveChild change them
 * later, and the list operations run over them through ForEachPart. Methods that need the parts
 * before Start call EnsureStarted. Pointer events come in through OnInput, which feeds the owning
 * list and then the base control. Parts are also announced as subjects to the container's own
 * container, when it has one, so the two have to be kept in step.
 */
#include "sprite_ui/controls/UIListItemContainer.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/IUIListObject.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <algorithm>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The object joins or leaves the container's subjects.
void SendSubject(IUIContainer* container, api::GameObject* subject, bool add)
{
    auto* target = static_cast<ScriptingObject*>(container);
    // The calls are looked up from the object's class; a container without registered calls is
    // passed over and hears nothing.
    if (const UIContainerCalls* calls = UIContainerCallsOf(target))
        (add ? calls->AddSubject : calls->RemoveSubject)(target, subject);
}

// Goes in list order, so of two parts with the same name the one added first is found. Destroyed
// parts are skipped, and null means that no living part has the name.
template <typename T> T* FirstNamed(ScriptingList<T*>* parts, ScriptingString* name)
{
    for (int32_t i = 0; i < parts->GetCount(); ++i)
        if (T* part = (*parts)[i]; Exists(part) && NamesEqual(part->get_gameObject()->get_name(), name))
            return part;
    return nullptr;
}
} // namespace

// The other methods read both lists without a null test, so they have to exist before anything
// else is called.
void UIListItemContainer::Construct()
{
    controls = script_runtime::New<ScriptingList<SpriteRoot*>>();
    textElements = script_runtime::New<ScriptingList<SpriteText*>>();
    ControlBase::Construct();
}

// Destroyed parts stay in the lists and are skipped here, so an operation may run after a part has
// been deleted on its own. The text child comes last and through its own flag, because it is held
// in textChild and not looked up in the lists.
template <typename SpriteFn, typename TextFn>
void UIListItemContainer::ForEachPart(SpriteFn spriteFn, TextFn textFn, bool withTextChild)
{
    for (int32_t i = 0; i < controls->GetCount(); ++i)
        if (SpriteRoot* sprite = (*controls)[i]; Exists(sprite))
            spriteFn(sprite);
    for (int32_t i = 0; i < textElements->GetCount(); ++i)
        if (SpriteText* text = (*textElements)[i]; Exists(text))
            textFn(text);
    if (withTextChild && Exists(textChild))
        textFn(textChild);
}

// Takes an object that is already where it belongs; it does not move it in the hierarchy, which is
// MakeChild's part. The sprite is looked for first, so an object with both a sprite and a text is
// taken as a sprite. An object with neither is ignored.
void UIListItemContainer::AddChild(api::GameObject* child)
{
    if (!Exists(child))
        return;
    if (auto* sprite = child->GetComponent<SpriteRoot>())
    {
        if (auto* control = api::AsInstanceOf<SpriteControlBase>(sprite))
        {
            // A control that already names this container is not told again; otherwise it takes
            // this one, so that its pointer events arrive at OnInput.
            if (control->get_Container() != AsContainer())
                control->set_Container(AsContainer());
            if (container != nullptr)
                SendSubject(container, child, true);
        }
        controls->Add(sprite);
        return;
    }
    if (auto* text = child->GetComponent<SpriteText>())
    {
        textElements->Add(text);
        if (container != nullptr)
            SendSubject(container, child, true);
    }
}

// Undoes AddChild but leaves the object where it is in the hierarchy, so a later ScanChildren
// takes it in again if it still lies below the container.
void UIListItemContainer::RemoveChild(api::GameObject* child)
{
    if (!Exists(child))
        return;
    if (auto* sprite = child->GetComponent<SpriteRoot>())
    {
        for (int32_t i = 0; i < controls->GetCount(); ++i)
            if (api::Object::op_Equality((*controls)[i], sprite))
            {
                // Leaves the loop at once, since the removal shifts the later entries down by one.
                // One call takes out one entry.
                controls->RemoveAt(i);
                break;
            }
        auto* control = api::AsInstanceOf<SpriteControlBase>(sprite);
        // The link is cut only while it still points here. A control that has meanwhile moved to
        // another container keeps its new one.
        if (control != nullptr && control->get_Container() == AsContainer())
            control->set_Container(nullptr);
    }
    else if (auto* text = child->GetComponent<SpriteText>())
    {
        for (int32_t i = 0; i < textElements->GetCount(); ++i)
            if (api::Object::op_Equality((*textElements)[i], text))
            {
                textElements->RemoveAt(i);
                break;
            }
    }
    // Sent for a living object whether or not it was found in the lists.
    if (container != nullptr)
        SendSubject(container, child, false);
}

void UIListItemContainer::MakeChild(api::GameObject* child)
{
    if (!Exists(child))
        return;
    // Parented first, so that the object is already below the container when AddChild links and
    // announces it.
    child->get_transform()->set_parentInternal(get_transform());
    AddChild(child);
}

SpriteRoot* UIListItemContainer::GetControlNamed(ScriptingString* name)
{
    EnsureStarted();
    return FirstNamed(controls, name);
}

SpriteText* UIListItemContainer::GetTextElement(ScriptingString* name)
{
    EnsureStarted();
    return FirstNamed(textElements, name);
}

void UIListItemContainer::Start()
{
    if (started)
        return;
    // Raised before the scan, so a call that comes back into EnsureStarted while the parts are
    // being claimed does not start a second scan.
    started = true;
    ScanChildren();
}

void UIListItemContainer::EnsureStarted()
{
    if (!started)
        Start();
}

// The managerLayer is -1 when there is no input manager; it then matches no layer and the part
// keeps its own.
void UIListItemContainer::TakePart(api::GameObject* part, int32_t managerLayer)
{
    const int32_t layer = get_gameObject()->get_layer();
    if (layer == managerLayer)
        UIPanelManager::SetLayerRecursively(part, layer);
    if (container != nullptr)
        SendSubject(container, part, true);
}

// Rebuilds both lists from the hierarchy. What AddChild put in before Start therefore stays only
// if the scan finds it below this object. Sprites, plain controls and texts are gathered in three
// passes, each announcing its parts through TakePart.
void UIListItemContainer::ScanChildren()
{
    const int32_t managerLayer =
        UIManager::get_Exists() ? UIManager::get_Instance()->get_gameObject()->get_layer() : -1;
    api::GameObject* own = get_gameObject();
    controls->Clear();
    ScriptingArrayOf<SpriteRoot*>* sprites = own->GetComponentsInChildren<SpriteRoot>(true);
    for (uint64_t i = 0; sprites != nullptr && i < sprites->length; ++i)
    {
        SpriteRoot* sprite = (*sprites)[i];
        auto* control = api::AsInstanceOf<SpriteControlBase>(sprite);
        // A sprite that is no control is always listed. A control is listed only if it accepts the
        // claim, but its layer, subject and camera are handled below either way.
        if (control == nullptr || control->ClaimByContainer(AsContainer()))
            controls->Add(sprite);
        TakePart(sprite->get_gameObject(), managerLayer);
        if (Exists(renderCamera))
            sprite->set_RenderCamera(renderCamera);
    }
    // Plain controls are claimed and announced but join neither list, so hiding, clipping and the
    // camera do not reach them through ForEachPart.
    ScriptingArrayOf<ControlBase*>* plainControls = own->GetComponentsInChildren<ControlBase>(true);
    for (uint64_t i = 0; plainControls != nullptr && i < plainControls->length; ++i)
    {
        ControlBase* control = (*plainControls)[i];
        control->ClaimByContainer(AsContainer());
        TakePart(control->get_gameObject(), managerLayer);
    }
    textElements->Clear();
    ScriptingArrayOf<SpriteText*>* texts = own->GetComponentsInChildren<SpriteText>(true);
    for (uint64_t i = 0; texts != nullptr && i < texts->length; ++i)
    {
        SpriteText* text = (*texts)[i];
        // A text with a parent belongs to a control, which looks after it. Listing it here too
        // would have it handled twice.
        if (text->get_Parent() != nullptr)
            continue;
        textElements->Add(text);
        TakePart(text->get_gameObject(), managerLayer);
        if (Exists(renderCamera))
            text->set_RenderCamera(renderCamera);
    }
}

// Each corner goes from the part's space to the world and from there into the container's space,
// so the part's offset and scale count. Depth is dropped. From edges at (0, 0), a part with
// corners (1, 3) and (4, 2) widens the area to top left (0, 3) and bottom right (4, 0): the area
// grows and never shrinks here.
void UIListItemContainer::Widen(api::Transform* part, api::Vector3 topLeft, api::Vector3 bottomRight)
{
    const api::Matrix4x4 toContainer = get_transform()->get_worldToLocalMatrix();
    const api::Matrix4x4 toWorld = part->get_localToWorldMatrix();
    const api::Vector3 tl = toContainer.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(topLeft));
    const api::Vector3 br = toContainer.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(bottomRight));
    topLeftEdge = {std::min(topLeftEdge.x, tl.x), std::max(topLeftEdge.y, tl.y)};
    bottomRightEdge = {std::max(bottomRightEdge.x, br.x), std::min(bottomRightEdge.y, br.y)};
}

// The scan has to come first, or the lists would be empty and the area would be a point. Both
// edges are reset before widening, so a part that was removed or made smaller no longer counts.
void UIListItemContainer::MeasureExtents()
{
    EnsureStarted();
    topLeftEdge = {0.0f, 0.0f};
    bottomRightEdge = {0.0f, 0.0f};
    if (Exists(textChild))
    {
        // The text child is started before its corners are read; the texts in the list are read as
        // they stand.
        textChild->Start();
        Widen(textChild->get_transform(), textChild->get_UnclippedTopLeft(),
              textChild->get_UnclippedBottomRight());
    }
    // Unclipped corners are used, so an item partly cut off by the list's view still measures its
    // full size and the layout does not shift while scrolling.
    for (int32_t i = 0; i < textElements->GetCount(); ++i)
        if (SpriteText* text = (*textElements)[i]; Exists(text))
            Widen(text->get_transform(), text->get_UnclippedTopLeft(), text->get_UnclippedBottomRight());
    for (int32_t i = 0; i < controls->GetCount(); ++i)
    {
        SpriteRoot* sprite = (*controls)[i];
        if (!Exists(sprite))
            continue;
        if (auto* control = api::AsInstanceOf<SpriteControlBase>(sprite))
        {
            // The edges are computed afresh, otherwise Widen would take those of an earlier
            // measurement.
            control->ComputeOuterEdges();
            Widen(control->get_transform(), {control->outerTopLeft.x, control->outerTopLeft.y, 0.0f},
                  {control->outerBottomRight.x, control->outerBottomRight.y, 0.0f});
        }
        else
            Widen(sprite->get_transform(), sprite->get_UnclippedTopLeft(),
                  sprite->get_UnclippedBottomRight());
    }
}

// The text child is hidden through its own Hide, unlike in UIListItem, where its object is
// deactivated.
void UIListItemContainer::ListHide(bool tf)
{
    ForEachPart([tf](SpriteRoot* sprite) { sprite->Hide(tf); }, [tf](SpriteText* text) { text->Hide(tf); },
                true);
}

// The rectangle is kept as well as passed on, which lets set_Clipped(true) apply it again later.
void UIListItemContainer::set_ClippingRect(Rect3D rect)
{
    clipped = true;
    clippingRect = rect;
    ForEachPart([rect](SpriteRoot* sprite) { sprite->SetClippingRect(rect); },
                [rect](SpriteText* text) { text->set_ClippingRect(rect); }, true);
}

// False on a container that is not clipped does nothing, so the parts are not touched needlessly.
void UIListItemContainer::set_Clipped(bool value)
{
    if (value)
        set_ClippingRect(clippingRect);
    else if (clipped)
        Unclip();
}

// Only the flag is cleared. The last rectangle remains, so clipping can be switched on again
// without a new one.
void UIListItemContainer::Unclip()
{
    clipped = false;
    ForEachPart([](SpriteRoot* sprite) { sprite->Unclip(); }, [](SpriteText* text) { text->Unclip(); }, true);
}

// Only sprite controls have a collider to fit; plain sprites and texts are passed over.
void UIListItemContainer::RefitCollider()
{
    ForEachPart(
        [](SpriteRoot* sprite)
        {
            if (auto* control = api::AsInstanceOf<SpriteControlBase>(sprite))
                control->FitCollider();
        },
        [](SpriteText*) {}, false);
}

// As in UIListItem, the new extents have to be measured before the list lays out again, and only a
// text with a width limit asks for that layout.
void UIListItemContainer::set_ItemText(ScriptingString* value)
{
    set_Text(value);
    MeasureExtents();
    if (Exists(textChild) && textChild->maxWidth > 0.0f && Exists(list))
        list->LayOutItems();
}

// Releases what the parts hold but leaves the lists and the objects in place; later operations
// still visit a part for as long as it exists.
void UIListItemContainer::DestroyItem()
{
    ForEachPart([](SpriteRoot* sprite) { sprite->ReleaseMesh(); },
                [](SpriteText* text) { text->OnDestroy(); }, false);
}

// The camera is remembered because the lists are empty before Start: ScanChildren then hands it to
// the parts it finds.
void UIListItemContainer::set_RenderCamera(api::Component* camera)
{
    renderCamera = camera;
    ForEachPart([camera](SpriteRoot* sprite) { sprite->set_RenderCamera(camera); },
                [camera](SpriteText* text) { text->set_RenderCamera(camera); }, true);
}

void UIListItemContainer::UpdateCamera()
{
    ForEachPart([](SpriteRoot* sprite) { sprite->UpdateCamera(); },
                [](SpriteText* text) { text->UpdateCamera(); }, true);
}

// The base call has to be last, since it changes the container that the removal is still addressed
// to. Before Start the lists are empty and nothing is announced; TakePart then tells the new
// container about each part during the scan. Setting the same container again removes the parts
// and adds them once more.
void UIListItemContainer::set_Container(IUIContainer* value)
{
    const auto announce = [this](IUIContainer* to, bool add)
    {
        ForEachPart([&](SpriteRoot* sprite) { SendSubject(to, sprite->get_gameObject(), add); },
                    [&](SpriteText* text) { SendSubject(to, text->get_gameObject(), add); }, false);
    };
    if (container != nullptr)
        announce(container, false);
    if (value != nullptr)
        announce(value, true);
    ControlBase::set_Container(value);
}

// The record is taken by value, so what the tap test changes here does not reach the control that
// sent it. A disabled container skips the tap test, the handler and the click, but still passes
// drag, release and wheel to the list, and the base handling runs either way.
void UIListItemContainer::OnInput(POINTER_INFO ptr)
{
    if (destroyed)
        return;
    const bool inList = Exists(list);
    if (inputEnabled)
    {
        UIScrollList::TakeTapOrDrag(list, ptr);
        if (inputHandler != nullptr)
            inputHandler->Invoke(ptr);
    }
    // The enabled flag is read again inside, because the handler may have cleared it; the tap then
    // no longer clicks the list. The click goes before the gesture, so the list handles it before
    // it takes the end of the touch.
    if (inList)
    {
        // Only a tap a child control passed up clicks the list.
        if (inputEnabled && ptr.evt == PointerEvent::Tap && ptr.fromControl)
            list->OnItemClicked(ptr.target);
        list->TakeGesture(ptr);
        list->TakeWheel(ptr);
    }
    ControlBase::OnInputRef(ptr);
}

// An empty array instead of null, so a caller may read its length; the transition getters do
// return null.
ScriptingArrayOf<ScriptingString*>* UIListItemContainer::get_StateNames()
{
    return NewKitArray<ScriptingString*>(0);
}

void RegisterUIListItemContainer(script_runtime::ImageBuilder& image)
{
    using C = UIListItemContainer;
    // GetControlNamed is registered as "GetControl" and ListHide as "Hide"; scripts use these
    // names.
    image.Class<C, ControlBase>("", "UIListItemContainer")
        .Implements(script_runtime::ClassOf<IUIContainer>())
        .Implements(script_runtime::ClassOf<IUIListObject>())
        .Field<&C::controls>("controls", kFieldAttributePrivate)
        .Field<&C::textElements>("textElements", kFieldAttributePrivate)
        .Field<&C::started>("started", kFieldAttributePrivate)
        .Field<&C::renderCamera>("renderCamera", kFieldAttributePrivate)
        .Field<&C::topLeftEdge>("topLeftEdge", kFieldAttributePrivate)
        .Field<&C::bottomRightEdge>("bottomRightEdge", kFieldAttributePrivate)
        .Field<&C::clippingRect>("clippingRect", kFieldAttributePrivate)
        .Field<&C::clipped>("clipped", kFieldAttributePrivate)
        .Field<&C::list>("list", kFieldAttributePrivate)
        .Field<&C::index>("index", kFieldAttributePrivate)
        .Field<&C::selected>("selected", kFieldAttributePrivate)
        .Constructor<&C::Construct>()
        .Method<&C::AddChild>("AddChild")
        .Method<&C::RemoveChild>("RemoveChild")
        .Method<&C::AddSubject>("AddSubject")
        .Method<&C::RemoveSubject>("RemoveSubject")
        .Method<&C::MakeChild>("MakeChild")
        .Method<&C::GetControlNamed>("GetControl")
        .Method<&C::GetTextElement>("GetTextElement")
        .VirtualMethod<&C::Start>("Start")
        .Method<&C::ScanChildren>("ScanChildren")
        .Method<&C::IsGroup>("IsGroup")
        .Method<&C::MeasureExtents>("MeasureExtents")
        .Method<&C::get_UpperLeftBound>("get_UpperLeftBound")
        .Method<&C::get_LowerRightBound>("get_LowerRightBound")
        .Method<&C::ListHide>("Hide")
        .Method<&C::get_IsBatched>("get_IsBatched")
        .Method<&C::get_ClippingRect>("get_ClippingRect")
        .Method<&C::set_ClippingRect>("set_ClippingRect")
        .Method<&C::get_Clipped>("get_Clipped")
        .Method<&C::set_Clipped>("set_Clipped")
        .Method<&C::Unclip>("Unclip")
        .Method<&C::RefitCollider>("RefitCollider")
        .Method<&C::AttachToList>("AttachToList")
        .Method<&C::get_OwnerList>("get_OwnerList")
        .Method<&C::get_ListIndex>("get_ListIndex")
        .Method<&C::set_ListIndex>("set_ListIndex")
        .Method<&C::get_ItemText>("get_ItemText")
        .Method<&C::set_ItemText>("set_ItemText")
        .Method<&C::get_ItemTextObject>("get_ItemTextObject")
        .Method<&C::get_IsSelected>("get_IsSelected")
        .Method<&C::set_IsSelected>("set_IsSelected")
        .Method<&C::DestroyItem>("DestroyItem")
        .Method<&C::get_RenderCamera>("get_RenderCamera")
        .Method<&C::set_RenderCamera>("set_RenderCamera")
        .Method<&C::UpdateCamera>("UpdateCamera")
        .VirtualMethod<&C::set_Container>("set_Container")
        .VirtualMethod<&C::OnInput>("OnInput")
        .VirtualMethod<&C::get_StateNames>("get_StateNames")
        .VirtualMethod<&C::GetStateTransitions>("GetStateTransitions")
        .VirtualMethod<&C::get_StateTransitions>("get_StateTransitions")
        .VirtualMethod<&C::set_StateTransitions>("set_StateTransitions");
    // SendSubject reaches a container through the calls registered for its class, so without this
    // line an outer container of this type would not be told of its subjects.
    RegisterUIContainerCalls<UIListItemContainer>();
    RegisterUIListObjectCalls<UIListItemContainer>();
}
} // namespace SpriteUI
