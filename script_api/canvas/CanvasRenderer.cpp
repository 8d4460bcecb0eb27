/*
 * Carries script calls on a canvas renderer to the engine and registers the class with the script
 * runtime. As with the canvases, a method picks a table slot by enum number and calls the function
 * in it under a signature stated at the call; the slots must be filled through
 * CanvasRendererBindingSlots first. Colors and rectangles are the special case: they are copied
 * between the script type and the engine type, and go to the engine by pointer but come back by
 * value. The vertex stream methods pass whole script lists and no renderer. Little is decided on
 * this side beyond making room for a first material.
 */
#include "script_api/canvas/CanvasRenderer.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/ValueRules.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine
{
namespace
{
// Positions in g_CanvasRendererBindings, from kSetColor at 0 to kGetHasMoved at 19. Both lists
// have to be edited together, since only the position links a number to its text.
enum CanvasRendererBinding
{
    kSetColor,
    kGetColor,
    kEnableRectClipping,
    kDisableRectClipping,
    kSetHasPopInstruction,
    kGetMaterialCount,
    kSetMaterialCount,
    kSetMaterial,
    kSetPopMaterialCount,
    kSetPopMaterial,
    kSetTexture,
    kSetMesh,
    kClear,
    kSplitUIVertexStreams,
    kSplitIndicesStreams,
    kCreateUIVertexStream,
    kGetCull,
    kSetCull,
    kGetAbsoluteDepth,
    kGetHasMoved,
};

// Long names are split over neighbouring string literals, which the compiler joins without a gap:
// the clipping entry reads "OxlenEngine.Rect&" in the end. A space or comma slipped in at a seam
// would change the name or the entry. The & marks a value passed by reference, which the calls
// below match with a pointer.
NamedBindingSlot g_CanvasRendererBindings[] = {
    {"OxlenEngine.CanvasRenderer::INTERNAL_CALL_SetColor(OxlenEngine.CanvasRenderer,OxlenEngine.Color&)", {}},
    {"OxlenEngine.CanvasRenderer::GetColor()", {}},
    {"OxlenEngine.CanvasRenderer::INTERNAL_CALL_EnableRectClipping(OxlenEngine.CanvasRenderer,OxlenEngine."
     "Rect&)",
     {}},
    {"OxlenEngine.CanvasRenderer::DisableRectClipping()", {}},
    {"OxlenEngine.CanvasRenderer::set_hasPopInstruction(System.Boolean)", {}},
    {"OxlenEngine.CanvasRenderer::get_materialCount()", {}},
    {"OxlenEngine.CanvasRenderer::set_materialCount(System.Int32)", {}},
    {"OxlenEngine.CanvasRenderer::SetMaterial(OxlenEngine.Material,System.Int32)", {}},
    {"OxlenEngine.CanvasRenderer::set_popMaterialCount(System.Int32)", {}},
    {"OxlenEngine.CanvasRenderer::SetPopMaterial(OxlenEngine.Material,System.Int32)", {}},
    {"OxlenEngine.CanvasRenderer::SetTexture(OxlenEngine.Texture)", {}},
    {"OxlenEngine.CanvasRenderer::SetMesh(OxlenEngine.Mesh)", {}},
    {"OxlenEngine.CanvasRenderer::Clear()", {}},
    {"OxlenEngine.CanvasRenderer::SplitUIVertexStreamsInternal(System.Object,System.Object,System.Object,"
     "System.Object,System.Object,System.Object,System.Object)",
     {}},
    {"OxlenEngine.CanvasRenderer::SplitIndiciesStreamsInternal(System.Object,System.Object)", {}},
    {"OxlenEngine.CanvasRenderer::CreateUIVertexStreamInternal(System.Object,System.Object,System.Object,"
     "System.Object,System.Object,System.Object,System.Object,System.Object)",
     {}},
    {"OxlenEngine.CanvasRenderer::get_cull()", {}},
    {"OxlenEngine.CanvasRenderer::set_cull(System.Boolean)", {}},
    {"OxlenEngine.CanvasRenderer::get_absoluteDepth()", {}},
    {"OxlenEngine.CanvasRenderer::get_hasMoved()", {}},
};

// Serves functions that take the renderer alone and return something; the rest go through Call.
template <typename Value> Value Get(CanvasRendererBinding binding, ScriptingObject* self)
{
    return g_CanvasRendererBindings[binding].Get<Value (*)(ScriptingObject*)>()(self);
}

// Values is both the argument list and the signature of the function pointer, so callers spell it
// out. Left to deduction, Call(kClear, this) would form a function taking CanvasRenderer* instead
// of the ScriptingObject* the other slots are called with.
template <typename... Values> void Call(CanvasRendererBinding binding, Values... values)
{
    g_CanvasRendererBindings[binding].Get<void (*)(Values...)>()(values...);
}

// Color and Rect are copied to and from these engine types, so a field added to one side only must
// stop the build. The checks cover size alone; the order of the fields has to be kept equal by
// hand.
static_assert(sizeof(Color) == sizeof(ColorRGBA));
static_assert(sizeof(Rect) == sizeof(Rectf));
} // namespace

std::span<NamedBindingSlot> CanvasRendererBindingSlots()
{
    return g_CanvasRendererBindings;
}

// The parameter is this method's own copy, so it can be handed on by reference and lives until the
// engine call has returned.
void CanvasRenderer::SetColor(Color color)
{
    INTERNAL_CALL_SetColor(this, color);
}

// Here the engine returns its color by value, so no pointer is involved, unlike in SetColor; the
// copy only changes the type.
Color CanvasRenderer::GetColor()
{
    return CopyAs<Color>(Get<ColorRGBA>(kGetColor, this));
}

void CanvasRenderer::EnableRectClipping(Rect rect)
{
    INTERNAL_CALL_EnableRectClipping(this, rect);
}

void CanvasRenderer::DisableRectClipping()
{
    Call<ScriptingObject*>(kDisableRectClipping, this);
}

void CanvasRenderer::set_hasPopInstruction(bool value)
{
    Call<ScriptingObject*, bool>(kSetHasPopInstruction, this, value);
}

int32_t CanvasRenderer::get_materialCount()
{
    return Get<int32_t>(kGetMaterialCount, this);
}

void CanvasRenderer::set_materialCount(int32_t value)
{
    Call<ScriptingObject*, int32_t>(kSetMaterialCount, this, value);
}

// The index goes on without being compared with materialCount, and the count isn't raised. Callers
// that use several materials set the count themselves.
void CanvasRenderer::SetMaterial(Material* material, int32_t index)
{
    Call<ScriptingObject*, ScriptingObject*, int32_t>(kSetMaterial, this, material, index);
}

// A shortcut for the common case of one material and one texture. The three steps build on each
// other: room first, then the material, then the texture.
void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    // Raises a count of 0 to 1 so that index 0 exists for the next line, and never lowers it: a
    // count of 3 is written back as 3.
    set_materialCount(Mathf::MaxInt(1, get_materialCount()));
    // The literal 0 could also convert to a null Texture*, but the exact match with int32_t wins,
    // so this calls the overload with an index and not this method again.
    SetMaterial(material, 0);
    SetTexture(texture);
}

