#pragma once
// Four-wide helpers shared by the matrix and vertex stream kernels. Every product is a multiply followed
// by an add in the order of the scalar formula (column 0 term first, translation last), so each lane
// rounds exactly as the scalar expression m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r] does.
// Loads touch exactly the bytes of the component they read; stores may spill past a component only
// into bytes of the same output stream that are written afterwards.
#include <emmintrin.h>

namespace stream_simd
{
struct Columns
{
    __m128 c0;
    __m128 c1;
    __m128 c2;
    __m128 c3;
};

[[gnu::always_inline]] inline Columns LoadColumns(const float* m)
{
    return Columns{_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

// Columns of a * wa + b * wb, element by element.
[[gnu::always_inline]] inline Columns BlendColumns(const float* a, __m128 wa, const float* b, __m128 wb)
{
    return Columns{_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a), wa), _mm_mul_ps(_mm_loadu_ps(b), wb)),
                   _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a + 4), wa), _mm_mul_ps(_mm_loadu_ps(b + 4), wb)),
                   _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a + 8), wa), _mm_mul_ps(_mm_loadu_ps(b + 8), wb)),
                   _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(a + 12), wa), _mm_mul_ps(_mm_loadu_ps(b + 12), wb))};
}

// sum + m * w, element by element.
[[gnu::always_inline]] inline Columns AddWeightedColumns(const Columns& sum, const float* m, __m128 w)
{
    return Columns{_mm_add_ps(sum.c0, _mm_mul_ps(_mm_loadu_ps(m), w)),
                   _mm_add_ps(sum.c1, _mm_mul_ps(_mm_loadu_ps(m + 4), w)),
                   _mm_add_ps(sum.c2, _mm_mul_ps(_mm_loadu_ps(m + 8), w)),
                   _mm_add_ps(sum.c3, _mm_mul_ps(_mm_loadu_ps(m + 12), w))};
}

[[gnu::always_inline]] inline __m128 Splat(const float* at)
{
    return _mm_set1_ps(*at);
}

// c0 x + c1 y + c2 z for the three floats at v.
[[gnu::always_inline]] inline __m128 TransformDirection(const Columns& m, const float* v)
{
    __m128 r = _mm_mul_ps(m.c0, Splat(v));
    r = _mm_add_ps(r, _mm_mul_ps(m.c1, Splat(v + 1)));
    return _mm_add_ps(r, _mm_mul_ps(m.c2, Splat(v + 2)));
}

// c0 x + c1 y + c2 z + c3 for the three floats at p.
[[gnu::always_inline]] inline __m128 TransformPoint(const Columns& m, const float* p)
{
    return _mm_add_ps(TransformDirection(m, p), m.c3);
}

// Lanes 0-2 of v, exactly 12 bytes.
[[gnu::always_inline]] inline void Store3(void* at, __m128 v)
{
    float* out = static_cast<float*>(at);
    _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
    _mm_store_ss(out + 2, _mm_movehl_ps(v, v));
}

// Lanes 0-2 of v and a fourth float that spills into the next component; only for a component that is
// followed by another one written after it.
[[gnu::always_inline]] inline void Store3Spill(void* at, __m128 v)
{
    _mm_storeu_ps(static_cast<float*>(at), v);
}

// Lanes 0-2 of v: the exact 12 bytes for the last vertex of a stream, a spilling store before another
// vertex that overwrites the spill.
[[gnu::always_inline]] inline void Store3Final(void* at, __m128 v, bool lastVertex)
{
    if (lastVertex)
        Store3(at, v);
    else
        Store3Spill(at, v);
}

// Lanes 0-2 of v followed by lane 0 of w, 16 bytes.
[[gnu::always_inline]] inline void Store3W(void* at, __m128 v, __m128 w)
{
    __m128 zw = _mm_unpacklo_ps(_mm_movehl_ps(v, v), w);
    _mm_storeu_ps(static_cast<float*>(at), _mm_shuffle_ps(v, zw, _MM_SHUFFLE(1, 0, 1, 0)));
}

// c0 b[0] + c1 b[1] + c2 b[2] + c3 b[3] for the four lanes of column b.
[[gnu::always_inline]] inline __m128 CombineColumns(const Columns& a, __m128 b)
{
    __m128 r = _mm_mul_ps(a.c0, _mm_shuffle_ps(b, b, _MM_SHUFFLE(0, 0, 0, 0)));
    r = _mm_add_ps(r, _mm_mul_ps(a.c1, _mm_shuffle_ps(b, b, _MM_SHUFFLE(1, 1, 1, 1))));
    r = _mm_add_ps(r, _mm_mul_ps(a.c2, _mm_shuffle_ps(b, b, _MM_SHUFFLE(2, 2, 2, 2))));
    return _mm_add_ps(r, _mm_mul_ps(a.c3, _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 3, 3, 3))));
}

// a x b as columns.
[[gnu::always_inline]] inline Columns MultiplyColumns(const Columns& a, const Columns& b)
{
    return Columns{CombineColumns(a, b.c0), CombineColumns(a, b.c1), CombineColumns(a, b.c2),
                   CombineColumns(a, b.c3)};
}

[[gnu::always_inline]] inline void StoreColumns(float* m, const Columns& columns)
{
    _mm_storeu_ps(m, columns.c0);
    _mm_storeu_ps(m + 4, columns.c1);
    _mm_storeu_ps(m + 8, columns.c2);
    _mm_storeu_ps(m + 12, columns.c3);
}
} // namespace stream_simd
