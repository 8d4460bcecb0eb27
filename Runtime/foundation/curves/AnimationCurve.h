#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/curves/Keyframe.h"
#include "Runtime/foundation/math/ValueMetaFlags.h"

#include <cstdint>
#include <type_traits>
#include <utility>

// Behaviour of a float curve before its first and after its last key. Evaluate caches clamp and repeat;
// any other value is evaluated without the cache, 0 ping-ponging and every other value repeating.
enum CurveWrapMode : int32_t
{
    kWrapPingPong = 0,
    kWrapRepeat = 1,
    kWrapClamp = 2,
};

// A keyframed curve evaluated as cubic Hermite segments, with the cubic of the segment evaluated last
// cached. Keys are kept sorted by strictly increasing time. The float curve evaluates with its wrap modes;
// the vector and quaternion curves (and EvaluateClamp of every curve) clamp to the end keys. Evaluation
// writes the caches: one curve must not be evaluated from two threads at once.
template <class T> class AnimationCurveTpl
{
public:
    using Keyframe = KeyframeTpl<T>;

    // The cubic d + x (c + x (b + x a)), x = t - time, of one segment, valid for time <= t < timeEnd.
    // A time of +infinity marks the cache invalid.
    struct Cache
    {
        int32_t index = 0; // the segment's left key
        float time;
        float timeEnd;
        T a;
        T b;
        T c;
        T d;

        Cache();
    };

    // Marks both caches invalid; every key edit calls it.
    void InvalidateCache();

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[index]; }

    int32_t GetPreInfinity() const { return m_PreInfinity; }
    int32_t GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int32_t mode) { m_PreInfinity = mode; }
    void SetPostInfinity(int32_t mode) { m_PostInfinity = mode; }

    // (first key time, last key time); (+infinity, -infinity) for an empty curve.
    std::pair<float, float> GetRange() const;

    // Inserts the key at its place and returns its index; a key at a time already present is refused
    // with -1.
    int AddKey(const Keyframe& key);
    // Erases the keys [first, last).
    void RemoveKeys(int first, int last);
    // Times scaled by s, slopes divided by s.
    void ScaleTime(float s);

    // The value at t with the wrap modes.
    float Evaluate(float t) requires std::is_same_v<T, float>;
    // The value at t, clamped to the end keys; zero for an empty curve. A rotation is not normalised.
    T EvaluateClamp(float t);

    // The left and right keys of the segment holding t (the right one is the last key past the end),
    // trying the cache's segment and its next three neighbours before a bisection search. The curve has
    // at least one key.
    void FindIndex(const Cache& cache, float t, int& lhs, int& rhs) const;
    // Fits the cubic of the segment lhs..rhs, moved in time by timeOffset, into the cache.
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;
    // Hermite evaluation at the wrapped time, leaving the cache untouched.
    float EvaluateWithoutCache(float t) const requires std::is_same_v<T, float>;
    // t moved into the key range by the wrap modes.
    float WrapTime(float t) const requires std::is_same_v<T, float>;

    static const char* GetTypeString() requires std::is_same_v<T, float> { return "AnimationCurve"; }
    // Version 2: "m_Curve", "m_PreInfinity", "m_PostInfinity"; reading invalidates the caches.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) requires std::is_same_v<T, float>
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", kValuePartMetaFlag);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", kValuePartMetaFlag);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", kValuePartMetaFlag);
        if (transfer.IsReading())
            InvalidateCache();
    }

private:
    static void SetConstantCache(Cache& cache, int index, float time, float timeEnd, const T& value);
    static T EvaluateCache(const Cache& cache, float t);

    Cache m_Cache;
    Cache m_ClampCache;
    dynamic_array<Keyframe> m_Curve{kMemAnimation};
    int32_t m_PreInfinity = kWrapClamp;
    int32_t m_PostInfinity = kWrapClamp;
};

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

extern template class AnimationCurveTpl<float>;
