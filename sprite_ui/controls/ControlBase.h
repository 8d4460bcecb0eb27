#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/ControlInterfaceMembers.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"

#include <cstdint>

namespace SpriteUI
{
struct ControlBaseMirror;
struct ControlStateEditInfo;
struct KitTransitionList;
struct SpriteText;

// The abstract base of the controls whose look is an ordinary object with its own renderers and collider:
// the sprite control's contract without what depends on being a sprite (no layers, outer edges, hiding,
// clipping, truncation, camera or sprite copy). Its collider is never derived from a quad: fitting only grows
// the box the object was built with by the text child.
struct ControlBase : OxlenEngine::MonoBehaviour
{
    // The edit-time settings snapshot (a ControlBaseMirror), made by the first check while editing.
    ControlBaseMirror* controlMirror;
    ScriptingString* text;
    SpriteText* textChild;
    float textDepthOffset;
    bool textInCollider;
    int32_t textAnchor;
    int32_t textAlignment;
    bool destroyed;
    bool releasePointersOnDisable;
    bool userCollider;
    ScriptingObject* userData;
    bool inputEnabled;
    IUIContainer* container;
    PointerInputDelegate* inputHandler;
    ControlDelegate* valueChangedHandler;
    DragDropHelper* dragHelper;
    bool draggable;
    int32_t dropMask;
    float dragOffset;
    int32_t dragEasing;
    float dragEasingDuration;

    // The defaults and a new drag helper, then the behaviour's construction.
    void Construct();

    IUIObject* AsUIObject() { return script_runtime::ObjectAs<IUIObject>(this); }

    // The virtual operations, in slot order.
    virtual ScriptingString* get_Text() { return text; }
    virtual void set_Text(ScriptingString* value);
    virtual bool get_TextInCollider() { return textInCollider; }
    virtual void set_TextInCollider(bool value);
    virtual void Awake();
    virtual void Start();
    // Adds a box even when the object has a collider: callers test first.
    virtual void CreateCollider();
    virtual void FitCollider();
    virtual bool get_InputEnabled() { return inputEnabled; }
    virtual void set_InputEnabled(bool value) { inputEnabled = value; }
    virtual bool get_ReleasePointersOnDisable() { return releasePointersOnDisable; }
    virtual void set_ReleasePointersOnDisable(bool value) { releasePointersOnDisable = value; }
    virtual IUIContainer* get_Container() { return container; }
    virtual void set_Container(IUIContainer* value);
    virtual void SetInputHandler(PointerInputDelegate* value) { inputHandler = value; }
    virtual void AddInputHandler(PointerInputDelegate* value);
    virtual void RemoveInputHandler(PointerInputDelegate* value);
    virtual void SetValueChangedHandler(ControlDelegate* value) { valueChangedHandler = value; }
    virtual void AddValueChangedHandler(ControlDelegate* value);
    virtual void RemoveValueChangedHandler(ControlDelegate* value);
    virtual void OnInput(POINTER_INFO ptr) { OnInputRef(ptr); }
    virtual void OnInputRef(POINTER_INFO& ptr);
    virtual void OnEnable() {}
    virtual void OnDisable();
    virtual void OnDestroy() { destroyed = true; }
    virtual void CopyControl(IUIObject* other) { CopyFrom(other, ControlCopyParts::All); }
    // Nothing for an object that is no control on a plain object.
    virtual void CopyFrom(IUIObject* other, ControlCopyParts parts);
    virtual ScriptingArrayOf<ScriptingString*>* get_StateNames() = 0;
    // The inspector's hooks, answering that the control adds nothing to it.
    virtual int32_t InspectorStateRowCount() { return 0; }
    virtual int32_t InspectorSelectedState() { return 0; }
    virtual void InspectorDrawStateRows() {}
    virtual ScriptingArrayOf<ScriptingString*>* ListStateNames() { return get_StateNames(); }
    virtual KitTransitionList* GetStateTransitions(int32_t state) = 0;
    virtual ScriptingArrayOf<KitTransitionList*>* get_StateTransitions() = 0;
    virtual void set_StateTransitions(ScriptingArrayOf<KitTransitionList*>* value) = 0;
    virtual ScriptingString* GetStateText(int32_t) { return nullptr; }
    virtual void SetStateText(int32_t, ScriptingString*) {}
    // The state's transitions and text (no definition: the look is the object's own).
    virtual ControlStateEditInfo* GetStateEditInfo(int32_t state);
    // Nothing while playing; a first snapshot of the text settings; Validate; a change detected takes a new
    // snapshot.
    virtual void SyncMirror();

    // The editor's gizmo hook: the mirror check through its virtual entry.
    void OnDrawGizmosHook() { SyncMirror(); }

    bool ClaimByContainer(IUIContainer* offering);
    void ApplyStateText(int32_t state);
    // The source's transitions: a 3D toggle's lists cloned into new lists (into a control of another kind a
    // cast error); otherwise each list's parameters copied into the list of the same index.
    void CopyTransitions(ControlBase* source);

    // IUIObject and IDragDropObject.
    SPRITE_UI_CONTROL_INTERFACE_MEMBERS
};

void RegisterControlBase(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
