#pragma once
#include <cstdint>

class Matrix4x4f;

// How a matrix scales.
enum class TransformType : uint32_t
{
    NoScale = 0,
    UniformScale = 1,
    NonUniformScale = 2,
};

// Classifies m by the lengths of its first three columns: all within epsilon of 1 is no scale, equal
// lengths (within 1 + epsilon of each other) a uniform scale, anything else a non-uniform scale.
TransformType ComputeTransformType(const Matrix4x4f& m, float epsilon);
