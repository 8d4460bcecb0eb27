/*
 * Takes a sprite control through its life, from defaults to waking, starting, enabling and
 * disabling, and registers the class with the script runtime. Each lifecycle step calls the state
 * sprite's own step and adds the control's share around it. Notes taken early are used later:
 * InitRenderer records whether a camera was there and Start acts on it, while Awake records a
 * collider already on the object, which the fitting code then respects. Outer edges asked for
 * before Awake are worked out at the end of Start. Resize events lead back to FitCollider through
 * the delegate that Awake adds.
 */
#include "sprite_ui/controls/SpriteControlBase.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlBaseMembers.h"
#include "sprite_ui/controls/ControlMemberRegistration.h"
#include "sprite_ui/controls/ControlMirrors.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

// A static outlives the script runtime, so registration sets it back to false; otherwise a flag
// set under one runtime would carry over into the next.
bool SpriteControlBase::reportEnableTimes = false;

namespace
{
// The manager when one exists (creating nothing).
UIManager* ExistingControlManager()
{
    return UIManager::get_Exists() ? UIManager::get_Instance() : nullptr;
}
} // namespace

void SpriteControlBase::Construct()
{
    // set_Text reads the depth offset, anchor and alignment, so they need usable values before any
    // text is set.
    textDepthOffset = -0.1f;
    textInCollider = true;
    textAnchor = 4;
    textAlignment = 1;
    navSelectable = true;
    inspectorSetting = true;
    ConstructInputSettings(*this);
    StateSpriteBase::Construct();
}

void SpriteControlBase::set_Text(ScriptingString* value)
{
    // The settings are gathered from the fields on each call, so a change to persistent or
    // renderCamera between two texts is seen by the second.
    SetControlText(*this, value,
                   {textDepthOffset, textAnchor, textAlignment, true, persistent, renderCamera});
}

void SpriteControlBase::Awake()
{
    // Set ahead of the base's Awake, so that a ComputeOuterEdges reached from any step below gets
    // past its waiting check instead of being put off to Start.
    woken = true;
    StateSpriteBase::Awake();
    HostDragHelper(*this);
    // From here on CreateCollider and FitCollider return early, leaving the size and trigger flag
    // of the object's own collider alone. Hide does not look at this mark: it still empties a box
    // collider while the control is hidden and puts its size back afterwards.
    if (ColliderOf(get_gameObject()) != nullptr)
        userCollider = true;
    SetupMesh();
    // The string is the name OnSpriteResized is registered under in RegisterSpriteControlBase; the
    // two have to change together.
    AddSpriteResizedDelegate(NewDelegateTo<SpriteResizedDelegate>(this, "OnSpriteResized"));
}

void SpriteControlBase::InitRenderer()
{
    // Read before the base call, so the note describes renderCamera as it was on entry, whatever
    // the base does with it.
    cameraMissingAtInit = !Exists(renderCamera);
    StateSpriteBase::InitRenderer();
}

void SpriteControlBase::Start()
{
    // Hide and ComputeOuterEdges call Start themselves on a control that has not started, so a
    // later call has to end here without repeating the work.
    if (started)
        return;
    StateSpriteBase::Start();
    UIManager* manager = ExistingControlManager();
    // A camera assigned before InitRenderer is kept. Without one, the control takes the manager's
    // first camera, provided a manager exists and its list is not empty.
    if (manager != nullptr && cameraMissingAtInit && manager->CameraCount() > 0)
        SetCamera(manager->CameraAt(0)->camera);
    TakeDragDefaults(dragOffset, dragEasing, dragEasingDuration);
    if (Exists(textChild))
    {
        textChild->SetPersistent(persistent);
        textChild->set_Parent(AsUIObject());
    }
    if (outerEdgesPending)
    {
        // Cleared before the call, because ComputeOuterEdges sets the flag again when the control
        // has not woken; clearing it afterwards would wipe out that request.
        outerEdgesPending = false;
        ComputeOuterEdges();
    }
}

void SpriteControlBase::OnEnable()
{
    StateSpriteBase::OnEnable();
    // Enabling must not bring a hidden control back into view, so after the base's step the mesh
    // is told again to hide. The hidden flag itself stays as it was.
    if (managed && spriteMesh != nullptr && hidden)
        spriteMesh->Hide(true);
    if (reportEnableTimes)
    {
        // Stamped before the message goes out, so an observer that reads enableTime from the
        // control it receives finds the new time.
        enableTime = api::Time::get_realtimeSinceStartup();
        TellObserver(ControlTexts::kControlEnabledMessage);
    }
}

