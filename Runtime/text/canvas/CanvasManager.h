#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

struct ScriptingMethodInfo;
class Camera;
class Canvas;
class CanvasRenderer;

// The process-wide list of the canvases drawn on their own: every active and enabled canvas that has no
// parent canvas or overrides sorting. Overlay canvases stand in ascending sorting order of their sorting
// roots. Made at class 223's set-up and freed at its clean-up.
class CanvasManager
{
public:
    // An overlay canvas goes before the first listed canvas whose sorting root has a greater order than
    // its own (so after the equal ones); any other canvas is appended. Duplicates are not checked.
    void AddCanvas(Canvas* canvas);
    // Removes the first occurrence, and the canvas's dirty renderers.
    void RemoveCanvas(Canvas* canvas);
    // Sets the hierarchy dirty bit of every listed canvas.
    void MarkAllHierarchiesDirty();
    // The canvas's index, the list's length when it is not listed.
    int32_t GetRenderOrder(const Canvas* canvas) const;
    // The canvases of each mode sorted stably among themselves (camera mode by descending plane distance,
    // overlay by ascending sorting order of their sorting roots, world canvases as they stand), each mode
    // keeping the positions it held.
    void SortCanvases();
    const dynamic_array<Canvas*>& GetCanvases() const { return m_Canvases; }

    // The renderers with changes to write into their canvas's instructions. Nothing without a canvas.
    // A renderer joins its canvas's set once.
    void AddDirtyRenderer(const Canvas* canvas, CanvasRenderer* renderer);
    void RemoveDirtyRenderer(const Canvas* canvas, CanvasRenderer* renderer);
    // Every renderer of the canvas's set writes its changes, in any order; the set is emptied.
    void SyncDirtyRenderers(const Canvas* canvas);
    bool IsDirtyRenderer(const Canvas* canvas, const CanvasRenderer* renderer) const;

    // The frame hooks: every listed canvas drives its rect transform (not aligned); every listed camera-mode
    // canvas is aligned with its camera and sends what moved as one transform change.
    void UpdateCanvasRectTransforms();
    void AlignCameraCanvases();
    // The script side's "SendWillRenderCanvases" (found once), then every listed canvas updates its batches.
    void WillRenderCanvases();
    // World canvases submit batch renderers for every camera, camera-mode canvases for their camera, both
    // with the UI depth test "less or equal".
    void PrepareWorldCanvases();
    void PrepareCameraCanvases();
    // For one camera rendered on its own: world canvases and the camera-mode canvases of that camera.
    void PrepareCanvasesForCamera(Camera& camera);
    // The viewport over the screen, the UI depth test "always", then every overlay canvas in list order.
    void DrawOverlayCanvases();

private:
    // The listed canvases of a mode (camera mode only those of the camera when one is given) submit their
    // batch renderers, numbered from 0.
    void SubmitCanvases(bool world, bool cameraMode, Camera* onlyCamera);

    // The script method, looked up at the first will-render.
    ScriptingMethodInfo* m_SendWillRenderCanvases = nullptr;
    bool m_LookedUpSendWillRender = false;
    dynamic_array<Canvas*> m_Canvases;
    std::unordered_map<const Canvas*, std::unordered_set<CanvasRenderer*>> m_DirtyRenderers;
};

// Every live canvas lets go of its batches and rebuilds its instructions and batches at its next update.
void ReleaseAllCanvasBatches();

// The manager while class 223 is set up; null before and after.
CanvasManager* GetCanvasManager();
void CreateCanvasManager();
void DestroyCanvasManager();
