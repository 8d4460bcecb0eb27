/*
 * Holds what one UI element draws and carries changes of it into the instructions of its canvas.
 * Setters store a value, raise dirty bits and register the renderer with the canvas manager;
 * SyncToInstructions later writes the marked parts into the instructions named by the main slot
 * and, when bound, the pop slot. The slots are bound by AttachToCanvas while a canvas rebuilds its
 * list. Changes of hierarchy therefore mark the list for a rebuild, while changes of content go
 * through the dirty bits.
 */
#include "Runtime/text/canvas/CanvasRenderer.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/SharedMeshData.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/registry/InstanceIDMap.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "Runtime/text/canvas/CanvasManager.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>

namespace
{
constexpr uint16_t kEveryRendererDirtyBit = 0xFFF;
// The bits that HasMoved tests.
constexpr uint16_t kMovedBits = CanvasRenderer::CanvasBoundsDirty | CanvasRenderer::TransformDirty |
                                CanvasRenderer::LocalBoundsDirty | CanvasRenderer::SyncWhenInactive;
constexpr int32_t kAlphaOnlyTextureFormat = 1;
constexpr uint32_t kPositionRotationOrScale = kPositionChanged | kRotationChanged | kScaleChanged;

void OnRendererTransformChanged(Component* component, int32_t, MessageData& data)
{
    // The message carries its change bits as a signed integer; the cast brings them back to the
    // unsigned mask.
    static_cast<CanvasRenderer*>(component)->OnTransformChanged(
        static_cast<uint32_t>(data.GetData<int32_t>()));
}

void OnRendererCanvasGroupChanged(Component* component, int32_t, MessageData&)
{
    static_cast<CanvasRenderer*>(component)->OnCanvasGroupChanged();
}

void InitializeCanvasRendererClass()
{
    // The parameter kind has to agree with what the callback reads: an integer here, nothing for
    // the canvas group message.
    RegisterMessageCallback(CanvasRenderer::kClassID, Messages::OnTransformChanged,
                            &OnRendererTransformChanged, kMessageParameterInt);
    RegisterMessageCallback(CanvasRenderer::kClassID, Messages::OnCanvasGroupChanged,
                            &OnRendererCanvasGroupChanged, kMessageParameterNone);
}

Canvas* FindCanvasAtOrAbove(GameObject* gameObject)
{
    return gameObject != nullptr ? static_cast<Canvas*>(FindComponentInParents(*gameObject, Canvas::kClassID))
                                 : nullptr;
}

Transform* RendererTransform(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

void ReleaseBoundSlot(InstructionSlot& slot)
{
    // An unbound slot has no list and is skipped.
    if (slot.list != nullptr)
        slot.list->ReleaseSlot(slot);
}
} // namespace

// Starts white, unbound and with no dirty bits; a canvas, material or texture ID of 0 means none.
CanvasRenderer::CanvasRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Color(1.0f, 1.0f, 1.0f, 1.0f), m_MeshData(nullptr), m_SubMeshes(kMemGeometry),
      m_Materials(kMemRenderer), m_PopMaterials(kMemRenderer), m_Texture(0), m_AlphaTexture(0),
      m_DirtyFlags(0), m_Cull(0), m_Clipping(0), m_HasPopInstruction(false), m_Canvas(0),
      m_CountedVertices(0), m_CountedIndices(0), m_CanvasMoved(0)
{
}

CanvasRenderer::~CanvasRenderer()
{
    // A renderer destroyed without its clean-up leaves no list pointing at its slots and no data held. One
    // that went through its clean-up has left the canvas manager already, and is deleted on the batch
    // deletion's thread while the main thread changes the manager's sets: it must not touch them.
    ReleaseBoundSlot(m_MainSlot);
    ReleaseBoundSlot(m_PopSlot);
    // Gives back the reference that SetMesh acquired; after a clean-up the pointer is already
    // null.
    if (m_MeshData != nullptr)
        m_MeshData->Release();
    if (m_CleanedUp)
        return;
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveDirtyRenderer(GetCanvas(), this);
}

template <typename TransferFunction> void CanvasRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

OXLEN_DEFINE_TRANSFER(CanvasRenderer)

void CanvasRenderer::CleanupBeforeDestroy()
{
    // The canvas's batch jobs may still read the instructions the slots name.
    if (Canvas* canvas = GetCanvas())
        canvas->GetBatchData().WaitForJobs();
    // Comes after the wait above, as releasing a slot changes a list that the jobs may be reading.
    ReleaseBoundSlot(m_MainSlot);
    ReleaseBoundSlot(m_PopSlot);
    Clear();
    // Has to follow Clear, whose MarkDirty calls put the renderer back into the canvas's dirty
    // set.
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveDirtyRenderer(GetCanvas(), this);
    // Tells the destructor to keep away from the canvas manager.
    m_CleanedUp = true;
    Super::CleanupBeforeDestroy();
}

void CanvasRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    // A bound main slot means that a canvas has already taken the renderer in, so there is nothing
    // to announce.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || (mode & 0x1) != 0 ||
        m_MainSlot.IsBound())
        return;
    Canvas* canvas = FindCanvasAtOrAbove(gameObject);
    // No instruction is made here. The canvas is remembered and marked, and its next rebuild finds
    // the renderer and attaches it.
    SetCanvas(canvas);
    if (canvas != nullptr)
        MarkHierarchiesFrom(*canvas);
}

void CanvasRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_MainSlot.IsBound())
        m_MainSlot.list->SetDirty(InstructionList::HierarchyDirty);
}

Canvas* CanvasRenderer::GetCanvas() const
{
    // Only a live canvas counts: a destroyed one is never loaded again from its file for the renderer.
    if (m_Canvas == 0)
        return nullptr;
    InstanceIDMap::const_iterator found = GetInstanceIDMap().find(m_Canvas);
    // The class is checked before the cast, so an ID that now belongs to some other kind of object
    // counts as no canvas.
    if (found == GetInstanceIDMap().end() || found->second->GetClassID() != Canvas::kClassID)
        return nullptr;
    return static_cast<Canvas*>(found->second);
}

void CanvasRenderer::SetCanvas(Canvas* canvas)
{
    // Keeps the instance ID and not the pointer, so that GetCanvas can tell when the canvas is
    // gone.
    m_Canvas = canvas != nullptr ? canvas->GetInstanceID() : 0;
}

void CanvasRenderer::MarkHierarchiesFrom(Canvas& canvas)
{
    canvas.GetInstructionList().SetDirty(InstructionList::HierarchyDirty);
    for (Canvas* parent = canvas.GetParentCanvas(); parent != nullptr; parent = parent->GetParentCanvas())
    {
        parent->GetInstructionList().SetDirty(InstructionList::HierarchyDirty);
        // Stops at the first parent with instructions, after marking it. An empty parent may have
        // no marker in the canvas above it, so that one has to be rebuilt too. With A over B over
        // C and a change in C, A is reached only while B is empty.
        if (!parent->GetInstructionList().IsEmpty())
            break;
    }
}

void CanvasRenderer::RegisterDirty()
{
    // Without a canvas or a manager nothing is registered, but the flags stay; AttachToCanvas
    // registers the renderer later.
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddDirtyRenderer(GetCanvas(), this);
}

void CanvasRenderer::MarkDirty(uint16_t flags)
{
    // Flags add up until the next sync, so several changes are written in one go.
    m_DirtyFlags = static_cast<uint16_t>(m_DirtyFlags | flags);
    RegisterDirty();
}

void CanvasRenderer::SetColor(const ColorRGBA& color)
{
    m_Color = color;
    // There is no comparison with the old colour, so setting the same one again still causes a
    // sync and a rebatch.
    MarkDirty(ColorDirty | BatchDirty);
}

void CanvasRenderer::EnableRectClipping(const Rectf& rect)
{
    // The rect is compared only while clipping is on, because DisableRectClipping leaves the old
    // rect in place.
    if (m_Clipping != 0 && rect == m_ClipRect)
        return;
    m_ClipRect = rect;
    m_Clipping = 1;
    MarkDirty(ClipDirty | BatchDirty);
}

