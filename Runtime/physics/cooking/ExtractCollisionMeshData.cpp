/*
 * Collects the positions and triangles of a whole mesh as input for collision cooking. The
 * vertices are copied once, then each sub-mesh adds its triangles to one common index list, and
 * welding finally merges vertices across all of them. The first sub-mesh that cannot be used stops
 * the work with a logged error. The output is meant to be used only when the answer is true, as a
 * failure can leave it partly filled.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/WeldVertices.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"
#include "Runtime/objects/queries/ObjectDisplayText.h"
#include "Runtime/physics/cooking/CollisionMeshCookData.h"

#include <algorithm>

namespace
{
// Looked up by topology value, so the order must follow the kPrimitive constants, with points
// last.
const char* const kCookPrimitiveNames[] = {"Triangles", "TriangleStrip", "Quads",
                                           "Lines",     "LineStrip",     "Points"};

const char* CookPrimitiveName(int32_t topology)
{
    return topology >= 0 && topology <= kPrimitivePoints ? kCookPrimitiveNames[topology] : "Unknown type";
}

// The scene hierarchy path when the mesh has one, its (always empty) asset path and its name.
EngineString DescribeCookedMesh(const Mesh& mesh)
{
    EngineString description = GetHierarchyPathText(const_cast<Mesh*>(&mesh));
    description += ", Mesh asset path \"\"";
    description += " Mesh name \"";
    description += mesh.GetName();
    description += "\"";
    return description;
}

// The text is taken by value, so the mesh description can be appended without changing the
// caller's string.
void ReportCookFailure(const Mesh& mesh, EngineString text)
{
    text += " ";
    text += DescribeCookedMesh(mesh);
    ErrorStringObject(text.c_str(), mesh.GetInstanceID());
}

// The strip 0 1 2 3 gives the triangles (0, 1, 2) and (2, 1, 3). Without the swap in the second,
// neighbouring triangles would face opposite ways.
void AppendStripTriangles(const uint16_t* strip, uint32_t count, dynamic_array<uint16_t>& indices)
{
    // Adding 2 to the position, not taking 2 from the unsigned count, keeps strips of 0 or 1
    // indices from wrapping round into a huge loop.
    for (uint32_t position = 0; position + 2 < count; ++position)
    {
        const uint16_t a = strip[position], b = strip[position + 1], c = strip[position + 2];
        // A skipped triangle still advances the position, and the winding depends on that
        // position, so the triangles after it keep their facing.
        if (a == b || b == c || a == c)
            continue;
        if (position % 2 == 0)
        {
            indices.push_back(a);
            indices.push_back(b);
        }
        else
        {
            indices.push_back(b);
            indices.push_back(a);
        }
        indices.push_back(c);
    }
}
} // namespace

CollisionMeshCookData::CollisionMeshCookData()
    : vertices(kMemTempAlloc), indices(kMemTempAlloc), remap(kMemTempAlloc)
{
}

bool ExtractCollisionMeshData(const Mesh& mesh, CollisionMeshCookData& data)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    // A vertex count above zero does not prove that positions can be read, so the channel pointer
    // is checked before anything is copied.
    if (mesh.GetChannelBegin<const Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3).pointer == nullptr)
    {
        ReportCookFailure(mesh, "CollisionMeshData couldn't be created because the mesh has been marked as "
                                "non-accessible.");
        return false;
    }
    data.vertices.resize(vertexCount);
    mesh.ExtractVertexArray(data.vertices.data());
    // The loop only appends, so indices left from an earlier use must go first.
    data.indices.clear();
    for (uint32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
    {
        const uint16_t* indices = mesh.GetSubMeshIndexPointer(subMesh);
        if (indices == nullptr)
        {
            ReportCookFailure(mesh, Format("Failed getting triangles. Submesh %u has no indices.", subMesh));
            return false;
        }
        const SubMesh& range = mesh.GetSubMesh(subMesh);
        // A range that runs past the index buffer is taken only as far as it lies in it.
        const size_t bufferBytes = mesh.GetSharedMeshData().m_IndexBuffer.size();
        // Indices take 2 bytes each: with a 100-byte buffer and a range starting at byte 88, at
        // most 6 are taken, even if the range asks for 9.
        const uint32_t count =
            static_cast<uint32_t>(std::min<size_t>(range.indexCount, (bufferBytes - range.firstByte) / 2));
        // Index values are appended unchanged, because all sub-meshes refer to the one vertex
        // array copied above.
        if (range.topology == kPrimitiveTriangles)
            data.indices.insert(data.indices.end(), indices, indices + count);
        else if (range.topology == kPrimitiveTriangleStrip)
            AppendStripTriangles(indices, count, data.indices);
        else
        {
            EngineString text =
                Format("Failed to extract collision data: Submesh %u uses unsupported primitive "
                       "type \"%s\". Please use either \"%s\" or \"%s\".",
                       subMesh, CookPrimitiveName(range.topology), "TriangleStrip", "Triangles");
            if (range.topology == kPrimitiveQuads)
                text +=
                    " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
            ReportCookFailure(mesh, text);
            return false;
        }
    }
    // Welding has to wait for the complete index list, since it renumbers the vertices those
    // indices refer to. Two triangles stored with six vertices but sharing an edge by position
    // come out with four, while remap keeps six entries.
    WeldVertices(data.vertices, data.indices, data.remap);
    return true;
}
