/*
 * Evaluates keyframed curves by finding the segment around a time, fitting a cubic to it and
 * keeping that cubic for the next call. Evaluate and EvaluateClamp first try their own cache; on a
 * miss they use FindIndex and CalculateCacheData, or SetConstantCache outside the keys, and then
 * read the result through EvaluateCache. Ping-pong and unknown wrap modes go through
 * EvaluateWithoutCache, which wraps the time and computes the value directly. Methods that edit
 * keys invalidate both caches, because a cached cubic and its time window are copies that do not
 * follow the keys.
 */
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/threads/ThreadOwnerCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Serves two purposes: as a cache's start time it marks the cache invalid, and as a key's slope it
// makes the segment stepped.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Segments shorter than this are fitted as if they were this long.
constexpr float kMinimumSegmentLength = 0.0001f;
// How far before t a constant cache ahead of the first key starts.
constexpr float kPreClampCacheLength = 1000.0f;

// The Hermite cubic of one component: value difference dy over dx with the slopes m1 (left) and m2 (right).
void FitCubic(float dx, float dy, float m1, float m2, float& a, float& b)
{
    // With c = m1, these make the cubic rise by dy at x = dx and end with slope m2. For dx = 2, dy
    // = 4 and flat slopes, a = -1 and b = 3, so x = 2 gives -8 + 12 = 4.
    a = (dx * m1 + dx * m2 - 2.0f * dy) / (dx * dx * dx);
    b = (3.0f * dy - 2.0f * dx * m1 - dx * m2) / (dx * dx);
}
} // namespace

template <class T>
AnimationCurveTpl<T>::Cache::Cache()
    : time(kInfinity), timeEnd(0.0f), a(CurveValueTraits<T>::Zero()), b(CurveValueTraits<T>::Zero()),
      c(CurveValueTraits<T>::Zero()), d(CurveValueTraits<T>::Zero())
{
}

template <class T> void AnimationCurveTpl<T>::InvalidateCache()
{
    // Index 0 is only a starting hint for FindIndex; the infinite time is what makes the window
    // test fail.
    m_Cache.index = 0;
    m_Cache.time = kInfinity;
    m_ClampCache.index = 0;
    m_ClampCache.time = kInfinity;
}

template <class T> std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template <class T> int AnimationCurveTpl<T>::AddKey(const Keyframe& key)
{
    InvalidateCache();
    auto position = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    // lower_bound stops at the first key that is not earlier, so a key with an equal time can only
    // be here.
    if (position != m_Curve.end() && position->time == key.time)
        return -1;
    auto inserted = m_Curve.insert(position, key);
    return static_cast<int>(inserted - m_Curve.begin());
}

