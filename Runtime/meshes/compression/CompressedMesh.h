#pragma once
#include "Runtime/meshes/compression/PackedBitVector.h"

#include <cstdint>

class Mesh;

// Bit sizes of a compression level (1 to 3) for positions, normals and tangents, texture coordinates and
// colours.
struct MeshCompressionSettings
{
    int32_t vertexBits;
    int32_t normalBits;
    int32_t uvBits;
    int32_t colorBits;
};

// The settings of a level; level 0 and levels above 3 have none (null).
const MeshCompressionSettings* GetMeshCompressionSettings(int32_t level);

// A mesh's geometry quantised into packed bit vectors: positions, texture coordinates, normals and tangents
// as x and y with the sign of z (and of the tangent's w), colours as floats, bone weights in steps of 1/31
// with their bone indices, and the 16-bit indices.
struct CompressedMesh
{
    PackedBitVectorFloat vertices;
    PackedBitVectorFloat uv;
    PackedBitVectorFloat normals;
    PackedBitVectorFloat tangents;
    PackedBitVectorInt weights;
    PackedBitVectorInt normalSigns;
    PackedBitVectorInt tangentSigns;
    PackedBitVectorFloat floatColors;
    PackedBitVectorInt boneIndices;
    PackedBitVectorInt triangles;
    // 4 bits a texture-coordinate channel k at bits 4k..4k+3: 4 when present, the low two bits its
    // dimension - 1.
    uint32_t uvInfo = 0;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "m_Vertices");
        transfer.Transfer(uv, "m_UV");
        transfer.Transfer(normals, "m_Normals");
        transfer.Transfer(tangents, "m_Tangents");
        transfer.Transfer(weights, "m_Weights");
        transfer.Transfer(normalSigns, "m_NormalSigns");
        transfer.Transfer(tangentSigns, "m_TangentSigns");
        transfer.Transfer(floatColors, "m_FloatColors");
        transfer.Transfer(boneIndices, "m_BoneIndices");
        transfer.Transfer(triangles, "m_Triangles");
        transfer.Transfer(uvInfo, "m_UVInfo");
    }

    // Fills this empty record from the mesh.
    void Compress(const Mesh& mesh, const MeshCompressionSettings& settings);
    // The item counts agree with the vertex count (the uv, weight, bone and triangle lists are not looked
    // at).
    bool IsValid() const;
    // Rebuilds the mesh's index buffer, vertex channels and skin. A record that is not valid, or whose lists
    // could not be decoded within their data, the vertex count and each other, reports "Corrupt compressed
    // mesh" and changes nothing.
    bool Decompress(Mesh& mesh) const;

private:
    // The checks beyond IsValid that keep decoding within its lists.
    bool CanDecode() const;
};
