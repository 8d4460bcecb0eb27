/*
 * Packs a mesh's vertex channels, 16-bit indices and skin into bit vectors and rebuilds a mesh
 * from them. Compress fills the record. Decompress runs IsValid and CanDecode before it touches
 * the mesh, so a record that fails leaves the mesh as it was. Normals and tangents keep x, y and
 * sign flags, and skin weights are runs of steps without a stored length. Compress, CanDecode and
 * Decompress therefore have to follow the same layout and the same rule for where a run ends.
 */
#include "Runtime/meshes/compression/CompressedMesh.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/MeshDataCheck.h"
#include "Runtime/meshes/vertex/CopyChannels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Indexed by level - 1; no number grows from one level to the next, so a higher level never keeps
// more bits.
constexpr MeshCompressionSettings kSettings[3] = {{20, 8, 16, 8}, {16, 8, 10, 6}, {10, 6, 8, 4}};
// A whole weight is 31 steps, which fits 5 bits.
constexpr uint32_t kWeightSteps = 31;
// 32 MB of indices: far beyond what meshes of kMaxStoredVertexCount vertices draw.
constexpr uint32_t kMaxStoredIndexCount = 1u << 24;

// The x and y of each vector of the array (of the stride in floats) as pairs, and the sign flags of the
// components listed.
struct PlanarForm
{
    std::vector<float> pairs;
    std::vector<uint32_t> signs;
};

// With withW the flags alternate, z then w for each vertex, and Decompress reads them back as 2 *
// vertex and 2 * vertex + 1. A component of exactly 0 counts as not positive.
PlanarForm Split(const float* vectors, uint32_t count, uint32_t floatsEach, bool withW)
{
    PlanarForm form;
    for (uint32_t vertex = 0; vertex < count; ++vertex)
    {
        const float* v = vectors + static_cast<size_t>(vertex) * floatsEach;
        form.pairs.push_back(v[0]);
        form.pairs.push_back(v[1]);
        form.signs.push_back(v[2] > 0.0f ? 1 : 0);
        if (withW)
            form.signs.push_back(v[3] > 0.0f ? 1 : 0);
    }
    return form;
}

// x, y and the sign of z back into a unit vector: z from 1 - x^2 - y^2, or (x, y) normalised with z 0 when
// that is negative.
void Rebuild(float& x, float& y, float& z, bool positive)
{
    // x 0.6 and y 0 give z 0.8. Rounding in the packed pair can push it past the unit circle: 0.8
    // and 0.61 give t = -0.0121, and the pair is scaled to about 0.795 and 0.606. The length is
    // above 1 in that case, so the division is never by 0.
    const float t = 1.0f - x * x - y * y;
    if (t >= 0.0f)
        z = std::sqrt(t);
    else
    {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
        z = 0.0f;
    }
    if (!positive)
        z = -z;
}

bool Holds(const PackedBitVectorFloat& vector)
{
    return HoldsItems(vector.numItems, vector.bitSize, vector.data);
}

bool Holds(const PackedBitVectorInt& vector)
{
    return HoldsItems(vector.numItems, vector.bitSize, vector.data);
}

// The dimension of each texture-coordinate channel the record holds (0: absent), for n vertices.
void UVDimensions(uint32_t uvInfo, uint32_t uvItems, uint32_t n, uint32_t dimensions[4])
{
    for (uint32_t k = 0; k < 4; ++k)
    {
        // Each channel has four bits: 4 marks it present and the low two hold its dimension less
        // one. 0x65 means two floats in channel 0 and three in channel 1.
        const uint32_t field = (uvInfo >> (4 * k)) & 0xF;
        dimensions[k] = uvInfo != 0 && (field & 4) != 0 ? (field & 3) + 1 : 0;
    }
    // Without channel bits the layout follows from the item count, with two floats per channel:
    // for 100 vertices, 400 items mean two channels and 200 mean one.
    if (uvInfo == 0 && uvItems != 0)
    {
        dimensions[0] = 2;
        if (uvItems == 4 * n)
            dimensions[1] = 2;
    }
}
} // namespace

