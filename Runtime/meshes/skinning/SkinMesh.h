#pragma once

struct SkinMeshInfo;

// Deforms the record's input into its output: nothing without an output; without weights and bones a copy
// whose positions go through the 3x3 part of the record's matrix; else the blend shapes (into a temporary
// buffer) and then, with bones, the skinning kernels for 1, 2 or 4 bones a vertex. Normals are skinned when
// the record has them, tangents when it has normals and tangents (tangent w kept); everything else of a
// vertex is copied. Waits on the record's fence first.
void SkinMesh(SkinMeshInfo& info);

// Copies the input vertices into the destination and adds the weighted frames of every blend-shape channel
// whose weight is above 0.0001 (see docs/meshes.md).
void ApplyBlendShapes(const SkinMeshInfo& info, void* destination);
