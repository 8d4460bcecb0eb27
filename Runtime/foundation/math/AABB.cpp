/*
 * Tests points against a box and lists box corners in two different orders, which callers must not
 * mix.
 */
#include "Runtime/foundation/math/AABB.h"

bool AABB::Contains(const Vector3f& p) const
{
    Vector3f min = GetMin();
    Vector3f max = GetMax();
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
}

void GetAABBCorners(const AABB& box, Vector3f out[8])
{
    Vector3f min = box.GetMin();
    Vector3f max = box.GetMax();
    // For example, i = 5 is binary 101 and gives (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        out[i] = Vector3f((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
}

void GetMinMaxAABBCorners(const MinMaxAABB& box, Vector3f out[8])
{
    const Vector3f& min = box.m_Min;
    const Vector3f& max = box.m_Max;
    // Corner i + 4 is corner i moved to max z. The corner (max x, max y, min z) is entry 2 here
    // but entry 3 in GetAABBCorners.
    out[0] = Vector3f(min.x, min.y, min.z);
    out[1] = Vector3f(max.x, min.y, min.z);
    out[2] = Vector3f(max.x, max.y, min.z);
    out[3] = Vector3f(min.x, max.y, min.z);
    out[4] = Vector3f(min.x, min.y, max.z);
    out[5] = Vector3f(max.x, min.y, max.z);
    out[6] = Vector3f(max.x, max.y, max.z);
    out[7] = Vector3f(min.x, max.y, max.z);
}
