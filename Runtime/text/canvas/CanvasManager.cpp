/*
 * Keeps the list of canvases that are drawn on their own and runs them through the steps of a
 * frame. Rect transforms are driven and camera canvases aligned, then WillRenderCanvases lets
 * scripts make their last changes before the batches are updated, and the prepare and draw calls
 * hand those batches on by render mode. Beside the list stands a map from canvas to the renderers
 * whose changes are still to be written, which SyncDirtyRenderers empties one canvas at a time.
 * Both hold plain pointers, so a canvas or renderer has to be taken out before it is freed.
 */
#include "Runtime/text/canvas/CanvasManager.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasRenderer.h"

#include <algorithm>
#include <vector>

namespace
{
// Null until CreateCanvasManager and again after DestroyCanvasManager, so users of
// GetCanvasManager have to test for null.
CanvasManager* g_CanvasManager = nullptr;

int16_t SortingRootOrder(const Canvas& canvas)
{
    return canvas.GetSortingRoot()->GetSortingOrder();
}

// The order within one mode: camera-mode canvases by descending plane distance, overlay canvases by
// ascending sorting order of their sorting roots; world canvases keep their order.
bool ListedCanvasLess(RenderMode mode, const Canvas* a, const Canvas* b)
{
    if (mode == RenderMode::Camera)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    if (mode == RenderMode::Overlay)
        return SortingRootOrder(*a) < SortingRootOrder(*b);
    // Calling no canvas less than another makes them all equal, and a stable sort then leaves them
    // in place.
    return false;
}

// The depth test of UI shaders: 4 less or equal (among the scene), 8 always (over the screen).
constexpr float kZTestLessEqual = 4.0f;
constexpr float kZTestAlways = 8.0f;

// Sets a global shader value that stays until the next call, so each pass sets its own mode before
// it submits or draws. Without global shader state nothing happens.
void SetGUIZTestMode(float mode)
{
    if (GlobalShaderState* global = GetGlobalShaderState())
        global->sheet.SetFloat(FastPropertyName{GetFastPropertyID("oxlen_GUIZTestMode")}, mode);
}
} // namespace

void CanvasManager::AddCanvas(Canvas* canvas)
{
    if (canvas->GetRenderMode() != RenderMode::Overlay)
    {
        m_Canvases.push_back(canvas);
        return;
    }
    // Searching for a strictly greater order keeps equal canvases in order of arrival: adding
    // order 5 to 0, 5, 5, 9 puts it just before the 9. The search compares listed canvases of
    // other modes as well.
    const int16_t order = SortingRootOrder(*canvas);
    auto position = std::find_if(m_Canvases.begin(), m_Canvases.end(),
                                 [order](const Canvas* listed) { return SortingRootOrder(*listed) > order; });
    m_Canvases.insert(position, canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas)
{
    auto position = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    if (position != m_Canvases.end())
        m_Canvases.erase(position);
    // Drops just the set; the renderers keep their own dirty flags.
    m_DirtyRenderers.erase(canvas);
}

void CanvasManager::AddDirtyRenderer(const Canvas* canvas, CanvasRenderer* renderer)
{
    // The index operator makes the canvas's set on first use.
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].insert(renderer);
}

void CanvasManager::RemoveDirtyRenderer(const Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas == nullptr)
        return;
    auto entry = m_DirtyRenderers.find(canvas);
    // An emptied set stays in the map until its canvas is removed.
    if (entry != m_DirtyRenderers.end())
        entry->second.erase(renderer);
}

void CanvasManager::SyncDirtyRenderers(const Canvas* canvas)
{
    if (canvas == nullptr)
        return;
    auto entry = m_DirtyRenderers.find(canvas);
    if (entry == m_DirtyRenderers.end())
        return;
    // Taken out first: what registers while the set is written goes into a new set.
    std::unordered_set<CanvasRenderer*> renderers;
    // The map entry is not used after the swap, since a registration during the loop may add a
    // canvas and rehash the map. A renderer whose sync returns early has still left the set and
    // comes back with its next MarkDirty.
    renderers.swap(entry->second);
    for (CanvasRenderer* renderer : renderers)
        renderer->SyncToInstructions();
}

bool CanvasManager::IsDirtyRenderer(const Canvas* canvas, const CanvasRenderer* renderer) const
{
    auto entry = m_DirtyRenderers.find(canvas);
    // The cast just matches the set's key type; the renderer is not changed. A null canvas finds
    // nothing, because AddDirtyRenderer refuses it as a key.
    return entry != m_DirtyRenderers.end() && entry->second.count(const_cast<CanvasRenderer*>(renderer)) != 0;
}

void CanvasManager::MarkAllHierarchiesDirty()
{
    for (Canvas* canvas : m_Canvases)
        canvas->GetInstructionList().SetDirty(InstructionList::HierarchyDirty);
}

int32_t CanvasManager::GetRenderOrder(const Canvas* canvas) const
{
    auto position = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return static_cast<int32_t>(position - m_Canvases.begin());
}

