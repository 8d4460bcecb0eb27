#pragma once
// AVX2 helpers of the stream kernels, for functions compiled with the "avx2" target (the callers select them
// at run time). A 4x4 matrix is two registers: columns 0 and 1, columns 2 and 3. The sums keep the order
// of the scalar formulas lane by lane (column 0 term first, translation last), so the results equal theirs
// bit for bit; no fused multiply-add is used.
#include <immintrin.h>

#include <cstring>

namespace stream_simd_avx2
{
#define OXLEN_AVX2_INLINE [[gnu::target("avx2"), gnu::always_inline]] inline

struct Columns
{
    __m256 c01;
    __m256 c23;
};

OXLEN_AVX2_INLINE Columns LoadColumns(const float* m)
{
    return Columns{_mm256_loadu_ps(m), _mm256_loadu_ps(m + 8)};
}

OXLEN_AVX2_INLINE __m256 Splat(const float* at)
{
    return _mm256_broadcast_ss(at);
}

// a * wa + b * wb, element by element.
OXLEN_AVX2_INLINE Columns BlendColumns(const float* a, __m256 wa, const float* b, __m256 wb)
{
    return Columns{
        _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(a), wa), _mm256_mul_ps(_mm256_loadu_ps(b), wb)),
        _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(a + 8), wa), _mm256_mul_ps(_mm256_loadu_ps(b + 8), wb))};
}

// sum + m * w, element by element.
OXLEN_AVX2_INLINE Columns AddWeightedColumns(const Columns& sum, const float* m, __m256 w)
{
    return Columns{_mm256_add_ps(sum.c01, _mm256_mul_ps(_mm256_loadu_ps(m), w)),
                   _mm256_add_ps(sum.c23, _mm256_mul_ps(_mm256_loadu_ps(m + 8), w))};
}

// c0 x + c1 y + c2 z for the three floats at v: x and y meet the first two columns in one product.
OXLEN_AVX2_INLINE __m128 TransformDirection(const Columns& m, const float* v)
{
    // The two floats are read as one 8-byte value; they need not be 8-byte aligned.
    double xyBits;
    std::memcpy(&xyBits, v, sizeof(xyBits));
    const __m128 xy = _mm_castpd_ps(_mm_set_sd(xyBits));
    const __m256 spread =
        _mm256_permutevar8x32_ps(_mm256_castps128_ps256(xy), _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1));
    const __m256 products = _mm256_mul_ps(m.c01, spread);
    const __m128 sum = _mm_add_ps(_mm256_castps256_ps128(products), _mm256_extractf128_ps(products, 1));
    return _mm_add_ps(sum, _mm_mul_ps(_mm256_castps256_ps128(m.c23), _mm_broadcast_ss(v + 2)));
}

// c0 x + c1 y + c2 z + c3 for the three floats at p.
OXLEN_AVX2_INLINE __m128 TransformPoint(const Columns& m, const float* p)
{
    return _mm_add_ps(TransformDirection(m, p), _mm256_extractf128_ps(m.c23, 1));
}

// Two matrices side by side, one column a register: column k of the first in the low half, of the second in
// the high half. The transforms of two vertices then run in one register with no shuffle of the results.
struct ColumnPairs
{
    __m256 c0;
    __m256 c1;
    __m256 c2;
    __m256 c3;
};

OXLEN_AVX2_INLINE ColumnPairs PairColumns(const Columns& low, const Columns& high)
{
    return ColumnPairs{
        _mm256_permute2f128_ps(low.c01, high.c01, 0x20), _mm256_permute2f128_ps(low.c01, high.c01, 0x31),
        _mm256_permute2f128_ps(low.c23, high.c23, 0x20), _mm256_permute2f128_ps(low.c23, high.c23, 0x31)};
}

// Four floats of each of two vertices, the first vertex's in the low half.
OXLEN_AVX2_INLINE __m256 LoadHalves(const float* low, const float* high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

// Each half's x, y and z spread over the half; they start at lane HighFirst in the high half.
struct SpreadHalves
{
    __m256 x;
    __m256 y;
    __m256 z;
};

template <int HighFirst> OXLEN_AVX2_INLINE SpreadHalves Spread(__m256 halves)
{
    constexpr int h = HighFirst;
    return SpreadHalves{
        _mm256_permutevar_ps(halves, _mm256_setr_epi32(0, 0, 0, 0, h, h, h, h)),
        _mm256_permutevar_ps(halves, _mm256_setr_epi32(1, 1, 1, 1, h + 1, h + 1, h + 1, h + 1)),
        _mm256_permutevar_ps(halves, _mm256_setr_epi32(2, 2, 2, 2, h + 2, h + 2, h + 2, h + 2))};
}

// The three floats at low and at high, spread. The first vertex's load reads the float after its three (the
// second vertex follows it); the second vertex's load ends with its third float, so it never reads past it.
OXLEN_AVX2_INLINE SpreadHalves LoadSpread(const float* low, const float* high)
{
    return Spread<1>(LoadHalves(low, high - 1));
}

// c0 x + c1 y + c2 z in each half.
OXLEN_AVX2_INLINE __m256 TransformDirections(const ColumnPairs& m, const SpreadHalves& v)
{
    const __m256 sum = _mm256_add_ps(_mm256_mul_ps(m.c0, v.x), _mm256_mul_ps(m.c1, v.y));
    return _mm256_add_ps(sum, _mm256_mul_ps(m.c2, v.z));
}

// c0 x + c1 y + c2 z + c3 in each half.
OXLEN_AVX2_INLINE __m256 TransformPoints(const ColumnPairs& m, const SpreadHalves& p)
{
    return _mm256_add_ps(TransformDirections(m, p), m.c3);
}

OXLEN_AVX2_INLINE __m128 LowHalf(__m256 v)
{
    return _mm256_castps256_ps128(v);
}

OXLEN_AVX2_INLINE __m128 HighHalf(__m256 v)
{
    return _mm256_extractf128_ps(v, 1);
}

#undef OXLEN_AVX2_INLINE
} // namespace stream_simd_avx2
