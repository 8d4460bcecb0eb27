#include "Runtime/foundation/math/MatrixInversion.h"

#include "Runtime/foundation/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace
{
void WriteZeros(Matrix4x4f& out)
{
    std::memset(out.m_Data, 0, sizeof(out.m_Data));
}
} // namespace

bool InvertMatrixGeneral(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Four working rows of eight: the row of the input followed by the row of the identity. Rows are
    // exchanged by swapping the pointers.
    float storage[4][8];
    float* rows[4];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            storage[r][c] = in.Get(r, c);
            storage[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
        rows[r] = storage[r];
    }

    for (int k = 0; k < 4; ++k)
    {
        // Bubble the largest magnitude of column k up to row k, comparing neighbours from the bottom;
        // on equal magnitudes the upper row stays.
        for (int r = 3; r > k; --r)
        {
            if (std::fabs(rows[r][k]) > std::fabs(rows[r - 1][k]))
                std::swap(rows[r], rows[r - 1]);
        }

        const float* pivotRow = rows[k];
        float pivot = pivotRow[k];
        if (pivot == 0.0f)
        {
            WriteZeros(out);
            return false;
        }

        for (int r = k + 1; r < 4; ++r)
        {
            float* row = rows[r];
            float factor = row[k] / pivot;
            for (int c = k + 1; c < 4; ++c)
                row[c] -= factor * pivotRow[c];
            for (int c = 4; c < 8; ++c)
            {
                if (pivotRow[c] != 0.0f)
                    row[c] -= factor * pivotRow[c];
            }
        }
    }

    // Back substitution from the last row upwards; each row is finished by its pivot's reciprocal.
    for (int r = 3; r >= 0; --r)
    {
        float* row = rows[r];
        for (int done = 3; done > r; --done)
        {
            const float* solved = rows[done];
            float factor = row[done];
            for (int c = 4; c < 8; ++c)
                row[c] -= solved[c] * factor;
        }
        float reciprocal = 1.0f / row[r];
        for (int c = 4; c < 8; ++c)
            row[c] = reciprocal * row[c];
    }

    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = rows[r][4 + c];
    }
    return true;
}

bool InvertMatrixAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    // The six triple products of the 3x3 determinant; those of either sign are summed apart and then
    // added, which loses less precision than a running sum.
    const float products[6] = {
        in.Get(0, 0) * in.Get(1, 1) * in.Get(2, 2),  in.Get(1, 0) * in.Get(2, 1) * in.Get(0, 2),
        in.Get(2, 0) * in.Get(0, 1) * in.Get(1, 2),  -in.Get(2, 0) * in.Get(1, 1) * in.Get(0, 2),
        -in.Get(1, 0) * in.Get(0, 1) * in.Get(2, 2), -in.Get(0, 0) * in.Get(2, 1) * in.Get(1, 2),
    };
    float positive = 0.0f;
    float negative = 0.0f;
    for (float product : products)
    {
        if (product >= 0.0f)
            positive += product;
        else
            negative += product;
    }
    float determinant = positive + negative;

    if (static_cast<double>(determinant * determinant) < 1e-25)
    {
        WriteZeros(out);
        return false;
    }

    float reciprocal = 1.0f / determinant;
    out.Get(0, 0) = (in.Get(1, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(1, 2)) * reciprocal;
    out.Get(0, 1) = -(in.Get(0, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(0, 2)) * reciprocal;
    out.Get(0, 2) = (in.Get(0, 1) * in.Get(1, 2) - in.Get(1, 1) * in.Get(0, 2)) * reciprocal;
    out.Get(1, 0) = -(in.Get(1, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(1, 2)) * reciprocal;
    out.Get(1, 1) = (in.Get(0, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(0, 2)) * reciprocal;
    out.Get(1, 2) = -(in.Get(0, 0) * in.Get(1, 2) - in.Get(1, 0) * in.Get(0, 2)) * reciprocal;
    out.Get(2, 0) = (in.Get(1, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(1, 1)) * reciprocal;
    out.Get(2, 1) = -(in.Get(0, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(0, 1)) * reciprocal;
    out.Get(2, 2) = (in.Get(0, 0) * in.Get(1, 1) - in.Get(1, 0) * in.Get(0, 1)) * reciprocal;

    for (int r = 0; r < 3; ++r)
    {
        out.Get(r, 3) =
            -(out.Get(r, 0) * in.Get(0, 3) + out.Get(r, 1) * in.Get(1, 3) + out.Get(r, 2) * in.Get(2, 3));
    }
    out.Get(3, 0) = 0.0f;
    out.Get(3, 1) = 0.0f;
    out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
    return true;
}