void CanvasManager::SortCanvases()
{
    // Each mode is sorted within the places it already holds. With overlay orders 5 and 2 at
    // places 0 and 2 and a world canvas at 1, the overlays change places and the world canvas
    // stays at 1.
    for (RenderMode mode : {RenderMode::Overlay, RenderMode::Camera})
    {
        std::vector<size_t> positions;
        std::vector<Canvas*> canvases;
        for (size_t i = 0; i < m_Canvases.size(); ++i)
        {
            if (m_Canvases[i]->GetRenderMode() != mode)
                continue;
            positions.push_back(i);
            canvases.push_back(m_Canvases[i]);
        }
        std::stable_sort(canvases.begin(), canvases.end(),
                         [mode](const Canvas* a, const Canvas* b) { return ListedCanvasLess(mode, a, b); });
        for (size_t i = 0; i < positions.size(); ++i)
            m_Canvases[positions[i]] = canvases[i];
    }
}

void CanvasManager::UpdateCanvasRectTransforms()
{
    // By index: a canvas's notifications may change the list.
    for (size_t i = 0; i < m_Canvases.size(); ++i)
        m_Canvases[i]->UpdateCanvasRectTransform(false);
}

void CanvasManager::AlignCameraCanvases()
{
    // Goes by index because the change messages sent in the loop can reach code that alters the
    // list.
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        Canvas* canvas = m_Canvases[i];
        if (canvas->GetRenderMode() != RenderMode::Camera)
            continue;
        const uint32_t changes = canvas->AlignWithCamera();
        Transform* transform = canvas->GetTransform();
        // AlignWithCamera moves the transform without notifying, so the change has to be sent
        // here.
        if (changes != 0 && transform != nullptr)
            transform->SendTransformChanged(changes);
    }
}

void CanvasManager::WillRenderCanvases()
{
    if (!m_LookedUpSendWillRender)
    {
        m_SendWillRenderCanvases =
            FindScriptMethod("OxlenEngine.dll", "OxlenEngine", "Canvas", "SendWillRenderCanvases");
        // Set even when the method was not found, so that a failed lookup is not repeated each
        // frame.
        m_LookedUpSendWillRender = true;
    }
    if (m_SendWillRenderCanvases != nullptr)
    {
        // An exception is logged by the invocation; the canvases update all the same.
        ScriptingInvocation invocation(m_SendWillRenderCanvases);
        ScriptingObject* exception = nullptr;
        invocation.Invoke(&exception);
    }
    // Runs after the script call, so what scripts change there is part of this update.
    for (size_t i = 0; i < m_Canvases.size(); ++i)
        m_Canvases[i]->UpdateBatches(false);
}

void CanvasManager::SubmitCanvases(bool world, bool cameraMode, Camera* onlyCamera)
{
    SetGUIZTestMode(kZTestLessEqual);
    // One counter is passed by reference through all the canvases, so the numbering carries on
    // from one to the next in list order.
    int32_t sequence = 0;
    for (size_t i = 0; i < m_Canvases.size(); ++i)
    {
        Canvas* canvas = m_Canvases[i];
        const RenderMode mode = canvas->GetRenderMode();
        // World canvases receive onlyCamera as it is, null standing for every camera; a
        // camera-mode canvas is submitted with its own camera.
        if (world && mode == RenderMode::World)
            canvas->SubmitBatchRenderers(onlyCamera, sequence);
        else if (cameraMode && mode == RenderMode::Camera)
        {
            Camera* camera = canvas->GetWorldCamera();
            if (onlyCamera == nullptr || camera == onlyCamera)
                canvas->SubmitBatchRenderers(camera, sequence);
        }
    }
}

void CanvasManager::PrepareWorldCanvases()
{
    SubmitCanvases(true, false, nullptr);
}

void CanvasManager::PrepareCameraCanvases()
{
    SubmitCanvases(false, true, nullptr);
}

void CanvasManager::PrepareCanvasesForCamera(Camera& camera)
{
    SubmitCanvases(true, true, &camera);
}

void CanvasManager::DrawOverlayCanvases()
{
    if (!IsGfxDeviceCreated())
        return;
    const ScreenManager* screen = GetScreenManager();
    // Without a screen manager the viewport is empty, 0 by 0.
    const float width = screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f;
    const float height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    GetGfxDevice().SetViewport(RoundRectToInt(Rectf(0.0f, 0.0f, width, height)));
    // Has to be set before the first draw, as SubmitCanvases leaves the global value at "less or
    // equal".
    SetGUIZTestMode(kZTestAlways);
    for (size_t i = 0; i < m_Canvases.size(); ++i)
        if (m_Canvases[i]->GetRenderMode() == RenderMode::Overlay)
            m_Canvases[i]->DrawOverlay();
}

void ReleaseAllCanvasBatches()
{
    dynamic_array<Object*> canvases;
    // Searches the objects themselves, because the manager's list leaves out nested canvases that
    // do not override sorting.
    FindObjectsOfClass(Canvas::kClassID, canvases, false);
    for (Object* canvas : canvases)
        static_cast<Canvas*>(canvas)->ReleaseBatches();
}

CanvasManager* GetCanvasManager()
{
    return g_CanvasManager;
}

void CreateCanvasManager()
{
    // A second call keeps the existing manager with its list.
    if (g_CanvasManager == nullptr)
        g_CanvasManager = OXLEN_NEW(CanvasManager, kMemManager);
}

void DestroyCanvasManager()
{
    OXLEN_DELETE(g_CanvasManager, kMemManager);
    // Cleared so that objects destroyed later, such as canvas renderers, see that there is no
    // manager to leave.
    g_CanvasManager = nullptr;
}
