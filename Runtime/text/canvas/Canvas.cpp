/*
 * Carries a canvas through loading, activation, settings changes, the per-frame batch update and
 * destruction, and connects the canvas manager to the player loop through module hooks. Render
 * mode, scale and reference pixels are read from and written to the root canvas, sorting is read
 * from the sorting root, and pixel perfect and alpha are found by walking up the parents. Several
 * changes only set dirty bits on the instruction list, which UpdateBatches acts on later. Batch
 * jobs read that list, so they are waited for before it is changed. Canvases refer to each other
 * by raw pointers, which have to be cleared in both directions before one goes away.
 */
#include "Runtime/text/canvas/Canvas.h"

#include "Runtime/gfx_device/GfxDeviceCallbacks.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "Runtime/text/canvas/CanvasManager.h"

#include <cmath>

namespace
{
// The meta flag of the camera reference and of the sorting fields.
constexpr uint32_t kCanvasCameraMetaFlags = 0x800;
constexpr uint32_t kCanvasSortingMetaFlags = 1;
// Awake modes: plain (0) and added at run time (4) drive the rect transform; the loaded (0x1), run-time
// (0x4) and activation (0x8) bits cache the sorting layer value again.
constexpr int32_t kAwakeAddedAtRunTime = 4;
// Tested as a mask, while the rect transform condition in AwakeFromLoad compares the whole value.
// Mode 4 passes both tests, mode 0 only the rect transform one, and 4 combined with another bit
// only this one.
constexpr int32_t kAwakeSortingLayerBits = 0x1 | 0x4 | 0x8;

void UpdateCanvasRectTransformsHook()
{
    // Without a manager the hook does nothing; the other hooks below follow the same rule.
    if (CanvasManager* manager = GetCanvasManager())
        manager->UpdateCanvasRectTransforms();
}

void AlignCameraCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->AlignCameraCanvases();
}

void WillRenderCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->WillRenderCanvases();
}

void PrepareWorldCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->PrepareWorldCanvases();
}

void PrepareCameraCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->PrepareCameraCanvases();
}

void DrawOverlayCanvasesHook()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->DrawOverlayCanvases();
}

void PrepareCanvasesForCameraCallback(Camera& camera)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->PrepareCanvasesForCamera(camera);
}

CallbackArray& ReleaseCallbacks()
{
    return GetGfxDeviceCallbacks().arrays[GfxDeviceCallbacks::kReleaseDeviceResources];
}

void InitializeCanvasClass()
{
    RegisterMessageCallback(Canvas::kClassID, Messages::OnTransformChanged, &Canvas::OnTransformChanged,
                            kMessageParameterInt);
    RegisterMessageCallback(Canvas::kClassID, Messages::OnCanvasHierarchyChanged,
                            &Canvas::OnCanvasHierarchyChanged, kMessageParameterNone);
    // The manager is created before the hooks that forward to it are set.
    CreateCanvasManager();
    GetModuleHooks().Set(kHookCanvasUpdate, &UpdateCanvasRectTransformsHook);
    GetModuleHooks().Set(kHookCanvasSecondPass, &AlignCameraCanvasesHook);
    GetModuleHooks().Set(kHookCanvasWillRender, &WillRenderCanvasesHook);
    GetModuleHooks().Set(kHookCanvasWithoutCamera, &PrepareWorldCanvasesHook);
    GetModuleHooks().Set(kHookCanvasWithCamera, &PrepareCameraCanvasesHook);
    GetModuleHooks().Set(kHookCanvasFullScreen, &DrawOverlayCanvasesHook);
    GetGlobalCallbacks().Register(kBeforeStandaloneCameraRenderCallbacks, &PrepareCanvasesForCameraCallback);
    ReleaseCallbacks().Register(&ReleaseAllCanvasBatches);
}

