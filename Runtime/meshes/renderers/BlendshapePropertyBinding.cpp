/*
 * Connects float animation curves to the blend-shape weights of a skinned mesh renderer.
 * GenerateBinding turns a curve's attribute text into a hash of the channel name, BindTarget
 * resolves that hash to a channel index on the actual mesh and keeps it in the target, and the get
 * and set calls then use the index without any further search. Two more methods translate between
 * the attribute text and the serialized property path of a weight.
 */
#include "Runtime/meshes/renderers/BlendshapePropertyBinding.h"

#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/modules/RegisteredAnimationBinding.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Both prefixes are arrays, so sizeof counts the terminating zero; the uses below subtract 1 to
// get the text length.
constexpr char kBlendShapePrefix[] = "blendShape.";
constexpr char kWeightPathPrefix[] = "m_BlendShapeWeights.Array.data[";
// What BindTarget answers for a name no channel of the mesh has.
constexpr uint32_t kNoChannel = 0xFFFFFFFFu;

RegisteredAnimationBinding<BlendshapePropertyBinding> s_BlendShapeBinding(kMemRenderer);

// The cast is unchecked: it relies on BindTarget, which accepts a component only if it is a
// skinned mesh renderer.
SkinnedMeshRenderer& SkinnedRendererOf(const CurveTarget& target)
{
    return *static_cast<SkinnedMeshRenderer*>(target.target);
}
} // namespace

float BlendshapePropertyBinding::GetFloatValue(const CurveTarget& target) const
{
    return SkinnedRendererOf(target).GetBlendShapeWeight(static_cast<uint32_t>(target.handlerData));
}

void BlendshapePropertyBinding::SetFloatValue(const CurveTarget& target, float value) const
{
    SkinnedRendererOf(target).SetBlendShapeWeight(static_cast<uint32_t>(target.handlerData), value);
}

// Works on the text alone and does not look at a mesh, so a name that no channel has still gives a
// binding; BindTarget is where it fails.
bool BlendshapePropertyBinding::GenerateBinding(const char* attributePath, bool isObjectCurve,
                                                CurveBinding& binding) const
{
    if (isObjectCurve || attributePath == nullptr ||
        std::strncmp(attributePath, kBlendShapePrefix, sizeof(kBlendShapePrefix) - 1) != 0)
        return false;
    const char* channelName = attributePath + sizeof(kBlendShapePrefix) - 1;
    // Only the part after the prefix is hashed: for "blendShape.Smile" the attribute is the CRC-32
    // of "Smile". It has to match the name hash that BindTarget searches for in the mesh.
    binding.attribute = CRC32Done(CRC32Update(CRC32Begin(), channelName, std::strlen(channelName)));
    return true;
}

int32_t BlendshapePropertyBinding::BindTarget(Object& component, const CurveBinding& binding,
                                              CurveTarget& target) const
{
    // A clip may name another class for the binding type: only skinned mesh renderers have weights.
    const auto* renderer = DynamicCast<SkinnedMeshRenderer>(&component);
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    const int32_t channel =
        mesh != nullptr ? mesh->GetBlendShapeData().GetChannelIndexFromHash(binding.attribute) : -1;
    // A missing renderer, mesh or channel ends up here as -1, and the target's handler data is
    // left untouched.
    if (channel < 0)
        return static_cast<int32_t>(kNoChannel);
    // The index belongs to the mesh the renderer has now; a mesh with its channels in another
    // order needs a new bind.
    target.handlerData = static_cast<uint32_t>(channel);
    return kCurveBoundToFloat;
}

std::string BlendshapePropertyBinding::AttributeFromPropertyPath(Object& target,
                                                                 const std::string& propertyPath) const
{
    if (propertyPath.compare(0, sizeof(kWeightPathPrefix) - 1, kWeightPathPrefix) != 0)
        return {};
    // Parsing starts right after the opening bracket and stops at the first non-digit, so
    // "data[12]" gives 12.
    const long index = std::strtol(propertyPath.c_str() + sizeof(kWeightPathPrefix) - 1, nullptr, 10);
    const auto* renderer = DynamicCast<SkinnedMeshRenderer>(&target);
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // A negative index names no channel either.
    if (mesh == nullptr || index < 0 ||
        static_cast<size_t>(index) >= mesh->GetBlendShapeData().channels.size())
        return {};
    return kBlendShapePrefix +
           std::string(mesh->GetBlendShapeData().GetChannelName(static_cast<int32_t>(index)));
}

std::string BlendshapePropertyBinding::PropertyPathFromAttribute(const CurveTarget& target) const
{
    // Needs no mesh, since the bound index is all the path contains: channel 3 gives
    // "m_BlendShapeWeights.Array.data[3]".
    return kWeightPathPrefix + std::to_string(static_cast<uint32_t>(target.handlerData)) + "]";
}

void RegisterBlendShapeAnimationBinding()
{
    s_BlendShapeBinding.Register(SkinnedMeshRenderer::kClassID);
}

// Must name the same class ID as the registration above.
void FreeBlendShapeAnimationBinding()
{
    s_BlendShapeBinding.Free(SkinnedMeshRenderer::kClassID);
}
