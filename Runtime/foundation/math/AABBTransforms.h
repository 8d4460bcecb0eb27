#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Quaternion.h"

class Matrix4x4f;

// Box transforms; the results are axis-aligned boxes around the transformed box.

// centre = M (c, 1); extent_i = sum over j of abs(M(i,j) e_j).
void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out);
// The eight corners through M, bounded; exact for any matrix, slower.
void TransformAABBSlow(const AABB& box, const Matrix4x4f& m, AABB& out);
void TransformMinMaxAABB(const MinMaxAABB& box, const Matrix4x4f& m, MinMaxAABB& out);
// Rotates by q, then moves by position.
void TransformAABBByPositionRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                     AABB& out);
// The inverse: moves by -position, then rotates by the conjugate of q.
void InverseTransformAABBByPositionRotation(const AABB& box, const Vector3f& position,
                                            const Quaternionf& rotation, AABB& out);