void CanvasRenderer::DisableRectClipping()
{
    if (m_Clipping == 0)
        return;
    m_Clipping = 0;
    MarkDirty(ClipDirty | BatchDirty);
}

void CanvasRenderer::SetHasPopInstruction(bool hasPopInstruction)
{
    if (hasPopInstruction == m_HasPopInstruction)
        return;
    m_HasPopInstruction = hasPopInstruction;
    // A dirty bit would not do: the pop instruction stands after the children's instructions, so
    // it can only be put in or taken out by rebuilding the list.
    if (Canvas* canvas = GetCanvas())
        canvas->GetInstructionList().SetDirty(InstructionList::HierarchyDirty);
}

void CanvasRenderer::SetCountOf(dynamic_array<int32_t>& materials, int32_t count)
{
    // A negative count is taken as 0. Entries added by growing hold 0, meaning no material.
    const size_t size = static_cast<size_t>(std::max(count, 0));
    if (size == materials.size())
        return;
    materials.resize(size, 0);
    MarkDirty(MaterialDirty | BatchDirty);
}

void CanvasRenderer::SetMaterialCount(int32_t count)
{
    SetCountOf(m_Materials, count);
}

void CanvasRenderer::SetPopMaterialCount(int32_t count)
{
    SetCountOf(m_PopMaterials, count);
}

void CanvasRenderer::SetMaterialIn(dynamic_array<int32_t>& materials, const Material* material, int32_t index)
{
    // Comparing as unsigned also refuses negative indices, as -1 becomes 4294967295.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(materials.size()))
    {
        ErrorString("Failed setting material. Index is out of bounds.");
        return;
    }
    // Compares the resolved object and not the ID. When the stored ID no longer resolves and null
    // is set, the entry becomes 0 without marking anything.
    const Material* resolved = DereferencePPtr<Material>(materials[index]);
    materials[index] = material != nullptr ? material->GetInstanceID() : 0;
    if (material != resolved)
        MarkDirty(MaterialDirty | BatchDirty);
}

void CanvasRenderer::SetMaterial(const Material* material, int32_t index)
{
    SetMaterialIn(m_Materials, material, index);
}

void CanvasRenderer::SetPopMaterial(const Material* material, int32_t index)
{
    SetMaterialIn(m_PopMaterials, material, index);
}

void CanvasRenderer::SetTexture(const Texture* texture)
{
    const int32_t textureID = texture != nullptr ? texture->GetTextureID() : 0;
    const uint8_t alphaOnly =
        texture != nullptr && texture->GetClassID() == ClassID::Texture2D &&
                static_cast<const Texture2D*>(texture)->GetTextureFormat() == kAlphaOnlyTextureFormat
            ? 1
            : 0;
    // The flag is compared as well as the ID, since a texture may change its format and keep its
    // ID.
    if (textureID == m_Texture && alphaOnly == m_AlphaTexture)
        return;
    m_Texture = textureID;
    m_AlphaTexture = alphaOnly;
    MarkDirty(MaterialDirty | BatchDirty);
}

void CanvasRenderer::SetMesh(Mesh* mesh)
{
    // The old reference is released first, so the renderer holds at most one.
    if (m_MeshData != nullptr)
        m_MeshData->Release();
    m_MeshData = nullptr;
    m_SubMeshes.clear();
    // Default bounds, which remain when the mesh is null.
    m_LocalBounds = MinMaxAABB();
    if (mesh != nullptr)
    {
        m_MeshData = mesh->AcquireSharedMeshData();
        const AABB& bounds = mesh->GetLocalAABB();
        m_LocalBounds = MinMaxAABB(bounds.GetMin(), bounds.GetMax());
        // The submesh records are copied, so later counts and syncs read the renderer's own array.
        m_SubMeshes.assign(m_MeshData->m_SubMeshes.begin(), m_MeshData->m_SubMeshes.end());
    }
    // Marked even when the same mesh is set again, because its contents may have changed.
    MarkDirty(CanvasBoundsDirty | LocalBoundsDirty | MeshDirty | BatchDirty);
}

