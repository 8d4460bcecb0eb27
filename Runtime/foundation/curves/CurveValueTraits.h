#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

// What a curve needs of its value type: the zero value and access to its float components.
template <class T> struct CurveValueTraits;

template <> struct CurveValueTraits<float>
{
    static constexpr int kComponentCount = 1;
    // A segment is stepped per component.
    static constexpr bool kStepsAllComponents = false;
    static constexpr float Zero() { return 0.0f; }
    static constexpr float Component(const float& v, int) { return v; }
    static constexpr float& Component(float& v, int) { return v; }
};

template <> struct CurveValueTraits<Vector3f>
{
    static constexpr int kComponentCount = 3;
    static constexpr bool kStepsAllComponents = false;
    static constexpr Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
    static constexpr float Component(const Vector3f& v, int i) { return v[i]; }
    static constexpr float& Component(Vector3f& v, int i) { return v[i]; }
};

template <> struct CurveValueTraits<Quaternionf>
{
    static constexpr int kComponentCount = 4;
    // An infinite slope in any component steps the whole rotation.
    static constexpr bool kStepsAllComponents = true;
    static constexpr Quaternionf Zero() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }
    static constexpr float Component(const Quaternionf& q, int i)
    {
        return i == 0 ? q.x : (i == 1 ? q.y : (i == 2 ? q.z : q.w));
    }
    static constexpr float& Component(Quaternionf& q, int i)
    {
        return i == 0 ? q.x : (i == 1 ? q.y : (i == 2 ? q.z : q.w));
    }
};