const MeshCompressionSettings* GetMeshCompressionSettings(int32_t level)
{
    return level >= 1 && level <= 3 ? &kSettings[level - 1] : nullptr;
}

// Expects a fresh record: uvInfo only gathers bits, and vectors of channels the mesh lacks are
// left as they are.
void CompressedMesh::Compress(const Mesh& mesh, const MeshCompressionSettings& settings)
{
    const SharedMeshData& data = mesh.GetSharedMeshData();
    const VertexData& vertexData = data.m_VertexData;
    const uint32_t n = mesh.GetVertexCount();

    std::vector<Vector3f> positions(n);
    mesh.ExtractVertexArray(positions.data());
    PackFloats(vertices, reinterpret_cast<const float*>(positions.data()), 3, sizeof(Vector3f), n,
               settings.vertexBits, false);

    // The index buffer is counted in bytes, two for each index.
    const uint32_t indexCount = static_cast<uint32_t>(data.m_IndexBuffer.size() / 2);
    std::vector<uint16_t> indices(indexCount);
    if (indexCount != 0)
        std::memcpy(indices.data(), data.m_IndexBuffer.data(), indexCount * sizeof(uint16_t));
    PackInts(triangles, indices.data(), indexCount);

    std::vector<float> uvs;
    for (int32_t k = 0; k < 4; ++k)
    {
        const uint8_t dimension = vertexData.GetChannel(kShaderChannelTexCoord0 + k).dimension;
        if (dimension == 0)
            continue;
        uvInfo |= ((dimension - 1u) | 4u) << (4 * k);
        // The channels are laid end to end, not interleaved: all of channel 0, then all of the
        // next one present. Decompress finds them by the same order.
        const size_t first = uvs.size();
        uvs.resize(first + static_cast<size_t>(n) * dimension);
        mesh.ExtractUvArray(k, dimension, uvs.data() + first);
    }
    if (!uvs.empty())
        PackFloats(uv, uvs.data(), static_cast<uint32_t>(uvs.size()), 1, 1, settings.uvBits, true);

    if (vertexData.HasChannel(kShaderChannelNormal))
    {
        std::vector<Vector3f> read(n);
        // The channel is read as floats, because the split and the packing work on floats alone.
        CopyChannelToArray(vertexData, kShaderChannelNormal, kChannelFormatFloat, 3, read.data());
        const PlanarForm form = Split(reinterpret_cast<const float*>(read.data()), n, 3, false);
        PackFloats(normals, form.pairs.data(), 2, 8, n, settings.normalBits, false);
        PackInts(normalSigns, form.signs.data(), static_cast<uint32_t>(form.signs.size()));
    }
    if (vertexData.HasChannel(kShaderChannelTangent))
    {
        std::vector<Vector4f> read(n);
        CopyChannelToArray(vertexData, kShaderChannelTangent, kChannelFormatFloat, 4, read.data());
        const PlanarForm form = Split(reinterpret_cast<const float*>(read.data()), n, 4, true);
        PackFloats(tangents, form.pairs.data(), 2, 8, n, settings.normalBits, false);
        PackInts(tangentSigns, form.signs.data(), static_cast<uint32_t>(form.signs.size()));
    }
    if (vertexData.HasChannel(kShaderChannelColor))
    {
        std::vector<ColorRGBA> colors(n);
        mesh.ExtractColorArrayConverting(colors.data());
        PackFloats(floatColors, reinterpret_cast<const float*>(colors.data()), 4, sizeof(ColorRGBA), n,
                   settings.colorBits, false);
    }

    if (!data.m_Skin.empty())
    {
        std::vector<uint32_t> weightList;
        std::vector<uint32_t> boneList;
        // Writes one run for each vertex: up to three weights with their bones, ending early once
        // they reach 31 steps. A fourth weight is never stored, since it is what the others leave
        // of 31.
        for (const BoneInfluence& influence : data.m_Skin)
        {
            // The highest slot with a weight; the slots after it need no storage.
            int32_t last = 0;
            for (int32_t slot = 1; slot < 4; ++slot)
                if (influence.weight[slot] != 0.0f)
                    last = slot;
            uint32_t total = 0;
            for (int32_t slot = 0; slot < 3 && slot <= last && total <= kWeightSteps - 1; ++slot)
            {
                const float scaled = influence.weight[slot] * static_cast<float>(kWeightSteps);
                // A weight above 1 counts as 1: its step would not fit the steps of a whole (nor, far above,
                // the integer).
                const uint32_t step =
                    scaled > 0.0f ? static_cast<uint32_t>(std::min(scaled, static_cast<float>(kWeightSteps)))
                                  : 0;
                weightList.push_back(step);
                boneList.push_back(influence.boneIndex[slot]);
                total += step;
            }
            // Truncation leaves a run short of 31. Weights 0.5, 0.3 and 0.2 become 15, 9 and 6,
            // and the last is raised to 7 so that the run closes. Weights 0.4, 0.3, 0.2 and 0.1
            // become 12, 9 and 6, and only the fourth bone is added, its 4 steps being implied.
            if (total <= kWeightSteps - 1)
            {
                if (last == 3)
                    boneList.push_back(influence.boneIndex[3]);
                else
                    weightList.back() += kWeightSteps - total;
            }
        }
        PackInts(weights, weightList.data(), static_cast<uint32_t>(weightList.size()));
        PackInts(boneIndices, boneList.data(), static_cast<uint32_t>(boneList.size()));
    }
}

