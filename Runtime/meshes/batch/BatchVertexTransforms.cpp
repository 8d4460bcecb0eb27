/*
 * Writes batch vertices tightly packed in the order position, normal, copied words, tangent.
 * TransformVerticesForBatch asks CanUseKernel whether the layout fits a prebuilt stream kernel and
 * otherwise hands over to the generic route, which turns the layout into template arguments and
 * runs one specialised loop. BatchTransformPathFor asks the same question, so its answer stays in
 * step with the dispatch. Offsets are counted from the position, and a negative one means the
 * attribute is absent.
 */
#include "Runtime/meshes/batch/BatchVertexTransforms.h"

#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/VertexStreamTransforms.h"

#include <cstring>
#include <utility>

namespace
{
// The kernels copy up to five words and read the normal right after the position.
constexpr uint32_t kKernelCopyLimit = 24;
constexpr int32_t kKernelNormalOffset = 12;

// What one generic loop transforms besides the position.
struct VertexParts
{
    // Held by reference, so the parts must not outlive the caller's matrix; the 3x3 matrices are
    // copies.
    const Matrix4x4f& matrix;
    // Tangents use this one and normals the next. They start out equal, and only the normals'
    // matrix is replaced under the renormalise flag.
    Matrix3x3f directions;
    Matrix3x3f normals;
    const uint8_t* positions;
    int32_t normalOffset;
    int32_t tangentOffset;
    uint32_t sourceStride;
    // May be null, in which case the word count is ignored.
    const uint8_t* copySource;
    uint32_t copyWords;
    uint32_t copyStride;
};

// Goes through memcpy because a byte pointer into a vertex stream need not be aligned for floats.
Vector3f ReadVector(const uint8_t* source)
{
    Vector3f value;
    std::memcpy(&value, source, sizeof(value));
    return value;
}

// Returns the position just past what was written; chaining these results is what keeps the output
// free of gaps.
uint8_t* WriteVector(uint8_t* destination, const Vector3f& value)
{
    std::memcpy(destination, &value, sizeof(value));
    return destination + sizeof(value);
}

// Copies of more words than the common layouts hold: the count is read at run time.
constexpr int32_t kVariableCopyWords = -1;
constexpr int32_t kMaxFixedCopyWords = 5;

// One loop per combination of normal, tangent and copied words (up to five fixed, so that the copy is a few
// plain moves), so that the vertex body holds no tests of the layout.
template <bool HasNormal, bool HasTangent, int32_t CopyWords>
void TransformLoop(uint8_t* destination, int32_t vertexCount, const VertexParts& parts)
{
    // Local copies: the byte stores below could alias anything the parts point at, which would make the
    // compiler reload the matrices for every vertex.
    const Matrix4x4f matrix = parts.matrix;
    const Matrix3x3f directions = parts.directions;
    const Matrix3x3f normals = parts.normals;
    const int32_t normalOffset = parts.normalOffset;
    const int32_t tangentOffset = parts.tangentOffset;
    const uint32_t sourceStride = parts.sourceStride;
    // For the fixed counts this is a compile-time constant, which lets the memcpy below become
    // plain moves.
    const uint32_t copyBytes = CopyWords == kVariableCopyWords ? parts.copyWords * 4 : CopyWords * 4;
    const uint32_t copyStride = parts.copyStride;
    const uint8_t* source = parts.positions;
    const uint8_t* copy = parts.copySource;
    for (int32_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        destination = WriteVector(destination, matrix.MultiplyPoint3(ReadVector(source)));
        if constexpr (HasNormal)
            destination =
                WriteVector(destination, normals.MultiplyVector3(ReadVector(source + normalOffset)));
        // A loop with copied words is chosen only with a copy source.
        if constexpr (CopyWords != 0)
        {
            // The copied words go between normal and tangent, so moving this block would change
            // the output layout.
            std::memcpy(destination, copy, copyBytes);
            destination += copyBytes;
            copy += copyStride;
        }
        if constexpr (HasTangent)
        {
            const uint8_t* tangent = source + tangentOffset;
            destination = WriteVector(destination, directions.MultiplyVector3(ReadVector(tangent)));
            // The tangent's w is no part of its direction, so it is carried over without the
            // matrix.
            std::memcpy(destination, tangent + sizeof(Vector3f), sizeof(float));
            destination += sizeof(float);
        }
        // Source and copy pointers advance by their own strides, so the copied words may come from
        // a different stream than the positions.
        source += sourceStride;
    }
}

// Turns the run-time word count into a template argument: the fold compares it with each of 0 to 5
// and runs the single loop that matches. Three words run only the loop for 3; six or more take the
// loop with a variable count.
template <bool HasNormal, bool HasTangent, int32_t... Words>
void SelectCopyLoop(uint8_t* destination, int32_t vertexCount, const VertexParts& parts,
                    std::integer_sequence<int32_t, Words...>)
{
    // A null source forces the count to 0 whatever the copy size says, which selects a loop that
    // never touches the pointer.
    const int32_t words = parts.copySource != nullptr ? static_cast<int32_t>(parts.copyWords) : 0;
    if (words > kMaxFixedCopyWords)
        TransformLoop<HasNormal, HasTangent, kVariableCopyWords>(destination, vertexCount, parts);
    else
        ((words == Words ? TransformLoop<HasNormal, HasTangent, Words>(destination, vertexCount, parts)
                         : void()),
         ...);
}

template <bool HasNormal, bool HasTangent>
void SelectCopyLoop(uint8_t* destination, int32_t vertexCount, const VertexParts& parts)
{
    SelectCopyLoop<HasNormal, HasTangent>(destination, vertexCount, parts,
                                          std::make_integer_sequence<int32_t, kMaxFixedCopyWords + 1>());
}

// The kernels receive one stride for both streams and no normal offset, hence the demands on the
// copy stride and on the normal's place. Any transform flag, not just renormalise, rules them out,
// and so do tangents without normals. A copy size of 20 passes, 24 does not.
bool CanUseKernel(int32_t normalOffset, int32_t tangentOffset, uint32_t sourceStride,
                  const uint8_t* copySource, uint32_t copySize, uint32_t copyStride, uint32_t transformFlags)
{
    const bool hasNormal = normalOffset >= 0;
    return copySize < kKernelCopyLimit && (copySource == nullptr || copyStride == sourceStride) &&
           transformFlags == 0 && (tangentOffset < 0 || hasNormal) &&
           (!hasNormal || normalOffset == kKernelNormalOffset);
}
} // namespace

