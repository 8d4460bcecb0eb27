/*
 * Carries animation curves onto renderers: object curves swap the material of a slot, and float
 * curves drive one component of a shader property. Control passes through three stages.
 * GenerateBinding packs an attribute path into 32 bits, BindTarget turns that attribute into the
 * target's handlerData, and the get and set calls decode handlerData on each use. The packing in
 * GenerateBinding and the decoding in PropertyOf describe the same bits, so they have to change
 * together. Float writes go to the renderer's property block, and float reads look there before
 * they try the materials.
 */
#include "Runtime/rendering/renderer/RendererAnimationBinding.h"

#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/modules/RegisteredAnimationBinding.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
constexpr char kMaterialPropertyPrefix[] = "material.";
// The class ID of materials, the objects a slot's curve holds.
constexpr int32_t kMaterialClassID = 21;
// The highest dynamic lightmap index of a renderer with a realtime lightmap.
constexpr uint16_t kLastRealtimeLightmap = 65533;
// The component whose write hands "_EmissionColor" to the realtime GI (b, or z).
constexpr uint32_t kEmissionHandOffComponent = 2;

RegisteredAnimationBinding<RendererAnimationBinding> s_SlotBinding(kMemRenderer);
RegisteredAnimationBinding<RendererMaterialAnimationBinding> s_PropertyBinding(kMemRenderer);
// SetFloatValue tests this against kNoPropertyNameId before comparing ids, because a missing id,
// once masked, would equal the value BindTarget stores for a name it could not find.
int32_t s_EmissionColorID = kNoPropertyNameId;

using Binding = RendererMaterialAnimationBinding;

// The bound attribute's parts.
struct MaterialProperty
{
    int32_t nameID;
    uint32_t component;
    uint32_t kind;
};

// Undoes the packing of GenerateBinding and BindTarget. For handlerData 0x60000005 the name id is
// 5, the component is 2 (b or z) and the kind is 1 (a colour). The kind needs no mask, since the
// shift leaves only the top two bits of the 32-bit value.
MaterialProperty PropertyOf(const CurveTarget& target)
{
    const auto attribute = static_cast<uint32_t>(target.handlerData);
    return {static_cast<int32_t>(attribute & Binding::kPropertyMask),
            (attribute >> Binding::kComponentShift) & 3u, attribute >> Binding::kKindShift};
}

float ComponentOf(const Vector4f& value, uint32_t component)
{
    const float components[] = {value.x, value.y, value.z, value.w};
    // The index stays within the four entries because PropertyOf masks the component with 3.
    return components[component];
}

float ComponentOf(const ColorRGBA& color, uint32_t component)
{
    return ComponentOf(Vector4f{color.r, color.g, color.b, color.a}, component);
}

// The component and kind a property path's letter selects; false for any other letter.
bool ReadComponentLetter(char letter, uint32_t& component, uint32_t& kind)
{
    // The two alphabets share no letter, so one letter settles both results: 'b' gives component 2
    // of a colour, 'z' component 2 of a vector. On false the outputs keep the caller's values.
    constexpr char kColorLetters[] = "rgba";
    constexpr char kVectorLetters[] = "xyzw";
    for (uint32_t index = 0; index < 4; ++index)
    {
        if (letter == kColorLetters[index] || letter == kVectorLetters[index])
        {
            component = index;
            kind = letter == kColorLetters[index] ? Binding::kColorProperty : Binding::kVectorProperty;
            return true;
        }
    }
    return false;
}

// The emission colour, back in gamma space, to the realtime GI manager.
void HandEmissionToRealtimeGI(Renderer& renderer, PropertyBlockServices& blocks,
                              const MaterialPropertyBlock& block, int32_t nameID)
{
    IEnlighten* manager = GetEnlightenRuntimeManager();
    ColorRGBA color;
    if (manager != nullptr && blocks.FindPropertyBlockColor(block, nameID, color))
        manager->SetEmissionColor(renderer, color);
}
} // namespace

void RendererAnimationBinding::SetPPtrValue(const CurveTarget& target, int32_t instanceID) const
{
    auto& renderer = *static_cast<Renderer*>(target.target);
    // The material count is read at each write, as it can change after binding, and SetMaterial
    // indexes the slot array without a check of its own.
    if (target.handlerData < static_cast<uint64_t>(renderer.GetMaterialCount()))
        renderer.SetMaterial(instanceID, static_cast<int32_t>(target.handlerData));
}