// Compares only item counts. A vertex has two floats and one flag for a normal, two floats and two
// flags for a tangent, and four floats for a colour; a channel with no items is absent and passes.
bool CompressedMesh::IsValid() const
{
    if (vertices.numItems % 3 != 0)
        return false;
    const uint32_t n = vertices.numItems / 3;
    if (normals.numItems != 0 && (normals.numItems != 2 * n || normalSigns.numItems != n))
        return false;
    if (tangents.numItems != 0 && (tangents.numItems != 2 * n || tangentSigns.numItems != 2 * n))
        return false;
    return floatColors.numItems == 0 || floatColors.numItems == 4 * n;
}

// Checks what Decompress relies on when it indexes its arrays: the stored bytes, the counts, the
// indices and the weight runs. The vectors are checked first because the later steps unpack some
// of them.
bool CompressedMesh::CanDecode() const
{
    for (const PackedBitVectorFloat* vector : {&vertices, &uv, &normals, &tangents, &floatColors})
        if (!Holds(*vector))
            return false;
    for (const PackedBitVectorInt* vector : {&weights, &normalSigns, &tangentSigns, &boneIndices, &triangles})
        if (!Holds(*vector))
            return false;
    const uint32_t n = vertices.numItems / 3;
    // The vertex count is limited before the products below are formed from it.
    if (n > kMaxStoredVertexCount)
        return false;
    // Items of bit size 0 carry no bytes that would bound their count: no mesh of n vertices stores more than
    // three weights and four bones a vertex, nor more than kMaxStoredIndexCount indices.
    if (triangles.numItems > kMaxStoredIndexCount || weights.numItems > 3 * n || boneIndices.numItems > 4 * n)
        return false;

    uint32_t dimensions[4];
    UVDimensions(uvInfo, uv.numItems, n, dimensions);
    uint32_t uvItems = 0;
    for (uint32_t dimension : dimensions)
        uvItems += n * dimension;
    // With channel bits the counts must match exactly. Without them spare items are allowed: for
    // 100 vertices, 300 items decode as one channel of 200 and the rest stays unread, while 100
    // items are too few.
    if (uvInfo != 0 ? uvItems != uv.numItems : uvItems > uv.numItems)
        return false;

    std::vector<uint16_t> indices(triangles.numItems);
    UnpackInts(triangles, indices.data());
    // With no vertices, any index at all fails here.
    for (uint16_t index : indices)
        if (index >= n)
            return false;

    if (weights.numItems == 0)
        return true;
    // Every run closes within the vertices and the bone list, and the runs cover every vertex.
    std::vector<uint32_t> steps(weights.numItems);
    UnpackInts(weights, steps.data());
    uint32_t vertex = 0, slot = 0, bones = 0, total = 0;
    for (uint32_t step : steps)
    {
        if (vertex >= n)
            return false;
        ++bones;
        total += step;
        // A run goes on while it is below 31 steps and has fewer than three weights, the same test
        // as in Decompress.
        if (total < kWeightSteps && slot < 2)
        {
            ++slot;
            continue;
        }
        // Three weights that stay below 31 imply a fourth, which takes one more bone and no
        // weight: 12, 9, 6 uses four bones.
        if (total < kWeightSteps)
            ++bones;
        ++vertex;
        slot = 0;
        total = 0;
    }
    // A slot other than 0 means that the last run was cut off.
    return slot == 0 && vertex == n && bones <= boneIndices.numItems;
}