void CanvasRenderer::Clear()
{
    SetMesh(nullptr);
    const ColorRGBA white(1.0f, 1.0f, 1.0f, 1.0f);
    if (!(m_Color == white))
        m_Color = white;
    SetMaterialCount(0);
    SetTexture(nullptr);
    // SyncWhenInactive lets the cleared state reach the instructions of an inactive renderer,
    // which SyncToInstructions would otherwise skip.
    MarkDirty(CanvasBoundsDirty | LocalBoundsDirty | MaterialDirty | MeshDirty | ColorDirty |
              SyncWhenInactive | BatchDirty);
}

void CanvasRenderer::SetCull(bool cull)
{
    const uint8_t value = cull ? 1 : 0;
    if (value == m_Cull)
        return;
    m_Cull = value;
    // Culling keeps the instruction in the list and sets its flag, so no rebuild is needed; the
    // geometry totals are corrected in the sync.
    MarkDirty(CullDirty | BatchDirty);
}

bool CanvasRenderer::HasMoved() const
{
    return (m_DirtyFlags & kMovedBits) != 0;
}

void CanvasRenderer::AttachToCanvas(Canvas* canvas, bool pop)
{
    if (canvas == nullptr)
        return;
    Canvas* previous = GetCanvas();
    if (previous != canvas)
    {
        // In one canvas's dirty set at a time, so that its clean-up finds it there.
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveDirtyRenderer(previous, this);
        // Follows the removal above and precedes MarkDirty below, which registers the renderer
        // under the canvas stored here.
        SetCanvas(canvas);
    }
    canvas->GetInstructionList().AddInstruction(pop ? m_PopSlot : m_MainSlot);
    // The renderer's share of the totals is counted afresh: MeshDirty is among the bits set below,
    // so the next sync adds the full amount.
    m_CountedVertices = 0;
    m_CountedIndices = 0;
    // A new instruction holds none of the renderer's values, so all parts are marked.
    // SyncWhenInactive is left out, so an inactive renderer keeps its flags until it is active.
    MarkDirty(kEveryRendererDirtyBit & ~SyncWhenInactive);
}

int32_t CanvasRenderer::DrawnSubMeshCount() const
{
    // An instruction has room for kMaxInstructionSubMeshes submeshes; further ones are neither
    // counted nor drawn.
    return std::min(static_cast<int32_t>(m_SubMeshes.size()), kMaxInstructionSubMeshes);
}

void CanvasRenderer::UpdateGeometryTotals()
{
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    int32_t vertices = 0;
    int32_t indices = 0;
    // A culled renderer counts as 0, so its earlier share is taken off again below.
    if (m_Cull == 0)
    {
        for (int32_t i = 0; i < DrawnSubMeshCount(); ++i)
        {
            vertices += static_cast<int32_t>(m_SubMeshes[i].vertexCount);
            indices += static_cast<int32_t>(m_SubMeshes[i].indexCount);
        }
    }
    // The pop instruction carries the same mesh a second time.
    if (m_HasPopInstruction)
    {
        vertices *= 2;
        indices *= 2;
    }
    InstructionList& list = canvas->GetInstructionList();
    // Only the difference goes to the list. If 4 vertices were counted and the mesh now has 100
    // with a pop instruction, the new count is 200 and 196 are added.
    if (vertices != m_CountedVertices)
    {
        list.AddToTotals(vertices - m_CountedVertices, 0);
        m_CountedVertices = vertices;
    }
    if (indices != m_CountedIndices)
    {
        list.AddToTotals(0, indices - m_CountedIndices);
        m_CountedIndices = indices;
    }
}

