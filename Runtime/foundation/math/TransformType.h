#pragma once
#include <cstdint>

class Matrix4x4f;

// How a matrix scales. A transform's world matrix combines these as bits: the scale kinds along its parent
// chain OR-ed, with OddNegativeScale when an odd number of them mirror (the winding flips), and
// UniformScale dropped where NonUniformScale is set.
enum class TransformType : uint32_t
{
    NoScale = 0,
    UniformScale = 1,
    NonUniformScale = 2,
    OddNegativeScale = 4,
};

// Classifies m by the lengths of its first three columns: all within epsilon of 1 is no scale, equal
// lengths (within 1 + epsilon of each other) a uniform scale, anything else a non-uniform scale.
TransformType ComputeTransformType(const Matrix4x4f& m, float epsilon);