int32_t RendererAnimationBinding::GetPPtrValue(const CurveTarget& target) const
{
    const auto& renderer = *static_cast<const Renderer*>(target.target);
    if (target.handlerData < static_cast<uint64_t>(renderer.GetMaterialCount()))
        return renderer.GetMaterialID(static_cast<int32_t>(target.handlerData));
    return 0;
}

bool RendererAnimationBinding::GenerateBinding(const char* attributePath, bool isObjectCurve,
                                               CurveBinding& binding) const
{
    if (attributePath == nullptr || std::strchr(attributePath, ']') == nullptr ||
        std::strncmp(attributePath, kMaterialSlotPrefix, sizeof(kMaterialSlotPrefix) - 1) != 0)
        return false;
    // The matched prefix ends in '[', so this search cannot return null. The number ends at the
    // closing bracket: "m_Materials.Array.data[2]" gives slot 2.
    const long slot = std::strtol(std::strchr(attributePath, '[') + 1, nullptr, 10);
    if (slot == -1 || !isObjectCurve)
        return false;
    // A negative slot other than -1 becomes one far beyond any material count.
    binding.attribute = static_cast<uint32_t>(slot);
    return true;
}

int32_t RendererAnimationBinding::BindTarget(Object& component, const CurveBinding& binding,
                                             CurveTarget& target) const
{
    // A clip may name another class for the binding type: only renderers have material slots.
    if (DynamicCast<Renderer>(&component) == nullptr)
        return kCurveNotBound;
    // The slot is not compared with the material count here. The get and set calls do that each
    // time, so the binding keeps working when materials are added or removed later.
    target.handlerData = binding.attribute;
    return kMaterialClassID;
}