void CanvasRenderer::SyncToInstructions()
{
    // This return and the one for inactive renderers leave the flags set, so a later sync can
    // still write them.
    if (!m_MainSlot.IsBound() || m_DirtyFlags == 0)
        return;
    GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    if (!active && (m_DirtyFlags & SyncWhenInactive) == 0)
        return;

    const uint16_t flags = m_DirtyFlags;
    const bool batchDirty = (flags & BatchDirty) != 0;
    // The pop slot is bound only when the canvas attached one; a null entry is skipped by
    // eachTarget.
    InstructionSlot* targets[2] = {&m_MainSlot, m_PopSlot.IsBound() ? &m_PopSlot : nullptr};
    auto eachTarget = [&targets](auto&& write)
    {
        for (int32_t target = 0; target < 2; ++target)
        {
            InstructionSlot* slot = targets[target];
            if (slot == nullptr)
                continue;
            // The last argument tells the writer whether it is on the pop instruction, which has
            // its own material list.
            write(slot->list->GetInstruction(static_cast<size_t>(slot->instructionIndex)), *slot->list, *slot,
                  target == 1);
        }
    };
    auto rebatch = [](InstructionList& list) { list.SetDirty(InstructionList::RebatchNeeded); };
    // For changes that may leave the batches valid: when a whole canvas moves, OnTransformChanged
    // leaves BatchDirty out and no rebatch is asked for.
    auto rebatchIfBatchDirty = [batchDirty](InstructionList& list)
    {
        if (batchDirty)
            list.SetDirty(InstructionList::RebatchNeeded);
    };
    const Transform* transform = RendererTransform(*this);
    Canvas* canvas = GetCanvas();

    if ((flags & IndexDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot& slot, bool)
            {
                // The index comes from the slot, so the main and the pop instruction each get
                // their own.
                instruction.instructionIndex = slot.instructionIndex;
                rebatch(list);
            });
    if ((flags & TransformDirty) != 0 && transform != nullptr)
    {
        Matrix4x4f localToWorld = const_cast<Transform*>(transform)->GetLocalToWorldMatrix();
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool)
            {
                // The list's root matrix times the renderer's local-to-world matrix, the same
                // product that the markers of nested canvases use.
                instruction.matrix = list.GetRootMatrix();
                instruction.matrix *= localToWorld;
                rebatchIfBatchDirty(list);
            });
    }
    // Both culling and the submeshes enter the totals, so either bit recounts them.
    if ((flags & (CullDirty | MeshDirty)) != 0)
        UpdateGeometryTotals();
    if ((flags & CullDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool)
            {
                instruction.cull = m_Cull;
                rebatch(list);
            });
    if ((flags & MeshDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool pop)
            {
                instruction.SetMeshData(m_MeshData);
                const int32_t drawn = DrawnSubMeshCount();
                for (int32_t i = 0; i < drawn; ++i)
                    instruction.subMeshes[i] = m_SubMeshes[i];
                const int32_t listSize = static_cast<int32_t>((pop ? m_PopMaterials : m_Materials).size());
                // Limited by submeshes and materials alike: three submeshes with two materials
                // give 2. The material step repeats this, as either side can change alone.
                instruction.materialCount = std::min(drawn, listSize);
                rebatch(list);
            });
    if ((flags & LocalBoundsDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool)
            {
                instruction.localBounds = m_LocalBounds;
                rebatch(list);
            });
    if ((flags & CanvasBoundsDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool)
            {
                // Comes after the matrix and the local bounds have been written, so that the
                // canvas bounds are computed from current values.
                instruction.UpdateCanvasBounds();
                rebatchIfBatchDirty(list);
            });
    if ((flags & ClipDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool)
            {
                instruction.clipping = m_Clipping;
                instruction.clipRect =
                    Vector4f(m_ClipRect.x, m_ClipRect.y, m_ClipRect.width, m_ClipRect.height);
                rebatchIfBatchDirty(list);
            });
    if ((flags & ColorDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool)
            {
                instruction.color = m_Color;
                rebatch(list);
            });
    if ((flags & AlphaDirty) != 0)
    {
        // Worked out once for both instructions, along the transforms from the renderer to its
        // canvas.
        const float alpha =
            GetCanvasGroupAlpha(transform, canvas != nullptr ? canvas->GetTransform() : nullptr);
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool)
            {
                instruction.groupAlpha = alpha;
                rebatch(list);
            });
    }
    if ((flags & MaterialDirty) != 0)
        eachTarget(
            [&](RenderInstruction& instruction, InstructionList& list, InstructionSlot&, bool pop)
            {
                const dynamic_array<int32_t>& materials = pop ? m_PopMaterials : m_Materials;
                const int32_t copied =
                    std::min(static_cast<int32_t>(materials.size()), kMaxInstructionSubMeshes);
                // Entries past the copied ones keep their old IDs; materialCount keeps them out of
                // use.
                for (int32_t i = 0; i < copied; ++i)
                    instruction.materials[i] = materials[i];
                instruction.materialCount = std::min(DrawnSubMeshCount(), copied);
                instruction.texture = m_Texture;
                instruction.alphaTexture = m_AlphaTexture;
                rebatch(list);
            });
    // Clears SyncWhenInactive as well, so it lets an inactive renderer through for one sync.
    m_DirtyFlags = 0;
}

