#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Plane.h"

#include <cstdint>

class Matrix4x4f;

// Keeps the part of a polygon on the positive side of a plane (Sutherland-Hodgman). Vertex counts are
// bytes. A polygon of two vertices or fewer, or one wholly behind the plane, gives outCount 0 and false.
// Every crossing point emitted into out is also appended to newPoints at newCount, which is advanced.
// out must have room for min(2 count, 255) vertices and newPoints for 255 - newCount; no more are
// written.
bool ClipPolygonByPlane(uint8_t count, const Vector3f* in, const Plane& plane, uint8_t& outCount,
                        Vector3f* out, uint8_t& newCount, Vector3f* newPoints);

// Clips each polygon (its vertex count in counts, its vertices after the previous polygon's) by the
// plane, projects the vertices through m with division by w (the origin where w is within 1e-7 of 0),
// grows bounds over them, and finally limits bounds to [-1, 1] in x and y. bounds is initialised by the
// caller.
void ClipPolygonsProjectedBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                 const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds);

// The clipping step with explicit room in out and newPoints; emitting stops when either is full.
bool ClipPolygonByPlaneWithin(uint8_t count, const Vector3f* in, const Plane& plane, uint8_t& outCount,
                              Vector3f* out, uint8_t outCapacity, uint8_t& newCount, Vector3f* newPoints,
                              uint8_t newCapacity);
