#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFields.h"
#include "sprite_ui/controls/ControlInterfaceMembers.h"
#include "sprite_ui/controls/ControlVirtualMembers.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <cstdint>

namespace SpriteUI
{
struct ControlStateEditInfo;
struct KitTransitionList;
struct SpriteText;

// The parts of one control's settings that a copy takes from another.
enum class ControlCopyParts : int32_t
{
    Look = 1,
    Sounds = 2,
    Label = 4,
    UserData = 8,
    State = 16,
    Transitions = 32,
    Callbacks = 64,
    Options = 128,
    Dragging = 256,
    All = 0xFFFF,
};

inline bool HasPart(ControlCopyParts parts, ControlCopyParts part)
{
    return (static_cast<int32_t>(parts) & static_cast<int32_t>(part)) != 0;
}

// The abstract base of every control that is itself a sprite: a state sprite with a text child made on
// demand, a trigger box collider fitted to the quad (and the text), layer sprites drawn with it, its
// container, the enabled flag, the input and value-changed handlers, copies by parts, the navigation settings
// the game's menus read, and the drag-and-drop members it hands to its DragDropHelper. The base gives no
// meaning to the pointer events: it passes each one to its container. Its geometry (collider, outer edges,
// hiding, camera, clipping and truncation) is in SpriteControlGeometry.cpp, its copy in
// SpriteControlCopy.cpp.
struct SpriteControlBase : StateSpriteBase
{
    // While set, each OnEnable stamps enableTime and tells the observer. Nothing in the kit sets it.
    static bool reportEnableTimes;

    bool cameraMissingAtInit;
    // Awake has run; until then outer edges asked for (a text set on a sleeping control) wait for Start.
    bool woken;
    bool outerEdgesPending;
    SPRITE_UI_CONTROL_TEXT_FIELDS
    bool releasePointersOnDisable;
    // The navigation settings of the game's menus (the kit never reads them).
    int32_t navPriority;
    float enableTime;
    bool navSelectable;
    bool navModeOnFlag;
    bool navModeOffFlag;
    bool navFirstSelection;
    // An inspector setting, not read while playing.
    bool inspectorSetting;
    bool navRestoreSelection;
    float navPointOffset;
    SpriteControlBase* navUp;
    SpriteControlBase* navRight;
    SpriteControlBase* navDown;
    SpriteControlBase* navLeft;
    bool navIgnoreOcclusion;
    // The object had a collider of its own at Awake: none is made or fitted.
    bool userCollider;
    OxlenEngine::Vector3 hiddenColliderSize;
    OxlenEngine::Vector2 outerTopLeft;
    OxlenEngine::Vector2 outerBottomRight;
    ScriptingObject* userData;
    ScriptingArrayOf<ScriptingArrayOf<SpriteRoot*>*>* layerSprites;
    SPRITE_UI_CONTROL_INPUT_FIELDS

    // The defaults and a new drag helper, then the state sprite's construction.
    void Construct();

    // The virtual operations added here, in slot order.
    SPRITE_UI_CONTROL_TEXT_MEMBERS
    virtual void CopyParts(SpriteRoot* source, ControlCopyParts parts);
    virtual void CreateCollider();
    virtual void FitCollider();
    virtual void ComputeOuterEdges();
    SPRITE_UI_CONTROL_HANDLER_MEMBERS
    // The inspector's hooks, answering that the control adds nothing to it.
    virtual bool InspectorOwnsStateRows() { return false; }
    virtual int32_t InspectorStateRowCount() { return 0; }
    virtual void InspectorDrawStateRows() {}
    // The names of the state animation definitions, in order (null for a missing definition).
    virtual ScriptingArrayOf<ScriptingString*>* ListStateNames();
    virtual KitTransitionList* GetStateTransitions(int32_t state) = 0;
    virtual ScriptingArrayOf<KitTransitionList*>* get_StateTransitions() = 0;
    virtual void set_StateTransitions(ScriptingArrayOf<KitTransitionList*>* value) = 0;
    // No state text: null for every state; setting one stores nothing.
    virtual ScriptingString* GetStateText(int32_t) { return nullptr; }
    virtual ScriptingObject* InspectorSelectedObject() { return nullptr; }
    virtual void SetStateText(int32_t, ScriptingString*) {}
    // The state's definition (null outside the definitions), transitions and text.
    virtual ControlStateEditInfo* GetStateEditInfo(int32_t state);

    // The sprite layer's operations the control extends.
    void Awake() override;
    void InitRenderer() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Replaced: the copy by parts with All.
    void CopyFrom(SpriteRoot* source) override { CopyParts(source, ControlCopyParts::All); }
    void Hide(bool tf) override;
    void SetCamera(OxlenEngine::Component* camera) override;
    void set_RenderCamera(OxlenEngine::Component* camera) override;
    void set_Clipped(bool value) override;
    void SetClippingRect(Rect3D value) override;
    void Unclip() override;
    void TruncateRight(float fraction) override;
    void TruncateLeft(float fraction) override;
    void TruncateTop(float fraction) override;
    void TruncateBottom(float fraction) override;
    void Untruncate() override;
    // The control's mirror check (its SyncMirror): nothing while playing; the sprite's start when it lacks
    // its camera's pixel size; a first snapshot of the sprite and text settings; Validate; a change detected
    // sets the mesh up again and takes a new snapshot.
    void CheckEditorChanges() override;

    // The copy by parts for the other object when it is a sprite control; nothing otherwise.
    void CopyControl(IUIObject* other);
    void CopyControlParts(IUIObject* other, ControlCopyParts parts);
    OxlenEngine::Vector2 get_OuterTopLeft() { return outerTopLeft; }
    OxlenEngine::Vector2 get_OuterBottomRight() { return outerBottomRight; }
    // The resize callback: refits the collider.
    void OnSpriteResized(float width, float height, SpriteRoot* sprite);

    // IUIObject and IDragDropObject.
    SPRITE_UI_CONTROL_INTERFACE_MEMBERS

protected:
    // Runs fn on every sprite of every layer (null layers and missing sprites skipped).
    template <typename Fn> void ForEachLayerSprite(Fn fn)
    {
        if (layerSprites == nullptr)
            return;
        for (uint64_t i = 0; i < layerSprites->length; ++i)
            if (ScriptingArrayOf<SpriteRoot*>* layer = (*layerSprites)[i])
                for (uint64_t j = 0; j < layer->length; ++j)
                    if (SpriteRoot* sprite = (*layer)[j])
                        fn(sprite);
    }

private:
    // The observer (the object with the observer tag), when there is one, gets the message with the control.
    void TellObserver(const char* message);
    // Copy steps that need a sprite control as the source.
    void CopyTransitions(SpriteControlBase* source);
    void CopyLabel(SpriteControlBase* source);
    void CopyCollider(SpriteControlBase* source);
    void RestartAnimation(SpriteControlBase* source);
};

void RegisterSpriteControlBase(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
