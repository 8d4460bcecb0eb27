#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/text/canvas/CanvasBatchData.h"
#include "Runtime/text/canvas/InstructionList.h"

#include <cstdint>

class Camera;
class Material;
class RectTransform;
class Transform;

// Where a canvas is drawn. Only the root canvas's mode counts.
enum class RenderMode : int32_t
{
    // In screen pixels over everything, after all cameras.
    Overlay = 0,
    // At the plane distance in front of its world camera, drawn by that camera.
    Camera = 1,
    // Placed freely in the scene, drawn by every camera that sees it.
    World = 2,
};

// The component that owns a tree of user-interface geometry (class 223, on a rect transform). Canvases nest:
// a canvas's parent canvas is the nearest active and enabled canvas above it. A root canvas, and a nested
// one that overrides sorting, stands in the canvas manager's list and is drawn on its own; any other nested
// canvas stands in its parent's child list and is drawn inside its parent. A screen-space root canvas
// (overlay, or camera mode) drives its own rect transform from the screen or its camera.
//
// Stored form (version 2), after the behaviour's: "m_RenderMode", "m_Camera" (0x800), "m_PlaneDistance",
// "m_PixelPerfect", "m_ReceivesEvents", "m_OverrideSorting", "m_OverridePixelPerfect", aligned, then
// "m_SortingLayerID" and "m_SortingOrder" (SInt16), both with meta flag 1, without alignment after them.
class Canvas final : public Behaviour
{
    OXLEN_CLASS(Canvas, Behaviour)

public:
    static constexpr float kMinimumScaleFactor = 0.0001f;
    static constexpr float kMinimumLoadedScaleFactor = 0.001f;
    static constexpr float kMinimumReferencePixelsPerUnit = 0.0001f;

    Canvas(MemoryLabel label, ObjectCreationMode mode);
    ~Canvas() override;

    OXLEN_DECLARE_TRANSFER

    // The behaviour's step, then both dirty bits; added at run time (or plain), an active canvas drives its
    // rect transform and tells its hierarchy the dimensions changed; loaded or cloned, the sorting layer
    // value is cached again.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Keeps the scale factor at 0.001 or more, puts a nested canvas into the list its override-sorting flag
    // asks for, re-sorts an overlay list, gives the game object a rect transform when it has none and
    // tells the hierarchy.
    void CheckConsistency() override;
    // The instruction list cleared.
    void CleanupBeforeDestroy() override;
    // Listed, the hierarchy told (so that this canvas and those below find their parents), the root matrix
    // refreshed, both dirty bits here and on the parent.
    void AddToManager() override;
    // Out of the manager's list or the parent's child list, the hierarchy told, no parent any more.
    void RemoveFromManager() override;