void CleanupCanvasClass()
{
    ModuleHookTable& hooks = GetModuleHooks();
    hooks.Clear(kHookCanvasUpdate, &UpdateCanvasRectTransformsHook);
    hooks.Clear(kHookCanvasSecondPass, &AlignCameraCanvasesHook);
    hooks.Clear(kHookCanvasWillRender, &WillRenderCanvasesHook);
    hooks.Clear(kHookCanvasWithoutCamera, &PrepareWorldCanvasesHook);
    hooks.Clear(kHookCanvasWithCamera, &PrepareCameraCanvasesHook);
    hooks.Clear(kHookCanvasFullScreen, &DrawOverlayCanvasesHook);
    ReleaseCallbacks().Unregister(&ReleaseAllCanvasBatches);
    // The module hooks and the release callback are taken out first, so none of them can be
    // entered while the manager is being destroyed.
    DestroyCanvasManager();
    Canvas::ForgetDefaultCanvasMaterial();
    GetGlobalCallbacks().Unregister(kBeforeStandaloneCameraRenderCallbacks,
                                    &PrepareCanvasesForCameraCallback);
}

bool IsSortingLayerIDValid(int32_t uniqueID)
{
    // ID 0 is accepted without asking the tag manager, and SetSortingLayerID falls back to it.
    // With no tag manager, every other ID counts as unknown.
    if (uniqueID == 0)
        return true;
    return HasManagerInSlot(kTagManagerSlot) &&
           GetTagManager().IsSortingLayerUniqueIDValid(static_cast<uint32_t>(uniqueID));
}
} // namespace

// Starts as a root canvas, without parent or nested canvases. The alpha of 1 holds until the first
// UpdateBatches computes the real one, and the bounds start dirty so that they are not taken from
// an unset box.
Canvas::Canvas(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_RenderMode(static_cast<int32_t>(RenderMode::World)), m_PlaneDistance(100.0f),
      m_PixelPerfect(false), m_ReceivesEvents(true), m_OverrideSorting(false), m_OverridePixelPerfect(false),
      m_SortingLayerID(0), m_SortingOrder(0), m_ScaleFactor(1.0f), m_ReferencePixelsPerUnit(100.0f),
      m_ParentCanvas(nullptr), m_NestedCanvases(kMemManager), m_NestedOrderIndex(0.0f),
      m_CachedSortingLayerValue(0), m_CanvasAlpha(1.0f), m_BoundsDirty(true)
{
}

Canvas::~Canvas()
{
    // A canvas destroyed without its clean-up (an object model torn down as a whole) leaves no pointer to it
    // behind. One that went through its clean-up left everything there, and is deleted on the batch
    // deletion's thread while the main thread changes the manager's lists: it must not touch them.
    if (!m_CleanedUp)
        ForgetEverywhere();
}

void Canvas::ForgetEverywhere()
{
    if (CanvasManager* manager = GetCanvasManager())
    {
        manager->RemoveCanvas(this);
        // Nested canvases that override sorting stand in the manager's list and not in
        // m_NestedCanvases, so their pointers to this canvas can only be found by this scan.
        for (Canvas* listed : manager->GetCanvases())
            if (listed->m_ParentCanvas == this)
                listed->m_ParentCanvas = nullptr;
    }
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->RemoveNestedCanvas(*this);
    m_ParentCanvas = nullptr;
    // The children's back pointers are reset while the list still names them; clearing it first
    // would leave them pointing here.
    for (Canvas* child : m_NestedCanvases)
        child->m_ParentCanvas = nullptr;
    m_NestedCanvases.clear();
}

// The order of these calls is the stored layout, so moving or inserting a field changes how
// existing data is read. Scale factor and reference pixels per unit are not transferred and start
// from the constructor's values.
template <typename TransferFunction> void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", kCanvasCameraMetaFlags);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kCanvasSortingMetaFlags);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kCanvasSortingMetaFlags);
}

OXLEN_DEFINE_TRANSFER(Canvas)

