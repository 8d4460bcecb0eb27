/*
 * Copies and multiplies 4x4 matrices by loading their columns into SIMD values, combining them
 * there and storing the result last. The array forms repeat this element by element and keep
 * nothing between calls.
 */
#include "Runtime/foundation/math/MatrixKernels.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/StreamKernelSimd.h"

using namespace stream_simd;

void CopyMatrix4x4(const float* src, float* dst)
{
    StoreColumns(dst, LoadColumns(src));
}

void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    Columns left = LoadColumns(a->m_Data);
    Columns right = LoadColumns(b->m_Data);
    StoreColumns(out->m_Data, MultiplyColumns(left, right));
}

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        MultiplyMatrices4x4(&a[i], &b[i], &out[i]);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count)
{
    Columns baseColumns = LoadColumns(base->m_Data);
    for (size_t i = 0; i < count; ++i)
    {
        // The base is applied to a[i] first; grouping as base x (a x b) could round differently.
        // Both inputs of an element are loaded before its output is stored.
        Columns baseTimesA = MultiplyColumns(baseColumns, LoadColumns(a[i].m_Data));
        StoreColumns(out[i].m_Data, MultiplyColumns(baseTimesA, LoadColumns(b[i].m_Data)));
    }
}