float RendererMaterialAnimationBinding::GetFloatValue(const CurveTarget& target) const
{
    // All three services are needed up front, so without the materials side the curve reads 0 even
    // if the renderer has a property block.
    PropertyBlockServices* blocks = ServiceSlot<PropertyBlockServices>::Get();
    RenderQueueMaterialServices* placed = ServiceSlot<RenderQueueMaterialServices>::Get();
    MaterialValueServices* materials = ServiceSlot<MaterialValueServices>::Get();
    if (blocks == nullptr || placed == nullptr || materials == nullptr)
        return 0.0f;
    const auto& renderer = *static_cast<const Renderer*>(target.target);
    const MaterialProperty property = PropertyOf(target);
    if (const MaterialPropertyBlock* block = renderer.GetCustomProperties())
    {
        Vector4f vector;
        ColorRGBA color;
        float value = 0.0f;
        // The lookup goes by kind as well as by name, and one that finds nothing falls through to
        // the materials below.
        if (property.kind == kVectorProperty &&
            blocks->FindPropertyBlockVector(*block, property.nameID, vector))
            return ComponentOf(vector, property.component);
        if (property.kind == kColorProperty && blocks->FindPropertyBlockColor(*block, property.nameID, color))
            return ComponentOf(color, property.component);
        if (property.kind == kFloatProperty && blocks->FindPropertyBlockFloat(*block, property.nameID, value))
            return value;
    }
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        Material* material = placed->FindMaterial(renderer.GetMaterialID(slot));
        // An empty slot or a material without the property is passed over, so a later slot can
        // still supply the value.
        if (material == nullptr || !materials->MaterialHasProperty(*material, property.nameID))
            continue;
        if (property.kind == kFloatProperty)
            return materials->GetMaterialFloat(*material, property.nameID);
        // Colours are read as vectors here too, which works because r, g, b and a use the same
        // component numbers as x, y, z and w.
        return ComponentOf(materials->GetMaterialVector(*material, property.nameID), property.component);
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::SetFloatValue(const CurveTarget& target, float value) const
{
    PropertyBlockServices* blocks = ServiceSlot<PropertyBlockServices>::Get();
    auto& renderer = *static_cast<Renderer*>(target.target);
    // The first animated write is what gives a renderer its block, if it had none.
    MaterialPropertyBlock* block = renderer.GetOrCreatePropertyBlock();
    if (blocks == nullptr || block == nullptr)
        return;
    const MaterialProperty property = PropertyOf(target);
    const auto component = static_cast<int32_t>(property.component);
    if (property.kind == kVectorProperty)
        blocks->SetPropertyBlockVectorComponent(*block, property.nameID, component, value);
    else if (property.kind == kColorProperty)
        blocks->SetPropertyBlockColorComponent(*block, property.nameID, component, value);
    else
        blocks->SetPropertyBlockFloat(*block, property.nameID, value);
    // Has to follow the write, so that the hash describes the value just stored.
    blocks->ComputePropertyBlockHash(*block);

    // Only component 2 triggers the hand-off, so curves on r, g and b send the colour once rather
    // than three times. A plain float property has component 0 and never gets here. The bound id
    // has lost its top four bits, so the interned id is masked in the same way before the two are
    // compared.
    if (property.component == kEmissionHandOffComponent && s_EmissionColorID != kNoPropertyNameId &&
        property.nameID == static_cast<int32_t>(static_cast<uint32_t>(s_EmissionColorID) & kPropertyMask) &&
        renderer.GetLightmapIndexDynamic() <= kLastRealtimeLightmap)
        HandEmissionToRealtimeGI(renderer, *blocks, *block, property.nameID);
}

bool RendererMaterialAnimationBinding::GenerateBinding(const char* attributePath, bool isObjectCurve,
                                                       CurveBinding& binding) const
{
    if (isObjectCurve || attributePath == nullptr ||
        std::strncmp(attributePath, kMaterialPropertyPrefix, sizeof(kMaterialPropertyPrefix) - 1) != 0)
        return false;
    const char* rest = attributePath + sizeof(kMaterialPropertyPrefix) - 1;
    const char* dot = std::strchr(rest, '.');
    uint32_t component = 0;
    uint32_t kind = kFloatProperty;
    // Exactly one known letter may follow the first dot: "_Color.g" passes, while "_Color.",
    // "_Color.rg" and "_Color.q" are refused. The tests run from left to right, so dot[2] is read
    // only when dot[1] is not the terminator.
    if (dot != nullptr && (dot[1] == '\0' || dot[2] != '\0' || !ReadComponentLetter(dot[1], component, kind)))
        return false;
    const std::string name = dot != nullptr ? std::string(rest, dot) : std::string(rest);
    // The returned id is not used. The call puts the name in the table, where BindTarget later
    // looks it up by its hash.
    PropertyNameIdOf(name.c_str());
    const uint32_t key = CRC32Done(CRC32Update(CRC32Begin(), name.data(), name.size())) & kPropertyMask;
    // The top four bits hold kind and component: a plain float gives 0x8, a vector's y gives 0x1
    // and a colour's a gives 0x7.
    binding.attribute = key | (component << kComponentShift) | (kind << kKindShift);
    return true;
}

int32_t RendererMaterialAnimationBinding::BindTarget(Object& component, const CurveBinding& binding,
                                                     CurveTarget& target) const
{
    if (DynamicCast<Renderer>(&component) == nullptr)
        return kCurveNotBound;
    MaterialValueServices* materials = ServiceSlot<MaterialValueServices>::Get();
    const int32_t nameID = materials != nullptr
                               ? materials->FindPropertyNameByHash(binding.attribute & kPropertyMask)
                               : kNoPropertyNameId;
    // Only the low 28 bits change; component and kind are carried over from the attribute as they
    // are.
    target.handlerData =
        (static_cast<uint32_t>(nameID) & kPropertyMask) | (binding.attribute & ~kPropertyMask);
    return kCurveBoundToFloat;
}

void RegisterRendererAnimationBindings()
{
    // Interned before the bindings are registered, so the id is in place before a curve can write
    // through them.
    s_EmissionColorID = PropertyNameIdOf("_EmissionColor");
    s_SlotBinding.Register(Renderer::kClassID);
    s_PropertyBinding.Register(Renderer::kClassID);
}

void FreeRendererAnimationBindings()
{
    s_PropertyBinding.Free(Renderer::kClassID);
    s_SlotBinding.Free(Renderer::kClassID);
}