void Canvas::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Instructions.SetDirty(InstructionList::RebatchNeeded | InstructionList::HierarchyDirty);
    const int32_t bits = static_cast<int32_t>(mode);
    if ((bits == kAwakePlain || bits == kAwakeAddedAtRunTime) && IsAddedToManager())
    {
        // The rect transform is driven before the message goes out, so that receivers see the new
        // dimensions.
        UpdateCanvasRectTransform(true);
        SendToHierarchy(Messages::OnRectTransformDimensionsChange);
    }
    if ((bits & kAwakeSortingLayerBits) != 0)
        CacheSortingLayerValue();
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    // This floor is higher than the one in SetScaleFactor: a factor of 0.0005 is accepted by the
    // setter, but raised to 0.001 when this check runs.
    if (m_ScaleFactor < kMinimumLoadedScaleFactor)
        m_ScaleFactor = kMinimumLoadedScaleFactor;
    CanvasManager* manager = GetCanvasManager();
    if (m_ParentCanvas != nullptr && manager != nullptr)
    {
        // Loading can write m_OverrideSorting directly, without the move SetOverrideSorting makes.
        // Real membership is therefore compared with the flag: a listed child that now overrides
        // goes to the manager, an unlisted one that no longer does goes to the parent, and the two
        // agreeing cases change nothing.
        const bool nested = m_ParentCanvas->IsInNestedList(*this);
        if (nested && m_OverrideSorting)
        {
            m_ParentCanvas->RemoveNestedCanvas(*this);
            manager->AddCanvas(this);
        }
        else if (!nested && !m_OverrideSorting)
        {
            m_ParentCanvas->m_NestedCanvases.push_back(this);
            manager->RemoveCanvas(this);
        }
    }
    // The sorting order may also have been written directly by loading, bypassing the re-sort in
    // SetSortingOrder.
    if (manager != nullptr && GetRenderMode() == RenderMode::Overlay)
        manager->SortCanvases();
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->FindComponentExact(RectTransform::kClassID) == nullptr)
        AddComponentInternal(*gameObject, RectTransform::kClassID, nullptr, nullptr);
    SendToHierarchy(Messages::OnCanvasHierarchyChanged);
    m_Instructions.SetDirty(InstructionList::RebatchNeeded | InstructionList::HierarchyDirty);
}

void Canvas::AddToManager()
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddCanvas(this);
    SendToHierarchy(Messages::OnCanvasHierarchyChanged);
    UpdateRootMatrix();
    m_Instructions.SetDirty(InstructionList::RebatchNeeded | InstructionList::HierarchyDirty);
    // Tested only after the message, because its handler may just have given this canvas its
    // parent. The parent's instructions need rebuilding to take the newcomer into account.
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->m_Instructions.SetDirty(InstructionList::RebatchNeeded |
                                                InstructionList::HierarchyDirty);
}