void TransformVerticesForBatchGeneric(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                                      const uint8_t* positions, int32_t normalOffset, int32_t tangentOffset,
                                      uint32_t sourceStride, const uint8_t* copySource, uint32_t copySize,
                                      uint32_t copyStride, uint32_t transformFlags)
{
    // The division drops a partial word: a copy size of 14 copies 3 words, or 12 bytes.
    VertexParts parts = {matrix,        Matrix3x3f(matrix), Matrix3x3f(matrix), positions,    normalOffset,
                         tangentOffset, sourceStride,       copySource,         copySize / 4, copyStride};
    // Under non-uniform scale the inverse transpose keeps normals perpendicular to the surface: a
    // scale of 2 along x halves their x.
    if ((transformFlags & kBatchTransformRenormalize) != 0)
        parts.normals.InvertTranspose();
    const bool hasNormal = normalOffset >= 0;
    const bool hasTangent = tangentOffset >= 0;
    if (hasNormal && hasTangent)
        SelectCopyLoop<true, true>(destination, vertexCount, parts);
    else if (hasNormal)
        SelectCopyLoop<true, false>(destination, vertexCount, parts);
    else if (hasTangent)
        SelectCopyLoop<false, true>(destination, vertexCount, parts);
    else
        SelectCopyLoop<false, false>(destination, vertexCount, parts);
}

void TransformVerticesForBatch(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                               const uint8_t* positions, int32_t normalOffset, int32_t tangentOffset,
                               uint32_t sourceStride, const uint8_t* copySource, uint32_t copySize,
                               uint32_t copyStride, uint32_t transformFlags)
{
    // Must come before the end pointer is formed below, where a negative count cast to size_t
    // would become enormous.
    if (vertexCount <= 0)
        return;
    if (!CanUseKernel(normalOffset, tangentOffset, sourceStride, copySource, copySize, copyStride,
                      transformFlags))
    {
        TransformVerticesForBatchGeneric(destination, matrix, vertexCount, positions, normalOffset,
                                         tangentOffset, sourceStride, copySource, copySize, copyStride,
                                         transformFlags);
        return;
    }
    // Tangents are tested first, because a layout that has them and got this far has normals too.
    const int32_t kind = tangentOffset >= 0  ? kStreamPositionsNormalsTangents
                         : normalOffset >= 0 ? kStreamPositionsNormals
                                             : kStreamPositions;
    const uint32_t copyWords = copySource != nullptr ? copySize / 4 : 0;
    // The table holds six entries per kind, one for each word count from 0 to 5: 12 copied bytes
    // select kind * 6 + 3. The limit in CanUseKernel keeps the count from running into the next
    // kind's entries.
    kTransformVertexStreamKernels[kind * 6 + copyWords](
        positions, positions + static_cast<size_t>(vertexCount) * sourceStride, copySource, matrix,
        destination, sourceStride, tangentOffset >= 0 ? positions + tangentOffset : nullptr);
}

const char* BatchTransformPathFor(int32_t normalOffset, int32_t tangentOffset, uint32_t sourceStride,
                                  const uint8_t* copySource, uint32_t copySize, uint32_t copyStride,
                                  uint32_t transformFlags)
{
    return CanUseKernel(normalOffset, tangentOffset, sourceStride, copySource, copySize, copyStride,
                        transformFlags)
               ? "stream kernel"
               : "generic loop";
}

// The macros describe the file being compiled, so this has to stay in the same file as the loops
// it reports on. A compiler that does not define __OPTIMIZE__ gives "not optimised".
const char* BatchTransformLoopsCompilation()
{
#if defined(__OPTIMIZE__) && !defined(__NO_INLINE__)
    return "optimised";
#else
    return "not optimised";
#endif
}