void CanvasRenderer::OnTransformChanged(uint32_t changes)
{
    Canvas* canvas = GetCanvas();
    if (m_CanvasMoved != 0)
    {
        // The mark serves one message and is used up even when the shortcut below is not taken.
        m_CanvasMoved = 0;
        const bool pixelPerfect =
            canvas != nullptr && canvas->GetRenderMode() != RenderMode::World && canvas->GetPixelPerfect();
        // A pixel-perfect canvas is kept out of the shortcut, because its renderers have to be
        // told of the move further down.
        if ((changes & kChangedThroughAncestor) != 0 && !pixelPerfect)
        {
            // The geometry moved with its canvas: its bounds change, its batches do not.
            MarkDirty(CanvasBoundsDirty | TransformDirty | ClipDirty);
            return;
        }
    }
    if ((changes & kParentChanged) != 0)
    {
        // Done before SetCanvas, while the old canvas is still known; otherwise the renderer would
        // stay in the old canvas's set.
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveDirtyRenderer(canvas, this);
        canvas = FindCanvasAtOrAbove(GetGameObject());
        SetCanvas(canvas);
        if (canvas != nullptr)
        {
            canvas->GetInstructionList().SetDirty(InstructionList::HierarchyDirty);
            // The slot still names the old list, which has to be rebuilt without this renderer,
            // just as the new one has to take it in.
            if (m_MainSlot.IsBound() && m_MainSlot.list != &canvas->GetInstructionList())
                m_MainSlot.list->SetDirty(InstructionList::HierarchyDirty);
            MarkHierarchiesFrom(*canvas);
        }
        else if (m_MainSlot.IsBound())
            m_MainSlot.list->SetDirty(InstructionList::HierarchyDirty);
    }
    // Instructions follow the order of the hierarchy walk, so a new sibling order means a new
    // list.
    if ((changes & kSiblingOrderChanged) != 0 && m_MainSlot.IsBound())
        m_MainSlot.list->SetDirty(InstructionList::HierarchyDirty);
    // On a pixel-perfect canvas that is not in world mode, a mere move or turn is also reported as
    // a change of dimensions.
    if ((changes & kPositionRotationOrScale) != 0 && canvas != nullptr &&
        canvas->GetRenderMode() != RenderMode::World && canvas->GetPixelPerfect())
    {
        MessageData none;
        SendMessage(Messages::OnRectTransformDimensionsChange, none);
    }
    // Skipped when the list is about to be rebuilt, since AttachToCanvas then marks these bits
    // anyway. An unbound renderer is still marked.
    if (!(m_MainSlot.IsBound() && m_MainSlot.list->IsDirty(InstructionList::HierarchyDirty)))
        MarkDirty(CanvasBoundsDirty | TransformDirty | ClipDirty | BatchDirty);
}

void CanvasRenderer::OnCanvasGroupChanged()
{
    // The alpha is not read here; the sync works it out, so several group changes before it cost
    // one computation.
    MarkDirty(AlphaDirty | BatchDirty);
}

void RegisterCanvasRendererClass()
{
    // The initializer is handed over with the class, so that the two message callbacks are
    // registered for it.
    RegisterClassOf<CanvasRenderer>(&InitializeCanvasRendererClass);
}
