#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Vector2.h"
#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/sprites/Rect3D.h"

#include <cstdint>

namespace SpriteUI
{
struct SpriteRoot;
struct SpriteText;
struct UIScrollList;

// A scroll-list entry made of several parts: an object with sprites, sprite controls and texts below it that
// the list treats as one item. It collects its parts once at Start, measures the union of their extents
// (always reaching its own origin) and passes every list operation (hide, clip, camera, release) on to each
// part. The sprite controls below take it as their container, so their pointer events reach the list through
// it; a tap clicks the list only when a child control passed it up. Selection is a plain flag.
struct UIListItemContainer : ControlBase
{
    ScriptingList<SpriteRoot*>* controls;
    ScriptingList<SpriteText*>* textElements;
    bool started;
    OxlenEngine::Component* renderCamera;
    OxlenEngine::Vector2 topLeftEdge;
    OxlenEngine::Vector2 bottomRightEdge;
    Rect3D clippingRect;
    bool clipped;
    UIScrollList* list;
    int32_t index;
    bool selected;

    // The two empty lists, then the control's construction.
    void Construct();

    IUIContainer* AsContainer() { return script_runtime::ObjectAs<IUIContainer>(this); }

    // IUIContainer.
    void AddChild(OxlenEngine::GameObject* child);
    void RemoveChild(OxlenEngine::GameObject* child);
    void AddSubject(OxlenEngine::GameObject*) {}
    void RemoveSubject(OxlenEngine::GameObject*) {}

    // Parents the object below the container, then AddChild.
    void MakeChild(OxlenEngine::GameObject* child);
    // The first part whose object has the name (ordinal); Start runs first when it has not.
    SpriteRoot* GetControlNamed(ScriptingString* name);
    SpriteText* GetTextElement(ScriptingString* name);
    // Once: the scan of the parts (the control's own Start does not run).
    void Start() override;
    void ScanChildren();

    // IUIListObject.
    bool IsGroup() { return true; }
    void MeasureExtents();
    OxlenEngine::Vector2 get_UpperLeftBound() { return topLeftEdge; }
    OxlenEngine::Vector2 get_LowerRightBound() { return bottomRightEdge; }
    void ListHide(bool tf);
    bool get_IsBatched() { return false; }
    Rect3D get_ClippingRect() { return clippingRect; }
    void set_ClippingRect(Rect3D rect);
    bool get_Clipped() { return clipped; }
    // True keeps (or applies again) the clipping to the last rectangle; false removes it.
    void set_Clipped(bool value);
    void Unclip();
    void RefitCollider();
    void AttachToList(UIScrollList* owner) { list = owner; }
    UIScrollList* get_OwnerList() { return list; }
    int32_t get_ListIndex() { return index; }
    void set_ListIndex(int32_t value) { index = value; }
    ScriptingString* get_ItemText() { return get_Text(); }
    void set_ItemText(ScriptingString* value);
    SpriteText* get_ItemTextObject() { return textChild; }
    bool get_IsSelected() { return selected; }
    void set_IsSelected(bool value) { selected = value; }
    void DestroyItem();
    OxlenEngine::Component* get_RenderCamera() { return renderCamera; }
    void set_RenderCamera(OxlenEngine::Component* camera);
    void UpdateCamera();

    // The old container loses the parts as subjects and the new one gains them; then the control's change.
    void set_Container(IUIContainer* value) override;
    void OnInput(POINTER_INFO ptr) override;
    // No states.
    ScriptingArrayOf<ScriptingString*>* get_StateNames() override;
    KitTransitionList* GetStateTransitions(int32_t) override { return nullptr; }
    ScriptingArrayOf<KitTransitionList*>* get_StateTransitions() override { return nullptr; }
    void set_StateTransitions(ScriptingArrayOf<KitTransitionList*>*) override {}

private:
    void EnsureStarted();
    // Runs fn on each part that exists: the sprites, the texts, then the text child when asked.
    template <typename SpriteFn, typename TextFn>
    void ForEachPart(SpriteFn spriteFn, TextFn textFn, bool withTextChild);
    // The part's object (and what lies below it) on the container's layer when the container is on the input
    // manager's layer; the part announced to the container's container.
    void TakePart(OxlenEngine::GameObject* part, int32_t managerLayer);
    // Widens the extents by the corners, taken from the part's space into the container's.
    void Widen(OxlenEngine::Transform* part, OxlenEngine::Vector3 topLeft, OxlenEngine::Vector3 bottomRight);
};

void RegisterUIListItemContainer(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
