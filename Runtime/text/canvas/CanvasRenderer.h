#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/meshes/mesh/SubMesh.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/text/canvas/InstructionList.h"

#include <cstdint>

class Canvas;
class Material;
class Mesh;
class SharedMeshData;
class Texture;

// The component through which user-interface geometry reaches a canvas (class 222). The user-interface
// code gives it a mesh, materials, a texture, a colour and a clip rectangle; the renderer notes what changed
// in dirty bits and registers with the canvas manager, and when its canvas updates it writes the changes into
// its instructions (a main one and, with a pop instruction, one drawn after its descendants). It stores
// nothing of its own.
class CanvasRenderer final : public Component
{
    OXLEN_CLASS(CanvasRenderer, Component)

public:
    enum DirtyFlags : uint16_t
    {
        CanvasBoundsDirty = 0x001,
        TransformDirty = 0x002,
        LocalBoundsDirty = 0x004,
        MaterialDirty = 0x008,
        ClipDirty = 0x010,
        MeshDirty = 0x020,
        ColorDirty = 0x040,
        AlphaDirty = 0x080,
        IndexDirty = 0x100,
        CullDirty = 0x200,
        // Written even while the game object is inactive.
        SyncWhenInactive = 0x400,
        // The canvas must build its batches again.
        BatchDirty = 0x800,
    };

    CanvasRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    OXLEN_DECLARE_TRANSFER

    // Slots released, the renderer cleared and out of its canvas's dirty set.
    void CleanupBeforeDestroy() override;
    // On an active game object, unless loaded and while unbound: the nearest canvas found and its
    // instructions (and its parents', up to the first with instructions) marked for a rebuild.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // A bound renderer marks its list for a rebuild.
    void CheckConsistency() override;

    // What the user-interface code sets. Each change sets its dirty bits and registers with the canvas.
    // The colour always counts as a change.
    void SetColor(const ColorRGBA& color);
    const ColorRGBA& GetColor() const { return m_Color; }
    void EnableRectClipping(const Rectf& rect);
    void DisableRectClipping();
    bool GetHasPopInstruction() const { return m_HasPopInstruction; }
    // A change marks the canvas's instructions for a rebuild (no bits of the renderer's own).
    void SetHasPopInstruction(bool hasPopInstruction);
    int32_t GetMaterialCount() const { return static_cast<int32_t>(m_Materials.size()); }
    // New entries are 0.
    void SetMaterialCount(int32_t count);
    // An index not below the count (a negative one included) reports "Failed setting material. Index is out
    // of bounds." and changes nothing; a change of the resolved material dirties.
    void SetMaterial(const Material* material, int32_t index);
    int32_t GetMaterialID(int32_t index) const { return m_Materials[index]; }
    int32_t GetPopMaterialCount() const { return static_cast<int32_t>(m_PopMaterials.size()); }
    void SetPopMaterialCount(int32_t count);
    void SetPopMaterial(const Material* material, int32_t index);
    // The texture's device ID, and whether it is an alpha-only 2D texture.
    void SetTexture(const Texture* texture);
    int32_t GetTextureID() const { return m_Texture; }
    bool GetAlphaTexture() const { return m_AlphaTexture != 0; }
    // Takes a reference on the mesh's shared data (the mesh copies it before its next change, so the
    // renderer keeps this moment's geometry), its bounds and its sub-meshes; none empties them.
    void SetMesh(Mesh* mesh);
    // No mesh, white, no materials, no texture; everything marked for writing, also while inactive.
    void Clear();
    bool GetCull() const { return m_Cull != 0; }
    void SetCull(bool cull);
    // The main slot's draw-order number, -1 while unbound.
    int32_t GetAbsoluteDepth() const { return m_MainSlot.absoluteDepth; }
    // Whether the bounds, the transform or the local bounds are still to be written (or everything is).
    bool HasMoved() const;

    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    // The canvas the renderer belongs to; null when none or destroyed.
    Canvas* GetCanvas() const;
    const InstructionSlot& GetMainSlot() const { return m_MainSlot; }
    const InstructionSlot& GetPopSlot() const { return m_PopSlot; }
    const MinMaxAABB& GetLocalBounds() const { return m_LocalBounds; }

    // Binds the main or the pop slot to a new instruction of the canvas's list; everything but
    // SyncWhenInactive is marked and the renderer registers.
    void AttachToCanvas(Canvas* canvas, bool pop);
    // Writes the pending changes into the instructions (nothing while unbound, or inactive without
    // SyncWhenInactive), then clears the bits.
    void SyncToInstructions();
    // Brings the canvas's vertex and index totals up to what the renderer will submit now.
    void UpdateGeometryTotals();
    // The handler of "OnTransformChanged".
    void OnTransformChanged(uint32_t changes);
    // The handler of "OnCanvasGroupChanged": the group alpha is to be written again.
    void OnCanvasGroupChanged();
    // The owning canvas's transform changed: the next transform message may take the shortcut.
    void SetCanvasMoved() { m_CanvasMoved = 1; }

private:
    void MarkDirty(uint16_t flags);
    // The renderer joins its canvas's dirty set.
    void RegisterDirty();
    void SetCanvas(Canvas* canvas);
    // Marks the canvas's list and its parents' lists, up to the first with instructions, for a rebuild.
    static void MarkHierarchiesFrom(Canvas& canvas);
    void SetMaterialIn(dynamic_array<int32_t>& materials, const Material* material, int32_t index);
    void SetCountOf(dynamic_array<int32_t>& materials, int32_t count);
    // The sub-meshes an instruction draws: at most 5.
    int32_t DrawnSubMeshCount() const;

    ColorRGBA m_Color;
    SharedMeshData* m_MeshData;
    MinMaxAABB m_LocalBounds;
    dynamic_array<SubMesh> m_SubMeshes;
    dynamic_array<int32_t> m_Materials;
    dynamic_array<int32_t> m_PopMaterials;
    int32_t m_Texture;
    uint8_t m_AlphaTexture;
    uint16_t m_DirtyFlags;
    uint8_t m_Cull;
    uint8_t m_Clipping;
    Rectf m_ClipRect;
    bool m_HasPopInstruction;
    // The canvas by instance ID: a destroyed canvas is never read through a stale pointer.
    int32_t m_Canvas;
    int32_t m_CountedVertices;
    int32_t m_CountedIndices;
    uint8_t m_CanvasMoved;
    InstructionSlot m_MainSlot;
    InstructionSlot m_PopSlot;
    // Set by the clean-up before destruction (main thread), after which the destructor leaves the canvas
    // manager alone.
    bool m_CleanedUp = false;
};

// Registers class 222 with its set-up (the "OnTransformChanged" and "OnCanvasGroupChanged" handlers).
void RegisterCanvasRendererClass();
