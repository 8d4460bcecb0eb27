/*
 * Finds the skin's largest bone index and builds a box per bind pose, in that bone's space, around
 * the vertices it influences. GetCachedBonesAABB relies on CalculateMaxBoneIndex to reject bad
 * indices before it uses them unchecked. It first gathers a lowest and highest corner per vertex,
 * then transforms these into the boxes. Both results are cached and not compared with the weights
 * again, so a skin edit has to reset them.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/skinning/StackOrTempArray.h"

#include <algorithm>
#include <cstring>

namespace
{
// Each temporary corner array stays on the stack while it needs at most this many bytes.
constexpr size_t kStackCornerBytes = 1999;

// The stride is in bytes and may exceed the size of a position, so plain indexing would miss: with
// stride 24, vertex 2 starts at byte 48. Without a matching channel each position is the origin.
Vector3f PositionOf(const MeshChannelView<Vector3f>& positions, size_t vertex)
{
    Vector3f position(0.0f, 0.0f, 0.0f);
    if (positions.pointer != nullptr)
        std::memcpy(&position,
                    reinterpret_cast<const uint8_t*>(positions.pointer) + vertex * positions.stride,
                    sizeof(position));
    return position;
}
} // namespace

int32_t Mesh::CalculateMaxBoneIndex()
{
    // The -2 of a negative index is cached as well, so a bad skin is scanned only once.
    if (m_MaxBoneIndex != -1)
        return m_MaxBoneIndex;
    int32_t largest = 0;
    // Slots of weight 0 count too, so a bad index in an unused slot is also found.
    for (const BoneInfluence& influence : m_SharedData->m_Skin)
        for (int32_t bone : influence.boneIndex)
        {
            if (bone < 0)
            {
                m_MaxBoneIndex = -2;
                return m_MaxBoneIndex;
            }
            largest = std::max(largest, bone);
        }
    m_MaxBoneIndex = largest;
    return m_MaxBoneIndex;
}

const dynamic_array<MinMaxAABB>& Mesh::GetCachedBonesAABB()
{
    const dynamic_array<Matrix4x4f>& bindPoses = m_SharedData->m_BindPose;
    // Equal counts mean the cache is current. With no bind poses an empty cache matches at once
    // and nothing is reported.
    if (m_CachedBonesAABB.size() == bindPoses.size())
        return m_CachedBonesAABB;
    const int32_t maxBone = CalculateMaxBoneIndex();
    // With 4 bind poses a largest index of 3 passes and 4 fails; -2 fails as well.
    if (maxBone < 0 ? !m_SharedData->m_Skin.empty() : static_cast<size_t>(maxBone) >= bindPoses.size())
    {
        ErrorStringObject("Bone influences index is not within the number of bones.", GetInstanceID());
        m_CachedBonesAABB.clear();
        return m_CachedBonesAABB;
    }

    const dynamic_array<BoneInfluence>& skin = m_SharedData->m_Skin;
    // The smaller count keeps the loops inside both the skin and the vertex data.
    const size_t vertexCount = std::min<size_t>(skin.size(), GetVertexCount());
    StackOrTempArray<Vector3f, kStackCornerBytes> minimum(vertexCount);
    StackOrTempArray<Vector3f, kStackCornerBytes> maximum(vertexCount);
    const MeshChannelView<Vector3f> positions =
        GetChannelBegin<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    for (size_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        const Vector3f position = PositionOf(positions, vertex);
        minimum[vertex] = position;
        maximum[vertex] = position;
    }
    for (const BlendShapeVertex& shapeVertex : m_Shapes.vertices)
    {
        if (shapeVertex.index >= vertexCount)
            continue;
        // Shape vertices hold offsets from the base position. A base x of 1 with offsets -0.5 and
        // 2 gives corners at 0.5 and 3.
        const Vector3f position = PositionOf(positions, shapeVertex.index) + shapeVertex.vertex;
        minimum[shapeVertex.index] = Min(minimum[shapeVertex.index], position);
        maximum[shapeVertex.index] = Max(maximum[shapeVertex.index], position);
    }

    m_CachedBonesAABB.clear();
    m_CachedBonesAABB.resize(bindPoses.size(), MinMaxAABB());
    const bool twoCorners = !m_Shapes.vertices.empty();
    for (size_t vertex = 0; vertex < vertexCount; ++vertex)
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            // Written as a negated test so that a NaN weight is skipped too.
            if (!(skin[vertex].weight[slot] > 0.0f))
                continue;
            const size_t bone = static_cast<size_t>(skin[vertex].boneIndex[slot]);
            MinMaxAABB& box = m_CachedBonesAABB[bone];
            box.Encapsulate(bindPoses[bone].MultiplyPoint3(minimum[vertex]));
            // Without blend shapes both corners are equal, so the second transform would add
            // nothing.
            if (twoCorners)
                box.Encapsulate(bindPoses[bone].MultiplyPoint3(maximum[vertex]));
        }
    return m_CachedBonesAABB;
}
