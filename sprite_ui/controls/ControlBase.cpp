/*
 * Gives a control whose look is an ordinary object its label, collider, container, copying and
 * script registration. Much of it turns on the text child: setting the text makes or updates that
 * child and may refit the collider, and a container change sends the child along. Construct must
 * come first, as Awake hosts the drag helper and Start hands the drag settings it left at their
 * sentinels to TakeDragDefaults. Awake also decides userCollider, which from then on turns both
 * collider methods into no-ops.
 */
#include "sprite_ui/controls/ControlBase.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlBaseMembers.h"
#include "sprite_ui/controls/ControlMemberRegistration.h"
#include "sprite_ui/controls/ControlMirrors.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/UI3DToggleButton.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <algorithm>

namespace SpriteUI
{
namespace api = OxlenEngine;

void ControlBase::Construct()
{
    textDepthOffset = -0.1f;
    textAnchor = 4;
    textAlignment = 1;
    // The drag offset becomes NaN, which compares unequal even to itself, so a test for "not set
    // yet" needs an isnan check rather than ==.
    ConstructInputSettings(*this);
    MonoBehaviour::Construct();
}

void ControlBase::set_Text(ScriptingString* value)
{
    // The setup counts only when a child has to be made; an existing child keeps its placement.
    // Empty text without a child is just stored, while null passes that test and does make a
    // child.
    SetControlText(*this, value, {textDepthOffset, textAnchor, textAlignment, false, false, nullptr});
}

void ControlBase::Awake()
{
    // This has to run before CreateCollider adds a box. Otherwise the control's own box would be
    // taken for one the object came with, and FitCollider would never touch it again.
    if (ColliderOf(get_gameObject()) != nullptr)
        userCollider = true;
    HostDragHelper(*this);
}

void ControlBase::Start()
{
    if (Exists(textChild))
        textChild->set_Parent(AsUIObject());
    // Values assigned between Construct and Start have replaced the sentinels by now.
    TakeDragDefaults(dragOffset, dragEasing, dragEasingDuration);
}

void ControlBase::CreateCollider()
{
    if (userCollider)
        return;
    get_gameObject()->AddComponent<api::BoxCollider>();
    // The new box is not configured here: FitCollider looks it up again on the object, sizes it
    // and makes it a trigger.
    FitCollider();
}

void ControlBase::FitCollider()
{
    if (userCollider)
        return;
    api::BoxCollider* box = ColliderOfKind<api::BoxCollider>(get_gameObject());
    if (box == nullptr)
        return;
    // Without a counted text the box keeps its size and only becomes a trigger below.
    if (textInCollider && Exists(textChild))
    {
        // The bounds start from the box as it is now, so a refit after a shorter text does not
        // shrink it. In x, centre 0 and size 4 give -2 to 2; text corners at -1 and 3 stretch that
        // to -2 to 3, so size 5 and centre 0.5.
        const api::Vector3 center = box->get_center();
        const api::Vector3 half = api::Vector3::op_MultiplyVectorScalar(box->get_size(), 0.5f);
        api::Vector3 min = api::Vector3::op_Subtraction(center, half);
        api::Vector3 max = api::Vector3::op_Addition(center, half);
        // The box's centre and size are in the control's local space, so the text's corners go
        // from the child's space through world space into that one.
        const api::Matrix4x4 worldToControl = get_transform()->get_worldToLocalMatrix();
        const api::Matrix4x4 textToWorld = textChild->get_transform()->get_localToWorldMatrix();
        for (api::Vector3 corner : {textChild->get_TopLeft(), textChild->get_BottomRight()})
        {
            const api::Vector3 point = worldToControl.MultiplyPoint3x4(textToWorld.MultiplyPoint3x4(corner));
            // Min and Max work per component, so it does not matter which corner is the lower one
            // on an axis. Depth counts too: text lying in front of the box deepens it.
            min = api::Vector3::Min(min, point);
            max = api::Vector3::Max(max, point);
        }
        const api::Vector3 size = api::Vector3::op_Subtraction(max, min);
        box->set_size(size);
        box->set_center(api::Vector3::op_Addition(min, api::Vector3::op_MultiplyVectorScalar(size, 0.5f)));
    }
    box->set_isTrigger(true);
}

void ControlBase::set_Container(IUIContainer* value)
{
    // The container field is written after both sends, so during them get_Container still answers
    // the old one. Passing the current container again makes the text child leave and rejoin it.
    ChangeContainer(*this, value,
                    [this](IUIContainer* target, bool add)
                    {
                        if (Exists(textChild))
                            SendChildToContainer(target, textChild->get_gameObject(), add);
                    });
}

void ControlBase::OnDisable()
{
    if (api::Application::get_isPlaying())
        StopControlActivity(this, AsUIObject(), releasePointersOnDisable);
}

void ControlBase::CopyFrom(IUIObject* other, ControlCopyParts parts)
{
    auto* source = api::AsInstanceOf<ControlBase>(static_cast<ScriptingObject*>(other));
    if (source == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::Transitions))
        CopyTransitions(source);
    if (HasPart(parts, ControlCopyParts::Label))
    {
        // The clone must exist before set_Text, which would otherwise make a fresh child from this
        // control's own placement fields.
        if (!Exists(textChild) && Exists(source->textChild))
            textChild = CloneTextChild(this, source->textChild);
        set_Text(source->get_Text());
    }
    if (HasPart(parts, ControlCopyParts::Look))
    {
        api::Collider* sourceCollider = ColliderOf(source->get_gameObject());
        api::Collider* ownCollider = ColliderOf(get_gameObject());
        // No collider is added when either side lacks one. Coming after the label, this also
        // overrides any fitting that set_Text has just done.
        if (sourceCollider != nullptr && ownCollider != nullptr)
            CopyColliderSettings(sourceCollider, ownCollider);
    }
    if (HasPart(parts, ControlCopyParts::Callbacks))
    {
        // Both controls then share the same delegate objects, and the handlers this control had
        // are replaced, not added to.
        valueChangedHandler = source->valueChangedHandler;
        inputHandler = source->inputHandler;
    }
    if (HasPart(parts, ControlCopyParts::State))
    {
        // Done after the label so that a text child cloned there is sent to the container as well.
        set_Container(source->get_Container());
        if (api::Application::get_isPlaying())
            set_InputEnabled(source->get_InputEnabled());
    }
}