// Pop materials have a count and indices of their own, apart from those of SetMaterial. The class
// offers no getter for this count and no shortcut that raises it, so callers keep track of it.
void CanvasRenderer::set_popMaterialCount(int32_t value)
{
    Call<ScriptingObject*, int32_t>(kSetPopMaterialCount, this, value);
}

void CanvasRenderer::SetPopMaterial(Material* material, int32_t index)
{
    Call<ScriptingObject*, ScriptingObject*, int32_t>(kSetPopMaterial, this, material, index);
}

// There is no index: one texture is set for the renderer, whatever materialCount is. A null
// texture is passed on as null.
void CanvasRenderer::SetTexture(Texture* texture)
{
    Call<ScriptingObject*, ScriptingObject*>(kSetTexture, this, texture);
}

void CanvasRenderer::SetMesh(Mesh* mesh)
{
    Call<ScriptingObject*, ScriptingObject*>(kSetMesh, this, mesh);
}

void CanvasRenderer::Clear()
{
    Call<ScriptingObject*>(kClear, this);
}

bool CanvasRenderer::get_cull()
{
    return Get<bool>(kGetCull, this);
}

void CanvasRenderer::set_cull(bool value)
{
    Call<ScriptingObject*, bool>(kSetCull, this, value);
}

int32_t CanvasRenderer::get_absoluteDepth()
{
    return Get<int32_t>(kGetAbsoluteDepth, this);
}