    // Hierarchy.
    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr; }
    // Following parent canvases to one without parent.
    Canvas* GetRootCanvas();
    const Canvas* GetRootCanvas() const;
    // This canvas when it overrides sorting or has no parent, else its parent's sorting root.
    Canvas* GetSortingRoot();
    const Canvas* GetSortingRoot() const;
    // The nested canvases drawn inside this one, in drawing order.
    const dynamic_array<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    float GetNestedOrderIndex() const { return m_NestedOrderIndex; }
    void SetNestedOrderIndex(float index) { m_NestedOrderIndex = index; }
    // Finds the nearest active and enabled canvas above and, when it changed, moves this canvas between
    // the lists, marks the bounds of both ancestries and refreshes the root matrix.
    void UpdateParentCanvas();
    RectTransform* GetRectTransform() const;
    Transform* GetTransform() const;

    // Render mode and camera.
    // The root's mode, camera mode counting as overlay while the root's camera does not resolve.
    RenderMode GetRenderMode() const;
    // Stores the mode on the root when it differs, then drives the root's rect transform (aligned).
    void SetRenderMode(RenderMode mode);
    // The root's camera, resolved; null when missing.
    Camera* GetWorldCamera() const;
    // The reference to the camera, as loading stores it.
    void SetWorldCameraID(int32_t instanceID) { m_Camera.SetInstanceID(instanceID); }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    bool GetReceivesEvents() const { return m_ReceivesEvents; }

    // Scale.
    float GetScaleFactor() const;
    // On the root: at least 0.0001; NaN or unchanged does nothing; else stored, the rect transform driven
    // (aligned) and the root's hierarchy told the dimensions changed.
    void SetScaleFactor(float factor);
    float GetReferencePixelsPerUnit() const;
    // On the root: at least 0.0001; unchanged does nothing; else stored and the root's hierarchy told.
    void SetReferencePixelsPerUnit(float pixelsPerUnit);
    // The own flag of the first canvas up from this one that overrides pixel perfect or has no parent.
    bool GetPixelPerfect() const;
    // Stores the own flag when it differs and tells this canvas's hierarchy.
    void SetPixelPerfect(bool pixelPerfect);
    bool GetOverridePixelPerfect() const { return m_OverridePixelPerfect; }
    void SetOverridePixelPerfect(bool overridePixelPerfect) { m_OverridePixelPerfect = overridePixelPerfect; }

    // Sorting.
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    // Ignored on a root canvas and when unchanged; else moves the canvas between its parent's child list
    // and the manager's list and tells its hierarchy.
    void SetOverrideSorting(bool overrideSorting);
    // The sorting root's order.
    int16_t GetSortingOrder() const;
    // Ignored on a nested canvas that does not override sorting; else stored truncated to 16 bits, and an
    // overlay canvas re-sorts the manager's list.
    void SetSortingOrder(int32_t order);
    // The sorting root's layer ID.
    int32_t GetSortingLayerID() const;
    // Ignored for overlay canvases and for nested canvases that do not override sorting; an unknown ID
    // becomes 0; a changed ID is stored and its layer value cached.
    void SetSortingLayerID(int32_t uniqueID);
    int16_t GetCachedSortingLayerValue() const { return m_CachedSortingLayerValue; }
    // The canvas's position in the manager's list, the list's length when it is not listed.
    int32_t GetRenderOrder() const;

    // Rect transform driving. A root canvas in overlay or camera mode sets its anchors, pivot, size delta,
    // scale and (overlay) anchored position and rotation from the screen or its camera, sending one
    // transform change for what it set; with alignWithCamera a camera-mode canvas is also placed in front
    // of its camera. Every child canvas is driven the same way, aligned.
    void UpdateCanvasRectTransform(bool alignWithCamera);
    // For a root canvas in camera mode: places it at the plane distance in front of its camera, turned as
    // the camera is, unless it is an ancestor of the camera. Answers the change bits to send (position 0x1,
    // rotation 0x2); sends nothing itself.
    uint32_t AlignWithCamera();
    // Sets the instruction list's root matrix to the world-to-local matrix of the root canvas's transform.
    void UpdateRootMatrix();

    // The product of the enabled canvas groups from this canvas up to its parent canvas, times the parent
    // canvas's alpha unless a group that ignores its parents ended the walk.
    float GetCanvasAlpha() const;
    // The alpha the last update computed.
    float GetLastCanvasAlpha() const { return m_CanvasAlpha; }

    // The box of the canvas's batches and of every child canvas, in root-canvas space; cached until the
    // bounds are marked dirty. Empty (minimum +infinity) when there is nothing.
    const MinMaxAABB& GetBounds();
    void SetBoundsDirty() { m_BoundsDirty = true; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    // Marks the bounds of this canvas and of every ancestor canvas.
    void SetBoundsDirtyUpwards();

    // The per-frame update: with redrive the rect transform is driven first (aligned); the canvas alpha is
    // computed; a hierarchy marked dirty rebuilds the instructions; the dirty renderers write theirs; a
    // canvas marked for rebatching starts building its batches (from no instructions while its alpha is 0);
    // then every child canvas is updated the same way.
    void UpdateBatches(bool redrive);

    // Drawing (the canvas manager's hooks). An overlay canvas draws its commands with the screen's
    // projection, a nested-canvas command drawing the next child canvas.
    void DrawOverlay();
    // The projection of the screen in pixels times the root canvas's local-to-world matrix, identity world
    // and view.
    void SetOverlayMatrices();
    // Every pass of the command's material, each drawing the command's batches.
    void DrawCommandDirect(const CanvasBatchData::DrawCommand& command);
    // The commands as batch renderers of the camera, or of every camera without one; nothing when the
    // camera is given but not active and enabled. The counter numbers the renderers.
    void SubmitBatchRenderers(Camera* camera, int32_t& sequence);
    // One batch renderer for the command, sorted by the sorting root's layer and order.
    void CreateBatchRenderer(const CanvasBatchData::DrawCommand& command, const Matrix4x4f& matrix,
                             int32_t layer, Camera* camera, int32_t sequence);
    CanvasBatchData& GetBatchData() { return m_BatchData; }
    // The batches released and both dirty bits set: the next update builds everything again.
    void ReleaseBatches();

    // Builds the instruction list again from the transform hierarchy: the renderers of this canvas bound in
    // depth-first order (pop slots after their descendants), a marker for each directly nested canvas where
    // its first renderer is met, the child list sorted, the depths numbered from the sorting root.
    void RebuildInstructions();
    // Numbers the slots of this canvas and of its child canvases (where their markers stand) in draw order.
    void AssignAbsoluteDepths(int32_t& counter);
    // Makes the instruction the marker of a nested canvas: its matrix relative to the root and the rect pair
    // of its rectangle.
    void FillNestedCanvasInstruction(Canvas& nested, RenderInstruction& instruction);

    InstructionList& GetInstructionList() { return m_Instructions; }
    const InstructionList& GetInstructionList() const { return m_Instructions; }

    // The shared default material of canvases: "Default UI Material" over the shader "UI/Default", made on
    // first use and kept until the canvas class is cleaned up.
    static Material* GetDefaultCanvasMaterial();
    // Forgets the default material (the canvas class's clean-up, when the object model stops).
    static void ForgetDefaultCanvasMaterial();

    // "OnTransformChanged": a parent change looks for the parent canvas again, a sibling-order change marks
    // the parent's hierarchy; then the root matrix is refreshed. Only while active and enabled.
    static void OnTransformChanged(Component* component, int32_t messageIndex, MessageData& data);
    // "OnCanvasHierarchyChanged": every listed canvas's hierarchy marked, then, while active and enabled,
    // the parent canvas looked for again.
    static void OnCanvasHierarchyChanged(Component* component, int32_t messageIndex, MessageData& data);

private:
    // Leaves the manager's lists and the parent's nested list, and leaves no canvas keeping it as its parent.
    void ForgetEverywhere();
    // Takes this canvas out of the manager's list (no parent, or overriding sorting) or out of its parent's
    // child list, marking the parent's hierarchy.
    void LeaveList(Canvas* parent);
    // Puts this canvas into the manager's list (no parent, or overriding sorting) or at the end of its
    // parent's child list, marking the parent's hierarchy.
    void JoinList(Canvas* parent);
    bool IsInNestedList(const Canvas& child) const;
    void RemoveNestedCanvas(const Canvas& child);
    // The layer value of the stored sorting layer ID.
    void CacheSortingLayerValue();
    // Sends the message without parameter to the game objects of this canvas's transform hierarchy.
    void SendToHierarchy(const EngineMessage& message);
    void CollectInstructions(Transform& node, int32_t& counter);
    // Tells the canvas renderers of this canvas in its subtree that their canvas moved; game objects that
    // carry another canvas are passed over with everything below them.
    void MarkRenderersMoved(Transform& node);
    // The world height of one pixel of a camera-mode canvas over a rectangle of the height.
    float WorldHeightPerPixel(const Camera& camera, float height) const;

    int32_t m_RenderMode;
    PPtr<Camera> m_Camera;
    float m_PlaneDistance;
    bool m_PixelPerfect;
    bool m_ReceivesEvents;
    bool m_OverrideSorting;
    bool m_OverridePixelPerfect;
    int32_t m_SortingLayerID;
    int16_t m_SortingOrder;

    float m_ScaleFactor;
    float m_ReferencePixelsPerUnit;
    Canvas* m_ParentCanvas;
    dynamic_array<Canvas*> m_NestedCanvases;
    float m_NestedOrderIndex;
    int16_t m_CachedSortingLayerValue;
    float m_CanvasAlpha;
    InstructionList m_Instructions;
    CanvasBatchData m_BatchData;
    // The box of the canvas's batches with its child canvases.
    MinMaxAABB m_Bounds;
    bool m_BoundsDirty;
    // Set by the clean-up on the main thread, which leaves the manager and the related canvases there.
    bool m_CleanedUp = false;
};

// Canvas a sorts before canvas b: outside overlay mode by the cached sorting layer value, then by the
// sorting roots' orders, then by the nested order index (-1, unassigned, last).
bool CompareNestedCanvases(const Canvas* a, const Canvas* b);

// Registers class 223 with its set-up (message handlers, the canvas manager, its frame hooks) and clean-up
// (the manager freed).
void RegisterCanvasClass();