void ControlBase::CopyTransitions(ControlBase* source)
{
    ScriptingArrayOf<KitTransitionList*>* sourceLists = source->get_StateTransitions();
    // A toggle source without lists skips this branch and then copies nothing below, so it raises
    // no cast error.
    if (api::AsInstanceOf<UI3DToggleButton>(source) != nullptr && sourceLists != nullptr)
    {
        // A 3D toggle's lists are cloned whole, which only another 3D toggle can take.
        auto* toggle = api::AsInstanceOf<UI3DToggleButton>(this);
        // Since CopyFrom handles transitions first, this error leaves the other parts uncopied.
        if (toggle == nullptr)
            script_runtime::RaiseCoreException("System", "InvalidCastException",
                                               "Specified cast is not valid.");
        toggle->stateTransitions = NewKitArray<KitTransitionList*>(sourceLists->length);
        for (uint64_t i = 0; i < sourceLists->length; ++i)
        {
            auto* list = script_runtime::New<KitTransitionList>();
            list->Construct();
            // A null source list still leaves a constructed list at its index, so the new array
            // has no null entries.
            if (KitTransitionList* sourceList = (*sourceLists)[i])
                sourceList->CloneInto(list, true);
            (*toggle->stateTransitions)[i] = list;
        }
        return;
    }
    ScriptingArrayOf<KitTransitionList*>* ownLists = get_StateTransitions();
    // The shorter array sets the limit: with 4 source lists and 3 own ones, indexes 0 to 2 are
    // copied and the fourth is ignored.
    if (sourceLists != nullptr && ownLists != nullptr)
        for (uint64_t i = 0; i < sourceLists->length && i < ownLists->length; ++i)
            if (KitTransitionList* sourceList = (*sourceLists)[i])
                sourceList->CopyTo((*ownLists)[i], true);
}

void RegisterControlBase(script_runtime::ImageBuilder& image)
{
    // The field calls, including the two shared groups, follow the order of the class's members; a
    // new field belongs at the same place in both.
    auto control = image
                       .Class<ControlBase, api::MonoBehaviour>("", "ControlBase",
                                                               kTypeAttributePublic | kTypeAttributeAbstract)
                       .Implements(script_runtime::ClassOf<IUIObject>())
                       .Field<&ControlBase::controlMirror>("controlMirror", kFieldAttributePrivate);
    RegisterControlTextFields(control);
    control.Field<&ControlBase::destroyed>("destroyed", kFieldAttributePrivate)
        .Field<&ControlBase::releasePointersOnDisable>("releasePointersOnDisable")
        .Field<&ControlBase::userCollider>("userCollider", kFieldAttributePrivate)
        .Field<&ControlBase::userData>("userData", kFieldAttributePrivate);
    RegisterControlInputFields(control);
    RegisterControlTextMembers(control);
    // Virtual and abstract methods are registered in the header's slot order, so a method added or
    // moved there needs the same change here.
    control.VirtualMethod<&ControlBase::Awake>("Awake")
        .VirtualMethod<&ControlBase::Start>("Start")
        .VirtualMethod<&ControlBase::CreateCollider>("CreateCollider")
        .VirtualMethod<&ControlBase::FitCollider>("FitCollider");
    RegisterControlHandlerMembers(control);
    control.VirtualMethod<&ControlBase::OnEnable>("OnEnable")
        .VirtualMethod<&ControlBase::OnDisable>("OnDisable")
        .VirtualMethod<&ControlBase::OnDestroy>("OnDestroy")
        .VirtualMethod<&ControlBase::CopyControl>("CopyControl")
        .VirtualMethod<&ControlBase::CopyFrom>("CopyFrom")
        .AbstractMethod<ScriptingArrayOf<ScriptingString*>*()>("get_StateNames")
        .VirtualMethod<&ControlBase::InspectorStateRowCount>("InspectorStateRowCount")
        .VirtualMethod<&ControlBase::InspectorSelectedState>("InspectorSelectedState")
        .VirtualMethod<&ControlBase::InspectorDrawStateRows>("InspectorDrawStateRows")
        .VirtualMethod<&ControlBase::ListStateNames>("ListStateNames")
        .AbstractMethod<KitTransitionList*(int32_t)>("GetStateTransitions")
        .AbstractMethod<ScriptingArrayOf<KitTransitionList*>*()>("get_StateTransitions")
        .AbstractMethod<void(ScriptingArrayOf<KitTransitionList*>*)>("set_StateTransitions")
        .VirtualMethod<&ControlBase::GetStateText>("GetStateText")
        .VirtualMethod<&ControlBase::SetStateText>("SetStateText")
        .VirtualMethod<&ControlBase::GetStateEditInfo>("GetStateEditInfo")
        .VirtualMethod<&ControlBase::SyncMirror>("SyncMirror")
        .Method<&ControlBase::OnDrawGizmosHook>("OnDrawGizmos");
    RegisterControlInterfaceMembers(control);
    RegisterUIObjectCalls<ControlBase>();
}
} // namespace SpriteUI