bool CanvasRenderer::get_hasMoved()
{
    return Get<bool>(kGetHasMoved, this);
}

// Takes two engine calls, one for the vertex attributes and one for the indices. Both get the same
// verts list, so it must not change between them. No list is created or cleared on this side; the
// caller supplies all eight.
void CanvasRenderer::SplitUIVertexStreams(ScriptingList<UIVertex>* verts, ScriptingList<Vector3>* positions,
                                          ScriptingList<Color32>* colors, ScriptingList<Vector2>* uv0S,
                                          ScriptingList<Vector2>* uv1S, ScriptingList<Vector3>* normals,
                                          ScriptingList<Vector4>* tangents, ScriptingList<int32_t>* indicies)
{
    SplitUIVertexStreamsInternal(verts, positions, colors, uv0S, uv1S, normals, tangents);
    SplitIndiciesStreamsInternal(verts, indicies);
}

// The counterpart of SplitUIVertexStreams needs a single call, since the indices go along as the
// eighth argument.
void CanvasRenderer::CreateUIVertexStream(ScriptingList<UIVertex>* verts, ScriptingList<Vector3>* positions,
                                          ScriptingList<Color32>* colors, ScriptingList<Vector2>* uv0S,
                                          ScriptingList<Vector2>* uv1S, ScriptingList<Vector3>* normals,
                                          ScriptingList<Vector4>* tangents, ScriptingList<int32_t>* indicies)
{
    CreateUIVertexStreamInternal(verts, positions, colors, uv0S, uv1S, normals, tangents, indicies);
}

// The engine function wants a pointer to its own color type, so the value is copied into a local
// of that type instead of having the script's struct read as another one. The pointer is good only
// until this call returns, and nothing is copied back into color, although the reference isn't
// const.
void CanvasRenderer::INTERNAL_CALL_SetColor(CanvasRenderer* self, Color& color)
{
    const ColorRGBA colorCopy = CopyAs<ColorRGBA>(color);
    Call<ScriptingObject*, const ColorRGBA*>(kSetColor, self, &colorCopy);
}

// Works like INTERNAL_CALL_SetColor: a local copy in the engine's type, passed by a pointer that
// ends with the call.
void CanvasRenderer::INTERNAL_CALL_EnableRectClipping(CanvasRenderer* self, Rect& rect)
{
    const Rectf rectCopy = CopyAs<Rectf>(rect);
    Call<ScriptingObject*, const Rectf*>(kEnableRectClipping, self, &rectCopy);
}

// The lists lose their element types here, so order alone tells the engine which is which.
// Swapping two of them compiles without complaint; even in the typed public method, uv0S and uv1S,
// or positions and normals, can be swapped unnoticed.
void CanvasRenderer::SplitUIVertexStreamsInternal(ScriptingObject* verts, ScriptingObject* positions,
                                                  ScriptingObject* colors, ScriptingObject* uv0S,
                                                  ScriptingObject* uv1S, ScriptingObject* normals,
                                                  ScriptingObject* tangents)
{
    Call<ScriptingObject*, ScriptingObject*, ScriptingObject*, ScriptingObject*, ScriptingObject*,
         ScriptingObject*, ScriptingObject*>(kSplitUIVertexStreams, verts, positions, colors, uv0S, uv1S,
                                             normals, tangents);
}