void SpriteControlBase::OnDisable()
{
    StateSpriteBase::OnDisable();
    // Outside play only the base's step runs: no activity is stopped and no observer is told.
    if (!api::Application::get_isPlaying())
        return;
    StopControlActivity(this, AsUIObject(), releasePointersOnDisable);
    // Sent on each disable while playing, whether or not reportEnableTimes is set; that flag
    // governs only the enabled message.
    TellObserver(ControlTexts::kControlDisabledMessage);
}

void SpriteControlBase::TellObserver(const char* message)
{
    // Looked up anew for each message and never kept, so an observer may appear or go away between
    // two messages. With none present the message is dropped.
    api::GameObject* observer =
        api::GameObject::FindGameObjectWithTag(ScriptingStringNew(ControlTexts::kObserverTag));
    if (Exists(observer))
        observer->SendMessage(ScriptingStringNew(message), this, api::SendMessageOptions{});
}

void SpriteControlBase::set_Container(IUIContainer* value)
{
    // Layer sprites and the text child are game objects of their own, so a container has to be
    // told of each one. The add argument decides whether they join or leave the container passed
    // in.
    ChangeContainer(*this, value,
                    [this](IUIContainer* target, bool add)
                    {
                        ForEachLayerSprite([&](SpriteRoot* sprite)
                                           { SendChildToContainer(target, sprite->get_gameObject(), add); });
                        if (Exists(textChild))
                            SendChildToContainer(target, textChild->get_gameObject(), add);
                    });
}

void SpriteControlBase::OnSpriteResized(float, float, SpriteRoot*)
{
    // The size passed in is ignored, since FitCollider takes the corners from the mesh and also
    // counts the text.
    FitCollider();
}

void SpriteControlBase::CopyControl(IUIObject* other)
{
    CopyControlParts(other, ControlCopyParts::All);
}

void SpriteControlBase::CopyControlParts(IUIObject* other, ControlCopyParts parts)
{
    // The copy goes through the virtual CopyParts, so a derived control's version also runs when
    // the call comes from here.
    if (auto* source = api::AsInstanceOf<SpriteControlBase>(static_cast<ScriptingObject*>(other)))
        CopyParts(source, parts);
}

