#include "Runtime/foundation/math/Barycentric.h"

#include <cmath>

Vector4f BarycentricCoordinates3DTriangle(const Vector3f triangle[3], const Vector3f& p)
{
    const Vector3f& a = triangle[0];
    const Vector3f& b = triangle[1];
    const Vector3f& c = triangle[2];
    Vector3f n = Cross(b - a, c - a);

    // Project onto the plane of the two remaining axes s and t; m is the projected double area.
    int s;
    int t;
    float m;
    float absX = std::fabs(n.x);
    float absY = std::fabs(n.y);
    float absZ = std::fabs(n.z);
    if (absX >= absY && absX >= absZ)
    {
        s = 1;
        t = 2;
        m = n.x;
    }
    else if (absY >= absZ)
    {
        s = 0;
        t = 2;
        m = -n.y;
    }
    else
    {
        s = 0;
        t = 1;
        m = n.z;
    }

    float u = ((p[s] - b[s]) * (b[t] - c[t]) - (p[t] - b[t]) * (b[s] - c[s])) / m;
    float v = ((p[s] - c[s]) * (c[t] - a[t]) - (p[t] - c[t]) * (c[s] - a[s])) / m;
    return Vector4f(u, v, 1.0f - u - v, 1.0f / m);
}
