#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/ControlFields.h"
#include "sprite_ui/controls/ControlInterfaceMembers.h"
#include "sprite_ui/controls/ControlVirtualMembers.h"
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
    SPRITE_UI_CONTROL_TEXT_FIELDS
    bool destroyed;
    bool releasePointersOnDisable;
    bool userCollider;
    ScriptingObject* userData;
    SPRITE_UI_CONTROL_INPUT_FIELDS

    // The defaults and a new drag helper, then the behaviour's construction.
    void Construct();

    // The virtual operations, in slot order.
    SPRITE_UI_CONTROL_TEXT_MEMBERS
    virtual void Awake();
    virtual void Start();
    // Adds a box even when the object has a collider: callers test first.
    virtual void CreateCollider();
    virtual void FitCollider();
    SPRITE_UI_CONTROL_HANDLER_MEMBERS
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

    // The source's transitions: a 3D toggle's lists cloned into new lists (into a control of another kind a
    // cast error); otherwise each list's parameters copied into the list of the same index.
    void CopyTransitions(ControlBase* source);

    // IUIObject and IDragDropObject.
    SPRITE_UI_CONTROL_INTERFACE_MEMBERS
};

void RegisterControlBase(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