void RegisterSpriteControlBase(script_runtime::ImageBuilder& image)
{
    // A new runtime starts with the flag clear.
    SpriteControlBase::reportEnableTimes = false;
    image.Enum<ControlCopyParts>("", "ControlCopyParts");
    auto control =
        image
            .Class<SpriteControlBase, StateSpriteBase>("", "SpriteControlBase",
                                                       kTypeAttributePublic | kTypeAttributeAbstract)
            .Implements(script_runtime::ClassOf<IUIObject>())
            .StaticField("reportEnableTimes", &SpriteControlBase::reportEnableTimes)
            .Field<&SpriteControlBase::cameraMissingAtInit>("cameraMissingAtInit", kFieldAttributePrivate);
    // Fields are registered in the order the struct declares them, which is why the shared helpers
    // for text and input fields stand between and after the chains. A field added to the struct
    // belongs at the matching place here.
    RegisterControlTextFields(control);
    control.Field<&SpriteControlBase::releasePointersOnDisable>("releasePointersOnDisable")
        .Field<&SpriteControlBase::navPriority>("navPriority")
        .Field<&SpriteControlBase::enableTime>("enableTime")
        .Field<&SpriteControlBase::navSelectable>("navSelectable")
        .Field<&SpriteControlBase::navModeOnFlag>("navModeOnFlag")
        .Field<&SpriteControlBase::navModeOffFlag>("navModeOffFlag")
        .Field<&SpriteControlBase::navFirstSelection>("navFirstSelection")
        .Field<&SpriteControlBase::inspectorSetting>("inspectorSetting")
        .Field<&SpriteControlBase::navRestoreSelection>("navRestoreSelection")
        .Field<&SpriteControlBase::navPointOffset>("navPointOffset")
        .Field<&SpriteControlBase::navUp>("navUp")
        .Field<&SpriteControlBase::navRight>("navRight")
        .Field<&SpriteControlBase::navDown>("navDown")
        .Field<&SpriteControlBase::navLeft>("navLeft")
        .Field<&SpriteControlBase::navIgnoreOcclusion>("navIgnoreOcclusion")
        .Field<&SpriteControlBase::userCollider>("userCollider", kFieldAttributePrivate)
        .Field<&SpriteControlBase::hiddenColliderSize>("hiddenColliderSize", kFieldAttributePrivate)
        .Field<&SpriteControlBase::outerTopLeft>("outerTopLeft", kFieldAttributePrivate)
        .Field<&SpriteControlBase::outerBottomRight>("outerBottomRight", kFieldAttributePrivate)
        .Field<&SpriteControlBase::userData>("userData", kFieldAttributePrivate)
        .Field<&SpriteControlBase::layerSprites>("layerSprites", kFieldAttributePrivate);
    RegisterControlInputFields(control);
    // The virtual operations in slot order.
    RegisterControlTextMembers(control);
    // CopyParts is known to scripts as Copy, not by its C++ name.
    control.VirtualMethod<&SpriteControlBase::CopyParts>("Copy")
        .VirtualMethod<&SpriteControlBase::CreateCollider>("CreateCollider")
        .VirtualMethod<&SpriteControlBase::FitCollider>("FitCollider")
        .VirtualMethod<&SpriteControlBase::ComputeOuterEdges>("ComputeOuterEdges");
    RegisterControlHandlerMembers(control);
    // The three transition operations are pure virtual, so they are given by signature instead of
    // by member, and a concrete control has to supply them. Further down, CopyControl and
    // CopyControlParts share one script name as overloads told apart by their parameters.
    control.VirtualMethod<&SpriteControlBase::InspectorOwnsStateRows>("InspectorOwnsStateRows")
        .VirtualMethod<&SpriteControlBase::InspectorStateRowCount>("InspectorStateRowCount")
        .VirtualMethod<&SpriteControlBase::InspectorDrawStateRows>("InspectorDrawStateRows")
        .VirtualMethod<&SpriteControlBase::ListStateNames>("ListStateNames")
        .AbstractMethod<KitTransitionList*(int32_t)>("GetStateTransitions")
        .AbstractMethod<ScriptingArrayOf<KitTransitionList*>*()>("get_StateTransitions")
        .AbstractMethod<void(ScriptingArrayOf<KitTransitionList*>*)>("set_StateTransitions")
        .VirtualMethod<&SpriteControlBase::GetStateText>("GetStateText")
        .VirtualMethod<&SpriteControlBase::InspectorSelectedObject>("InspectorSelectedObject")
        .VirtualMethod<&SpriteControlBase::SetStateText>("SetStateText")
        .VirtualMethod<&SpriteControlBase::GetStateEditInfo>("GetStateEditInfo")
        // The sprite layer's operations the control extends.
        .VirtualMethod<&SpriteControlBase::Awake>("Awake")
        .VirtualMethod<&SpriteControlBase::InitRenderer>("InitRenderer")
        .VirtualMethod<&SpriteControlBase::Start>("Start")
        .VirtualMethod<&SpriteControlBase::OnEnable>("OnEnable")
        .VirtualMethod<&SpriteControlBase::OnDisable>("OnDisable")
        .VirtualMethod<&SpriteControlBase::CopyFrom>("CopyFrom")
        .VirtualMethod<&SpriteControlBase::Hide>("Hide")
        .VirtualMethod<&SpriteControlBase::SetCamera>("SetCamera")
        .VirtualMethod<&SpriteControlBase::set_RenderCamera>("set_RenderCamera")
        .VirtualMethod<&SpriteControlBase::set_Clipped>("set_Clipped")
        .VirtualMethod<&SpriteControlBase::SetClippingRect>("SetClippingRect")
        .VirtualMethod<&SpriteControlBase::Unclip>("Unclip")
        .VirtualMethod<&SpriteControlBase::TruncateRight>("TruncateRight")
        .VirtualMethod<&SpriteControlBase::TruncateLeft>("TruncateLeft")
        .VirtualMethod<&SpriteControlBase::TruncateTop>("TruncateTop")
        .VirtualMethod<&SpriteControlBase::TruncateBottom>("TruncateBottom")
        .VirtualMethod<&SpriteControlBase::Untruncate>("Untruncate")
        .VirtualMethod<&SpriteControlBase::CheckEditorChanges>("CheckEditorChanges")
        // The rest of the class.
        .Method<&SpriteControlBase::CopyControl>("CopyControl")
        .Method<&SpriteControlBase::CopyControlParts>("CopyControl")
        .Method<&SpriteControlBase::get_OuterTopLeft>("get_OuterTopLeft")
        .Method<&SpriteControlBase::get_OuterBottomRight>("get_OuterBottomRight")
        .Method<&SpriteControlBase::OnSpriteResized>("OnSpriteResized");
    RegisterControlInterfaceMembers(control);
    RegisterUIObjectCalls<SpriteControlBase>();
}
} // namespace SpriteUI
