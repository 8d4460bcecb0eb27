/*
 * Writes and reads cooked meshes as a fixed header followed by bare arrays whose lengths come from
 * the header's counts. Reading checks the header first, then the arrays as they arrive, then the
 * vertex values and indices, and gives up at the first failure. The two functions must keep the
 * same array order, as nothing in the stream marks where an array starts.
 */
#include "Platform/PhysX/internal/CookedMeshFormat.h"

#include <algorithm>
#include <cstring>

namespace physx::kit
{
namespace
{
constexpr char kCookedMagic[4] = {'O', 'X', 'C', 'M'};
constexpr PxU32 kCookedVersion = 1;
constexpr PxU32 kKindConvex = 1;
constexpr PxU32 kKindTriangles = 2;
constexpr PxU32 kMostCookedHullVertices = 256;
// A closed triangle surface over V vertices has 2V - 4 triangles: 4 for a tetrahedron, 508 for 256
// vertices.
constexpr PxU32 kMostCookedHullTriangles = 2 * kMostCookedHullVertices - 4;
constexpr PxU32 kMostMeshElements = 1u << 24;
// Arrays are read in pieces of this size, so that a count no bytes back up costs no memory.
constexpr PxU32 kReadPiece = 4096;

// Written and read as raw memory: five 4-byte fields, 20 bytes without padding, so changing a
// field changes the format.
struct CookedHeader
{
    char magic[4];
    PxU32 version;
    PxU32 kind;
    PxU32 vertexCount;
    PxU32 triangleCount;
};

bool WriteAll(PxOutputStream& stream, const void* bytes, size_t count)
{
    return count == 0 || stream.write(bytes, static_cast<PxU32>(count)) == count;
}

// Reads exactly count elements, piece by piece; false when the stream ends before.
template <typename Element> bool ReadArray(PxInputStream& stream, PxU32 count, std::vector<Element>& out)
{
    out.clear();
    const size_t total = size_t(count) * sizeof(Element);
    std::vector<unsigned char> bytes;
    while (bytes.size() < total)
    {
        // A total of 10000 bytes is read as 4096, 4096 and 1808.
        const size_t piece = std::min<size_t>(kReadPiece, total - bytes.size());
        const size_t start = bytes.size();
        bytes.resize(start + piece);
        if (stream.read(bytes.data() + start, static_cast<PxU32>(piece)) != piece)
            return false;
    }
    out.resize(count);
    if (total != 0)
        std::memcpy(out.data(), bytes.data(), total);
    return true;
}
} // namespace

bool WriteCookedMesh(const CookedMesh& mesh, PxOutputStream& stream)
{
    CookedHeader header;
    std::memcpy(header.magic, kCookedMagic, sizeof(kCookedMagic));
    header.version = kCookedVersion;
    header.kind = mesh.convex ? kKindConvex : kKindTriangles;
    header.vertexCount = static_cast<PxU32>(mesh.vertices.size());
    // The triangle indices must come in threes and the remap must have one entry per triangle, as
    // neither length is stored on its own.
    header.triangleCount = static_cast<PxU32>(mesh.triangles.size() / 3);
    return WriteAll(stream, &header, sizeof(header)) &&
           WriteAll(stream, mesh.vertices.data(), mesh.vertices.size() * sizeof(PxVec3)) &&
           WriteAll(stream, mesh.triangles.data(), mesh.triangles.size() * sizeof(PxU32)) &&
           (mesh.convex || WriteAll(stream, mesh.remap.data(), mesh.remap.size() * sizeof(PxU32)));
}

// On failure the mesh may already hold some of the arrays, so its content counts only after true.
// For a hull the remap is left as it was.
bool ReadCookedMesh(PxInputStream& stream, bool convex, CookedMesh& mesh)
{
    CookedHeader header;
    if (stream.read(&header, sizeof(header)) != sizeof(header))
        return false;
    if (std::memcmp(header.magic, kCookedMagic, sizeof(kCookedMagic)) != 0 ||
        header.version != kCookedVersion || header.kind != (convex ? kKindConvex : kKindTriangles))
        return false;
    const PxU32 mostVertices = convex ? kMostCookedHullVertices : kMostMeshElements;
    const PxU32 mostTriangles = convex ? kMostCookedHullTriangles : kMostMeshElements;
    if (header.vertexCount < 3 || header.vertexCount > mostVertices || header.triangleCount == 0 ||
        header.triangleCount > mostTriangles)
        return false;
    mesh.convex = convex;
    // The limits above keep the product within 32 bits: 3 x 2^24 is 50331648.
    if (!ReadArray(stream, header.vertexCount, mesh.vertices) ||
        !ReadArray(stream, header.triangleCount * 3, mesh.triangles))
        return false;
    if (!convex && !ReadArray(stream, header.triangleCount, mesh.remap))
        return false;
    for (const PxVec3& vertex : mesh.vertices)
        if (!vertex.isFinite())
            return false;
    for (PxU32 index : mesh.triangles)
        if (index >= header.vertexCount)
            return false;
    return true;
}
} // namespace physx::kit