void Canvas::RemoveFromManager()
{
    // LeaveList picks the list from the parent and the override flag, so m_ParentCanvas must still
    // be set here and is cleared further down.
    LeaveList(m_ParentCanvas);
    SendToHierarchy(Messages::OnCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    // Freeing the instructions before the jobs finish would pull the data from under them.
    m_BatchData.WaitForJobs();
    m_Instructions.Free();
}

void Canvas::CleanupBeforeDestroy()
{
    // The batch jobs read the instructions.
    m_BatchData.WaitForJobs();
    m_Instructions.Clear();
    m_BatchData.Release();
    ForgetEverywhere();
    m_CleanedUp = true;
    Super::CleanupBeforeDestroy();
}

RenderMode Canvas::GetRenderMode() const
{
    const Canvas* root = GetRootCanvas();
    const auto mode = static_cast<RenderMode>(root->m_RenderMode);
    // The fallback is worked out on each call and the stored mode stays Camera, so the canvas
    // returns to camera mode as soon as the reference resolves.
    if (mode == RenderMode::Camera && root->GetWorldCamera() == nullptr)
        return RenderMode::Overlay;
    return mode;
}

// Called on a nested canvas, this changes the mode of the whole tree, since the value is stored on
// the root.
void Canvas::SetRenderMode(RenderMode mode)
{
    Canvas* root = GetRootCanvas();
    root->m_RenderMode = static_cast<int32_t>(mode);
    root->UpdateCanvasRectTransform(true);
}

Camera* Canvas::GetWorldCamera() const
{
    // Only the root's reference is used; a camera ID set on a nested canvas has no effect here
    // while that canvas has a parent.
    return DereferencePPtr<Camera>(GetRootCanvas()->m_Camera.GetInstanceID());
}

float Canvas::GetScaleFactor() const
{
    return GetRootCanvas()->m_ScaleFactor;
}

void Canvas::SetScaleFactor(float factor)
{
    Canvas* root = GetRootCanvas();
    // NaN has to be caught first: it compares false with both the minimum and the stored value, so
    // it would pass the two tests below and be stored.
    if (std::isnan(factor))
        return;
    if (factor < kMinimumScaleFactor)
        factor = kMinimumScaleFactor;
    // Compared after clamping, so passing 0 to a canvas already at 0.0001 counts as unchanged and
    // sends no message.
    if (factor == root->m_ScaleFactor)
        return;
    root->m_ScaleFactor = factor;
    root->UpdateCanvasRectTransform(true);
    root->SendToHierarchy(Messages::OnRectTransformDimensionsChange);
}

float Canvas::GetReferencePixelsPerUnit() const
{
    return GetRootCanvas()->m_ReferencePixelsPerUnit;
}

void Canvas::SetReferencePixelsPerUnit(float pixelsPerUnit)
{
    Canvas* root = GetRootCanvas();
    if (pixelsPerUnit < kMinimumReferencePixelsPerUnit)
        pixelsPerUnit = kMinimumReferencePixelsPerUnit;
    if (pixelsPerUnit == root->m_ReferencePixelsPerUnit)
        return;
    root->m_ReferencePixelsPerUnit = pixelsPerUnit;
    root->SendToHierarchy(Messages::OnRectTransformDimensionsChange);
}

bool Canvas::GetPixelPerfect() const
{
    const Canvas* canvas = this;
    // With a root A, a child B that overrides and a grandchild C that does not, C takes B's flag
    // and A's is never looked at.
    while (canvas->m_ParentCanvas != nullptr && !canvas->m_OverridePixelPerfect)
        canvas = canvas->m_ParentCanvas;
    return canvas->m_PixelPerfect;
}

void Canvas::SetPixelPerfect(bool pixelPerfect)
{
    // Compares the canvas's own flag, not the effective value GetPixelPerfect returns, which may
    // come from an ancestor.
    if (pixelPerfect == m_PixelPerfect)
        return;
    m_PixelPerfect = pixelPerfect;
    SendToHierarchy(Messages::OnRectTransformDimensionsChange);
}

void Canvas::SetOverrideSorting(bool overrideSorting)
{
    // A root canvas belongs in the manager's list for either value, so there is nothing to move,
    // and its flag is left as it was.
    if (m_ParentCanvas == nullptr || overrideSorting == m_OverrideSorting)
        return;
    // Out of the list the old value put the canvas in, into the one of the new value.
    LeaveList(m_ParentCanvas);
    m_OverrideSorting = overrideSorting;
    JoinList(m_ParentCanvas);
    SendToHierarchy(Messages::OnCanvasHierarchyChanged);
    UpdateRootMatrix();
}

int16_t Canvas::GetSortingOrder() const
{
    return GetSortingRoot()->m_SortingOrder;
}

void Canvas::SetSortingOrder(int32_t order)
{
    // The value would have no effect here, because GetSortingOrder reads it from the sorting root
    // further up.
    if (m_ParentCanvas != nullptr && !m_OverrideSorting)
        return;
    // Values outside the 16-bit range wrap instead of being clamped: 40000 is stored as -25536.
    m_SortingOrder = static_cast<int16_t>(order);
    CanvasManager* manager = GetCanvasManager();
    if (manager != nullptr && GetRenderMode() == RenderMode::Overlay)
        manager->SortCanvases();
}

int32_t Canvas::GetSortingLayerID() const
{
    return GetSortingRoot()->m_SortingLayerID;
}

void Canvas::SetSortingLayerID(int32_t uniqueID)
{
    if (GetRenderMode() == RenderMode::Overlay || (m_ParentCanvas != nullptr && !m_OverrideSorting))
        return;
    // Replaced by 0 before the comparison, so an unknown ID on a canvas already at 0 returns early
    // without caching again.
    if (!IsSortingLayerIDValid(uniqueID))
        uniqueID = 0;
    if (uniqueID == m_SortingLayerID)
        return;
    m_SortingLayerID = uniqueID;
    CacheSortingLayerValue();
}

// Keeps the layer's value beside its ID, so that comparing canvases needs no tag manager lookup.
// It has to run again whenever the ID is changed, by the setter or by loading; without a tag
// manager the value is 0.
void Canvas::CacheSortingLayerValue()
{
    const int32_t value =
        HasManagerInSlot(kTagManagerSlot)
            ? GetTagManager().GetSortingLayerValueFromUniqueID(static_cast<uint32_t>(m_SortingLayerID))
            : 0;
    m_CachedSortingLayerValue = static_cast<int16_t>(value);
}

int32_t Canvas::GetRenderOrder() const
{
    const CanvasManager* manager = GetCanvasManager();
    return manager != nullptr ? manager->GetRenderOrder(this) : 0;
}

float Canvas::GetCanvasAlpha() const
{
    const Transform* parentTransform = m_ParentCanvas != nullptr ? m_ParentCanvas->GetTransform() : nullptr;
    const CanvasGroupAlpha walk = WalkCanvasGroupAlpha(GetTransform(), parentTransform);
    if (m_ParentCanvas == nullptr || walk.endedAtIgnoringGroup)
        return walk.alpha;
    // The walk is given the parent's transform as its end, and the rest comes from this recursion.
    // Groups giving 0.5 under a parent canvas at 0.8 yield 0.4; if a group that ignores its
    // parents ended the walk, the result stays 0.5.
    return walk.alpha * m_ParentCanvas->GetCanvasAlpha();
}

void Canvas::UpdateBatches(bool redrive)
{
    if (redrive)
        UpdateCanvasRectTransform(true);
    m_CanvasAlpha = GetCanvasAlpha();
    // The previous build's jobs read the instructions that are written next.
    m_BatchData.WaitForJobs();
    if (m_Instructions.IsDirty(InstructionList::HierarchyDirty))
        RebuildInstructions();
    // Comes after a possible rebuild, because the dirty renderers write into the instructions that
    // the rebuild lays out.
    if (CanvasManager* manager = GetCanvasManager())
        manager->SyncDirtyRenderers(this);
    if (m_Instructions.IsDirty(InstructionList::RebatchNeeded))
    {
        // At alpha 0 the build still runs, but with a count of 0 and a null pointer, so the canvas
        // gets an empty build. The pointer is taken only for a positive count, which keeps
        // GetInstruction(0) off an empty list.
        const size_t count = m_CanvasAlpha > 0.0f ? m_Instructions.GetInstructionCount() : 0;
        const RenderInstruction* instructions = count > 0 ? &m_Instructions.GetInstruction(0) : nullptr;
        m_BatchData.Build(count, instructions, m_Instructions.GetVertexTotal(),
                          m_Instructions.GetIndexTotal(), m_CanvasAlpha);
        m_Instructions.ClearDirty(InstructionList::RebatchNeeded);
        // A parent's box includes those of its child canvases, so new batches here also outdate
        // the bounds of every ancestor.
        SetBoundsDirtyUpwards();
    }
    // Covers only the canvases drawn inside this one; nested canvases that override sorting stand
    // in the manager's list and are not reached from here.
    for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
        m_NestedCanvases[i]->UpdateBatches(redrive);
}

void Canvas::ReleaseBatches()
{
    m_BatchData.Release();
    // Both bits are needed: UpdateBatches skips the instruction rebuild and the batch build unless
    // their bits are set, and the canvas would stay without batches.
    m_Instructions.SetDirty(InstructionList::RebatchNeeded | InstructionList::HierarchyDirty);
}

void RegisterCanvasClass()
{
    // Only hands over the two functions; the manager, hooks and message handlers come into being
    // when InitializeCanvasClass is run.
    RegisterClassOf<Canvas>(&InitializeCanvasClass, nullptr, &CleanupCanvasClass);
}
