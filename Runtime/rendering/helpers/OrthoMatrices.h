#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"

class GfxDevice;

// The orthographic set-ups of pixel-space and full-screen drawing.

// Orthographic over the rectangle: left x, right x + width, bottom y, top y + height, near -1, far 100.
void MakeOrthoFromRect(const Rectf& rect, Matrix4x4f& out);

// Where the device needs half-texel offsets: moves the x translation by -0.5 x m00 and the y translation by
// -0.5 x m11 while a render texture is bound, +0.5 x m11 while drawing to the back buffer, the y sign turned
// once more when flipY. Elsewhere nothing.
void ApplyHalfTexelOffset(const GfxDevice& device, bool flipY, Matrix4x4f& matrix);

// The rectangle's orthographic matrix, offset, as the device's projection; the identity view when asked.
void SetupPixelProjection(const Rectf& rect, GfxDevice& device, bool setIdentityView, bool flipY);

// Projection over 0..1 in x and y, shifted by half a pixel of the viewport where the device needs it and
// noOffset is false; the identity view. Blits and cube faces use near -1 and far 100.
void LoadFullScreenOrthoMatrix(bool noOffset, GfxDevice& device, float nearPlane, float farPlane);
