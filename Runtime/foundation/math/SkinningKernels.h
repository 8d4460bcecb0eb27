#pragma once
#include <cstdint>

class Matrix4x4f;

// Bone influences of one vertex.
struct BoneInfluence2
{
    float weight[2];
    uint32_t boneIndex[2];
};

struct BoneInfluence4
{
    float weight[4];
    uint32_t boneIndex[4];
};

// Skins packed vertices: position (12 bytes), then the normal (12) when normals are skinned, then the
// tangent (16) when tangents are skinned; the output has the same layout. The bone matrices of a vertex
// are blended element by element (translation included) with the weights as given, not renormalised:
// w0 B0 + w1 B1 (+ w2 B2 + w3 B3). The position goes through the blend as a point, the normal and the
// tangent through its upper 3x3; the tangent's w is copied. The loop stops when source reaches sourceEnd
// exactly (at least one vertex). Bone indices are not checked: they must lie within bones.

void SkinVertices1Bone(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                       const uint32_t* influences, void* output);
void SkinVertices1BoneNormals(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                              const uint32_t* influences, void* output);
void SkinVertices1BoneNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                      const uint32_t* influences, void* output);

void SkinVertices2Bones(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                        const BoneInfluence2* influences, void* output);
void SkinVertices2BonesNormals(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                               const BoneInfluence2* influences, void* output);
void SkinVertices2BonesNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                       const BoneInfluence2* influences, void* output);

void SkinVertices4Bones(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                        const BoneInfluence4* influences, void* output);
void SkinVertices4BonesNormals(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                               const BoneInfluence4* influences, void* output);
void SkinVertices4BonesNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                       const BoneInfluence4* influences, void* output);
