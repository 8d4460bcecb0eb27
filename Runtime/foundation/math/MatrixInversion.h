#pragma once

class Matrix4x4f;

// Gauss-Jordan inverse with partial pivoting. Only an exact zero pivot fails: out is then all zeros and
// the result false. in and out may be the same matrix.
bool InvertMatrixGeneral(const Matrix4x4f& in, Matrix4x4f& out);

// Inverse of a matrix whose row 3 is (0, 0, 0, 1). Fails (all zeros, false) when the squared determinant
// of the upper 3x3 is below 1e-25. in and out must differ.
bool InvertMatrixAffine(const Matrix4x4f& in, Matrix4x4f& out);