template <class T> void AnimationCurveTpl<T>::RemoveKeys(int first, int last)
{
    int count = GetKeyCount();
    // Limits are clamped, so (-2, 100) on three keys erases all three, and a reversed range erases
    // none.
    first = std::max(first, 0);
    last = std::min(last, count);
    if (first < last)
        m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::ScaleTime(float s)
{
    using Traits = CurveValueTraits<T>;
    for (Keyframe& key : m_Curve)
    {
        // The scale must be above zero, or the keys lose their increasing order. Slopes are value
        // per time: doubling the times turns a slope of 3 into 1.5, while an infinite slope stays
        // infinite and the segment stays stepped.
        key.time *= s;
        for (int i = 0; i < Traits::kComponentCount; ++i)
        {
            Traits::Component(key.inSlope, i) /= s;
            Traits::Component(key.outSlope, i) /= s;
        }
    }
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::FindIndex(const Cache& cache, float t, int& lhs, int& rhs) const
{
    const int count = GetKeyCount();
    const int a = cache.index;
    // The hint is used only when it names a key (a corrupted index falls back to the search).
    if (a >= 0 && a < count)
    {
        // Walks forward over segments a to a + 2. The first later key ends the segment, since the
        // tests before it showed that t is not below its left key. With keys at 0, 1, 2, 3, 4,
        // hint 2 and t = 3.5, the second step gives 3 and 4.
        if (t > m_Curve[a].time)
        {
            for (int i = 0; i < 3; ++i)
            {
                if (a + i + 1 < count && t < m_Curve[a + i + 1].time)
                {
                    lhs = a + i;
                    rhs = std::min(a + i + 1, count - 1);
                    return;
                }
            }
        }
        else
        {
            // Walks back over keys a to a - 2; the first step matches only when t equals the time
            // of key a.
            for (int i = 0; i < 3; ++i)
            {
                if (a - i >= 0 && t >= m_Curve[a - i].time)
                {
                    lhs = a - i;
                    rhs = std::min(a - i + 1, count - 1);
                    return;
                }
            }
        }
    }

    // Finds the first key strictly later than t, so a time exactly on a key belongs to the segment
    // that starts there. With keys at 0, 1, 2, t = 1 gives k = 2 and the segment 1..2.
    auto next = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    int k = static_cast<int>(next - m_Curve.begin());
    // A time before the first key (a wrapped time rounded below it) takes the first segment.
    lhs = std::max(k - 1, 0);
    // At or past the last key both indices name that key, which gives a segment of zero length.
    rhs = std::min(k, count - 1);
}

template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const
{
    using Traits = CurveValueTraits<T>;
    const Keyframe& left = m_Curve[lhs];
    const Keyframe& right = m_Curve[rhs];
    // The window is stored in the caller's unwrapped time, so later calls in the same repetition
    // hit it without wrapping again. With keys at 0 and 2, t = 5 wraps to 1, the offset is 4 and
    // the window is 4 to 6.
    cache.time = left.time + timeOffset;
    cache.timeEnd = right.time + timeOffset;
    cache.index = lhs;

    // The lower limit keeps FitCubic from dividing by zero, also when both indices name the same
    // key.
    float dx = right.time - left.time;
    if (dx < kMinimumSegmentLength)
        dx = kMinimumSegmentLength;

    bool anyStepped = false;
    for (int i = 0; i < Traits::kComponentCount; ++i)
    {
        float m1 = Traits::Component(left.outSlope, i);
        float m2 = Traits::Component(right.inSlope, i);
        float dy = Traits::Component(right.value, i) - Traits::Component(left.value, i);
        float& a = Traits::Component(cache.a, i);
        float& b = Traits::Component(cache.b, i);
        FitCubic(dx, dy, m1, m2, a, b);
        Traits::Component(cache.c, i) = m1;
        Traits::Component(cache.d, i) = Traits::Component(left.value, i);

        // An infinite slope has spoiled the fit above, so the coefficients are replaced by zeros
        // and the component holds the left key's value through d.
        bool stepped = m1 == kInfinity || m2 == kInfinity;
        anyStepped = anyStepped || stepped;
        if (stepped)
        {
            a = 0.0f;
            b = 0.0f;
            Traits::Component(cache.c, i) = 0.0f;
        }
    }

    // Clears the other components too, so that a rotation is held whole instead of mixing held and
    // moving components.
    if (Traits::kStepsAllComponents && anyStepped)
    {
        cache.a = Traits::Zero();
        cache.b = Traits::Zero();
        cache.c = Traits::Zero();
    }
}

template <class T>
void AnimationCurveTpl<T>::SetConstantCache(Cache& cache, int index, float time, float timeEnd,
                                            const T& value)
{
    cache.index = index;
    cache.time = time;
    cache.timeEnd = timeEnd;
    cache.a = CurveValueTraits<T>::Zero();
    cache.b = CurveValueTraits<T>::Zero();
    cache.c = CurveValueTraits<T>::Zero();
    cache.d = value;
}

template <class T> T AnimationCurveTpl<T>::EvaluateCache(const Cache& cache, float t)
{
    using Traits = CurveValueTraits<T>;
    // x counts from the window's start, which already includes any time offset.
    float x = t - cache.time;
    T result = Traits::Zero();
    for (int i = 0; i < Traits::kComponentCount; ++i)
    {
        Traits::Component(result, i) =
            Traits::Component(cache.d, i) +
            x * (Traits::Component(cache.c, i) +
                 x * (Traits::Component(cache.b, i) + x * Traits::Component(cache.a, i)));
    }
    return result;
}

template <class T> float AnimationCurveTpl<T>::Evaluate(float t) requires std::is_same_v<T, float>
{
    CheckNotOnMixingThread("AnimationCurve::Evaluate");
    const int count = GetKeyCount();
    if (count == 0)
        return 0.0f;
    if (count == 1)
        return m_Curve[0].value;
    // The window is half open: at timeEnd the next segment takes over.
    if (m_Cache.time <= t && t < m_Cache.timeEnd)
        return EvaluateCache(m_Cache, t);

    const float begin = m_Curve.front().time;
    const float end = m_Curve.back().time;
    const float range = end - begin;
    int lhs = 0;
    int rhs = 0;
    // The end itself counts as outside. A repeating curve with keys at 0 and 2 therefore gives the
    // first key's value at t = 2.
    if (t >= end)
    {
        if (m_PostInfinity == kWrapClamp)
        {
            // The window has no upper end, so later times past the last key hit the cache.
            SetConstantCache(m_Cache, count - 1, end, kInfinity, m_Curve.back().value);
        }
        else if (m_PostInfinity == kWrapRepeat)
        {
            float wrapped = begin + (t - begin) - range * std::floor((t - begin) / range);
            // Rounding can push the wrapped time slightly out of the key range.
            wrapped = std::clamp(wrapped, begin, end);
            FindIndex(m_Cache, wrapped, lhs, rhs);
            CalculateCacheData(m_Cache, lhs, rhs, t - wrapped);
        }
        else
        {
            // A time offset can shift a cached segment but not mirror it, as the backward half of
            // a ping-pong needs.
            return EvaluateWithoutCache(t);
        }
    }
    else if (t < begin)
    {
        if (m_PreInfinity == kWrapClamp)
        {
            // An earlier time than this window's start misses the cache and builds a new window
            // around itself.
            SetConstantCache(m_Cache, 0, t - kPreClampCacheLength, begin, m_Curve.front().value);
        }
        else if (m_PreInfinity == kWrapRepeat)
        {
            float wrapped = begin + (t - begin) - range * std::floor((t - begin) / range);
            FindIndex(m_Cache, wrapped, lhs, rhs);
            CalculateCacheData(m_Cache, lhs, rhs, t - wrapped);
        }
        else
        {
            return EvaluateWithoutCache(t);
        }
    }
    else
    {
        FindIndex(m_Cache, t, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(m_Cache, t);
}

template <class T> T AnimationCurveTpl<T>::EvaluateClamp(float t)
{
    CheckNotOnMixingThread("AnimationCurve::EvaluateClamp");
    const int count = GetKeyCount();
    if (count == 0)
        return CurveValueTraits<T>::Zero();
    if (count == 1)
        return m_Curve[0].value;
    // Uses a separate cache because outside the keys the same t can have another value under the
    // wrap modes.
    if (m_ClampCache.time <= t && t < m_ClampCache.timeEnd)
        return EvaluateCache(m_ClampCache, t);

    // A time equal to the last key's goes to the segment search instead. Both indices then name
    // the last key, x is 0 and the result is that key's value.
    if (t > m_Curve.back().time)
    {
        SetConstantCache(m_ClampCache, count - 1, m_Curve.back().time, kInfinity, m_Curve.back().value);
    }
    else if (t < m_Curve.front().time)
    {
        SetConstantCache(m_ClampCache, 0, t - kPreClampCacheLength, m_Curve.front().time,
                         m_Curve.front().value);
    }
    else
    {
        int lhs = 0;
        int rhs = 0;
        FindIndex(m_ClampCache, t, lhs, rhs);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return EvaluateCache(m_ClampCache, t);
}

template <class T> float AnimationCurveTpl<T>::WrapTime(float t) const requires std::is_same_v<T, float>
{
    if (m_Curve.empty())
        return t;
    const float begin = m_Curve.front().time;
    const float end = m_Curve.back().time;
    // Both end times are kept as they are, so the last key's time does not wrap to the first.
    if (t >= begin && t <= end)
        return t;

    const int32_t mode = t < begin ? m_PreInfinity : m_PostInfinity;
    if (mode == kWrapClamp)
        return t < begin ? begin : end;

    const float range = end - begin;
    if (mode == kWrapPingPong)
    {
        // Folds the time into a period of twice the range, with u running from -range to range.
        // With keys at 0 and 2, t = 3 gives u = 1 and the time 1, and t = 4 gives u = -2 and the
        // time 0.
        float u = (t - begin) - 2.0f * range * std::floor((t - begin) / (2.0f * range)) - range;
        return begin + (range - std::fabs(u));
    }
    return begin + (t - begin) - range * std::floor((t - begin) / range);
}

template <class T>
float AnimationCurveTpl<T>::EvaluateWithoutCache(float t) const requires std::is_same_v<T, float>
{
    CheckNotOnMixingThread("AnimationCurve::EvaluateWithoutCache");
    const int count = GetKeyCount();
    if (count == 0)
        return 0.0f;
    if (count == 1)
        return m_Curve[0].value;

    float wrapped = WrapTime(t);
    int lhs = 0;
    int rhs = 0;
    // The cache serves only as a search hint here and may be invalid, because FindIndex tests the
    // keys themselves.
    FindIndex(m_Cache, wrapped, lhs, rhs);
    const Keyframe& left = m_Curve[lhs];
    const Keyframe& right = m_Curve[rhs];

    float dx = right.time - left.time;
    // A zero length occurs when the time is at the last key, and returning here avoids dividing by
    // it.
    if (dx == 0.0f || left.outSlope == kInfinity || right.inSlope == kInfinity)
        return left.value;

    float s = (wrapped - left.time) / dx;
    // Slopes are per unit of time but s runs from 0 to 1 over the segment, so they are multiplied
    // by its length.
    float m1 = left.outSlope * dx;
    float m2 = right.inSlope * dx;
    float s2 = s * s;
    float s3 = s2 * s;
    // At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125; the two value weights h1 and h3 add
    // up to 1.
    float h1 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h2 = s3 - 2.0f * s2 + s;
    float h3 = 3.0f * s2 - 2.0f * s3;
    float h4 = s3 - s2;
    return h1 * left.value + h2 * m1 + h3 * right.value + h4 * m2;
}

// The member templates are defined in this source file, so other files can link only against the
// instantiations made here.
template class AnimationCurveTpl<float>;

// The vector and rotation curves get only the members that do not need a float value: an explicit
// instantiation of the whole class would also reach the float-only members on compilers that do not
// skip members whose constraints fail.
#define INSTANTIATE_VALUE_CURVE_MEMBERS(T)                                                                   \
    template AnimationCurveTpl<T>::Cache::Cache();                                                           \
    template void AnimationCurveTpl<T>::InvalidateCache();                                                   \
    template std::pair<float, float> AnimationCurveTpl<T>::GetRange() const;                                 \
    template int AnimationCurveTpl<T>::AddKey(const Keyframe& key);                                          \
    template void AnimationCurveTpl<T>::RemoveKeys(int first, int last);                                     \
    template void AnimationCurveTpl<T>::ScaleTime(float s);                                                  \
    template T AnimationCurveTpl<T>::EvaluateClamp(float t);                                                 \
    template void AnimationCurveTpl<T>::FindIndex(const Cache& cache, float t, int& lhs, int& rhs) const;    \
    template void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) \
        const;

// A further value type needs its own CurveValueTraits and a line here.
INSTANTIATE_VALUE_CURVE_MEMBERS(Vector3f)
INSTANTIATE_VALUE_CURVE_MEMBERS(Quaternionf)