bool CompressedMesh::Decompress(Mesh& mesh) const
{
    // IsValid has to pass too, since CanDecode does not compare the normal, tangent and colour
    // counts with the vertex count.
    if (!IsValid() || !CanDecode())
    {
        ErrorString("Corrupt compressed mesh");
        return false;
    }
    mesh.UnshareMeshData();
    SharedMeshData& data = *mesh.m_SharedData;
    data.m_IndexBuffer.resize(2 * static_cast<size_t>(triangles.numItems));
    UnpackInts(triangles, reinterpret_cast<uint16_t*>(data.m_IndexBuffer.data()));

    const uint32_t n = vertices.numItems / 3;
    ChannelFormats formats = kDefaultChannelFormats;
    uint32_t mask = 0;
    if (n != 0)
        mask |= ChannelBit(kShaderChannelVertex);
    if (normals.numItems != 0)
        mask |= ChannelBit(kShaderChannelNormal);
    uint32_t dimensions[4];
    UVDimensions(uvInfo, uv.numItems, n, dimensions);
    for (int32_t k = 0; k < 4; ++k)
        if (dimensions[k] != 0)
        {
            mask |= ChannelBit(kShaderChannelTexCoord0 + k);
            formats[static_cast<size_t>(kShaderChannelTexCoord0 + k)].dimension =
                static_cast<uint8_t>(dimensions[k]);
        }
    if (tangents.numItems != 0)
        mask |= ChannelBit(kShaderChannelTangent);
    // Colours whose whole stored range lies in 0 to 1 become four bytes, others stay four floats:
    // start 0 with range 1 gives bytes, range 2.5 gives floats. The negated comparison also sends
    // a sum that is not a number to the floats.
    const bool byteColors = !(floatColors.start < 0.0f || !(floatColors.start + floatColors.range <= 1.0f));
    if (floatColors.numItems != 0)
    {
        mask |= ChannelBit(kShaderChannelColor);
        if (!byteColors)
            formats[kShaderChannelColor] = {kChannelFormatFloat, 4};
    }
    // Fixes the layout of the vertex data, so channel pointers and strides are taken only after
    // this.
    mesh.ResizeVertices(n, mask, mask, formats);
    mesh.m_VerticesDirty = true;
    mesh.m_IndicesDirty = true;
    VertexData& vertexData = data.m_VertexData;
    // A record without vertices still counts as decoded; there are no channels to fill.
    if (n == 0 || vertexData.GetData() == nullptr)
        return true;

    auto channelFloats = [&](int32_t channel)
    { return reinterpret_cast<float*>(vertexData.GetChannelData(channel)); };
    auto stride = [&](int32_t channel) { return vertexData.GetChannelStride(channel); };
    UnpackFloats(vertices, channelFloats(kShaderChannelVertex), 3, stride(kShaderChannelVertex), 0,
                 static_cast<int32_t>(n));

    // Start of the channel within the joined items. For 100 vertices with dimensions 2 and 3, the
    // second channel begins at item 200.
    uint32_t firstItem = 0;
    for (int32_t k = 0; k < 4; ++k)
    {
        if (dimensions[k] == 0)
            continue;
        const int32_t channel = kShaderChannelTexCoord0 + k;
        UnpackFloats(uv, channelFloats(channel), dimensions[k], stride(channel), firstItem,
                     static_cast<int32_t>(n));
        firstItem += n * dimensions[k];
    }

    auto rebuild =
        [&](const PackedBitVectorFloat& pairs, const PackedBitVectorInt& signs, int32_t channel, bool withW)
    {
        std::vector<float> xy(2 * static_cast<size_t>(n));
        UnpackFloats(pairs, xy.data(), 2, 8, 0, static_cast<int32_t>(n));
        std::vector<uint32_t> flags(signs.numItems);
        UnpackInts(signs, flags.data());
        auto* bytes = reinterpret_cast<uint8_t*>(channelFloats(channel));
        for (uint32_t vertex = 0; vertex < n; ++vertex)
        {
            auto* v = reinterpret_cast<float*>(bytes + static_cast<size_t>(vertex) * stride(channel));
            v[0] = xy[2 * vertex];
            v[1] = xy[2 * vertex + 1];
            // Works in place on the vertex, as x and y may be rescaled too.
            Rebuild(v[0], v[1], v[2], flags[withW ? 2 * vertex : vertex] != 0);
            // Only the sign of w was stored, so w comes back as 1 or -1 whatever its size was.
            if (withW)
                v[3] = flags[2 * vertex + 1] != 0 ? 1.0f : -1.0f;
        }
    };
    if (normals.numItems != 0)
        rebuild(normals, normalSigns, kShaderChannelNormal, false);
    if (tangents.numItems != 0)
        rebuild(tangents, tangentSigns, kShaderChannelTangent, true);

    if (floatColors.numItems != 0)
    {
        std::vector<float> colors(4 * static_cast<size_t>(n));
        UnpackFloats(floatColors, colors.data(), 4, 16, 0, static_cast<int32_t>(n));
        uint8_t* bytes = vertexData.GetChannelData(kShaderChannelColor);
        for (uint32_t vertex = 0; vertex < n; ++vertex)
        {
            uint8_t* color = bytes + static_cast<size_t>(vertex) * stride(kShaderChannelColor);
            if (!byteColors)
                std::memcpy(color, colors.data() + 4 * vertex, 16);
            else
                for (uint32_t component = 0; component < 4; ++component)
                {
                    // Not a number (a stored range of infinity) counts as 0.
                    const float value = colors[4 * vertex + component];
                    const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
                    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 and is stored as 128.
                    color[component] = static_cast<uint8_t>(clamped * 255.0f + 0.5f);
                }
        }
    }

    if (weights.numItems != 0)
    {
        std::vector<uint32_t> steps(weights.numItems);
        UnpackInts(weights, steps.data());
        std::vector<uint32_t> bones(boneIndices.numItems);
        UnpackInts(boneIndices, bones.data());
        dynamic_array<BoneInfluence>& skin = data.m_Skin;
        // CanDecode has shown that the runs cover exactly n vertices and that the bone list is
        // long enough, so the loop below indexes without further checks.
        skin.resize(n);
        uint32_t vertex = 0, slot = 0, bone = 0, total = 0;
        for (uint32_t step : steps)
        {
            BoneInfluence& influence = skin[vertex];
            influence.weight[slot] = static_cast<float>(static_cast<double>(step) / kWeightSteps);
            influence.boneIndex[slot] = bones[bone++];
            total += step;
            if (total < kWeightSteps && slot < 2)
            {
                ++slot;
                continue;
            }
            if (total < kWeightSteps)
            {
                // After steps 12, 9 and 6 the fourth weight is 4/31, about 0.129.
                influence.weight[3] =
                    static_cast<float>(static_cast<double>(kWeightSteps - total) / kWeightSteps);
                influence.boneIndex[3] = bones[bone++];
            }
            else
                for (uint32_t rest = slot + 1; rest < 4; ++rest)
                {
                    influence.weight[rest] = 0.0f;
                    influence.boneIndex[rest] = 0;
                }
            ++vertex;
            slot = 0;
            total = 0;
        }
    }
    return true;
}