// The spelling "Indicies" has to stay as it is in the method name and in the table's text, which
// belong together; the enum name is spelled differently and is tied to them by position only.
void CanvasRenderer::SplitIndiciesStreamsInternal(ScriptingObject* verts, ScriptingObject* indicies)
{
    Call<ScriptingObject*, ScriptingObject*>(kSplitIndicesStreams, verts, indicies);
}

// The argument order is that of SplitUIVertexStreamsInternal with indicies added at the end; the
// table's text counts eight objects to match.
void CanvasRenderer::CreateUIVertexStreamInternal(ScriptingObject* verts, ScriptingObject* positions,
                                                  ScriptingObject* colors, ScriptingObject* uv0S,
                                                  ScriptingObject* uv1S, ScriptingObject* normals,
                                                  ScriptingObject* tangents, ScriptingObject* indicies)
{
    Call<ScriptingObject*, ScriptingObject*, ScriptingObject*, ScriptingObject*, ScriptingObject*,
         ScriptingObject*, ScriptingObject*, ScriptingObject*>(
        kCreateUIVertexStream, verts, positions, colors, uv0S, uv1S, normals, tangents, indicies);
}

// The methods with INTERNAL_CALL or Internal in their names are registered as private, so scripts
// outside the class go through the typed public ones.
void RegisterCanvasRenderer(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Both SetMaterial overloads are registered under one name and differ by parameter types. The
    // casts are needed because the bare address of an overloaded method is ambiguous; a further
    // overload needs a cast of its own.
    image
        .Class<CanvasRenderer, Component>("OxlenEngine", "CanvasRenderer",
                                          kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&CanvasRenderer::SetColor>("SetColor")
        .Method<&CanvasRenderer::INTERNAL_CALL_SetColor>("INTERNAL_CALL_SetColor", kPrivate)
        .Method<&CanvasRenderer::GetColor>("GetColor")
        .Method<&CanvasRenderer::EnableRectClipping>("EnableRectClipping")
        .Method<&CanvasRenderer::INTERNAL_CALL_EnableRectClipping>("INTERNAL_CALL_EnableRectClipping",
                                                                   kPrivate)
        .Method<&CanvasRenderer::DisableRectClipping>("DisableRectClipping")
        .Method<&CanvasRenderer::set_hasPopInstruction>("set_hasPopInstruction")
        .Method<&CanvasRenderer::get_materialCount>("get_materialCount")
        .Method<&CanvasRenderer::set_materialCount>("set_materialCount")
        .Method<static_cast<void (CanvasRenderer::*)(Material*, int32_t)>(&CanvasRenderer::SetMaterial)>(
            "SetMaterial")
        .Method<static_cast<void (CanvasRenderer::*)(Material*, Texture*)>(&CanvasRenderer::SetMaterial)>(
            "SetMaterial")
        .Method<&CanvasRenderer::set_popMaterialCount>("set_popMaterialCount")
        .Method<&CanvasRenderer::SetPopMaterial>("SetPopMaterial")
        .Method<&CanvasRenderer::SetTexture>("SetTexture")
        .Method<&CanvasRenderer::SetMesh>("SetMesh")
        .Method<&CanvasRenderer::Clear>("Clear")
        .Method<&CanvasRenderer::SplitUIVertexStreams>("SplitUIVertexStreams")
        .Method<&CanvasRenderer::SplitUIVertexStreamsInternal>("SplitUIVertexStreamsInternal", kPrivate)
        .Method<&CanvasRenderer::SplitIndiciesStreamsInternal>("SplitIndiciesStreamsInternal", kPrivate)
        .Method<&CanvasRenderer::CreateUIVertexStream>("CreateUIVertexStream")
        .Method<&CanvasRenderer::CreateUIVertexStreamInternal>("CreateUIVertexStreamInternal", kPrivate)
        .Method<&CanvasRenderer::get_cull>("get_cull")
        .Method<&CanvasRenderer::set_cull>("set_cull")
        .Method<&CanvasRenderer::get_absoluteDepth>("get_absoluteDepth")
        .Method<&CanvasRenderer::get_hasMoved>("get_hasMoved");
}
} // namespace OxlenEngine
