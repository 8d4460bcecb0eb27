#pragma once
#include "Runtime/meshes/vertex/ShaderChannels.h"

#include <array>
#include <cstdint>

// The parts of a mesh an edit changes: one per vertex channel (the shader channel's number), then the
// indices, the skin, the bind poses, the bounds and the clear of the whole mesh.
enum MeshChangePart : int32_t
{
    kMeshChangeIndices = kShaderChannelCount,
    kMeshChangeBoneWeights,
    kMeshChangeBindposes,
    kMeshChangeBounds,
    kMeshChangeClear,
    kMeshChangePartCount
};

// How often each part of one mesh was changed and which change of the mesh was the latest of each part
// (changes are numbered from 1 in the order made): what a caller needs to tell which parts an edit touched
// and in which order, without copying the geometry.
class MeshChanges
{
public:
    void Count(MeshChangePart part)
    {
        const auto index = static_cast<size_t>(part);
        ++m_Counts[index];
        m_Latest[index] = ++m_Serial;
    }
    void CountChannel(int32_t channel) { Count(static_cast<MeshChangePart>(channel)); }

    uint32_t GetCount(MeshChangePart part) const { return m_Counts[static_cast<size_t>(part)]; }
    // The number of the part's latest change; 0 when it never changed.
    uint32_t GetLatest(MeshChangePart part) const { return m_Latest[static_cast<size_t>(part)]; }

private:
    std::array<uint32_t, kMeshChangePartCount> m_Counts = {};
    std::array<uint32_t, kMeshChangePartCount> m_Latest = {};
    uint32_t m_Serial = 0;
};
