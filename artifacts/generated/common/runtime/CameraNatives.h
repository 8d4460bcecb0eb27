#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The natives of OxlenEngine.Camera. Every camera is required: a null or destroyed one raises
// System.NullReferenceException. Enumerations (rendering path, clear flags, trigger interaction) pass as
// their numbers.
namespace camera_natives
{
// The setters of the projection (field of view, orthographic size and kind, aspect) mark the camera's
// matrices for recomputation.
void SetFieldOfView(ScriptingObject* self, float value);
float GetNearClipPlane(ScriptingObject* self);
float GetFarClipPlane(ScriptingObject* self);
void SetRenderingPath(ScriptingObject* self, int32_t value);
// The path the camera really draws with.
int32_t GetActualRenderingPath(ScriptingObject* self);
void SetHdr(ScriptingObject* self, bool value);
float GetOrthographicSize(ScriptingObject* self);
void SetOrthographicSize(ScriptingObject* self, float value);
void SetOrthographic(ScriptingObject* self, bool value);
float GetDepth(ScriptingObject* self);
// The aspect becomes explicit.
void SetAspect(ScriptingObject* self, float value);
int32_t GetCullingMask(ScriptingObject* self);
void SetCullingMask(ScriptingObject* self, int32_t value);
int32_t GetEventMask(ScriptingObject* self);
void GetBackgroundColor(ScriptingObject* self, ColorRGBA* value);
void SetBackgroundColor(ScriptingObject* self, const ColorRGBA* value);
void SetRect(ScriptingObject* self, const Rectf* value);
void GetPixelRect(ScriptingObject* self, Rectf* value);
// The wrapper of the target render texture; null when the camera draws to the screen.
ScriptingObject* GetTargetTexture(ScriptingObject* self);
// The texture is optional: null (or destroyed) draws to the screen again.
void SetTargetTexture(ScriptingObject* self, ScriptingObject* texture);
// The size of the rounded pixel rectangle.
int32_t GetPixelWidth(ScriptingObject* self);
int32_t GetPixelHeight(ScriptingObject* self);
int32_t GetClearFlags(ScriptingObject* self);
void SetClearFlags(ScriptingObject* self, int32_t value);
void SetUseOcclusionCulling(ScriptingObject* self, bool value);
Vector3f WorldToScreenPoint(ScriptingObject* camera, const Vector3f* position);
Vector3f ScreenToWorldPoint(ScriptingObject* camera, const Vector3f* position);
Vector3f ScreenToViewportPoint(ScriptingObject* camera, const Vector3f* position);
// Through the position's x and y.
Ray ScreenPointToRay(ScriptingObject* camera, const Vector3f* position);

// The camera (exactly the camera class) of the first game object tagged "MainCamera" whose camera is
// enabled, in the tag registry's order; null when none.
ScriptingObject* GetMain();
// The cameras drawing to the screen, then those drawing into a texture, in their list order.
ScriptingArray* GetAllCameras();
int32_t GetAllCamerasCount();
// Writes the cameras from index 0 (null for one that no longer exists) and null after them; answers the
// count. A null array raises System.NullReferenceException "(null)", a shorter one System.ArgumentException
// kCamerasArrayTooSmall.
int32_t FillAllCameras(ScriptingArray* cameras);
constexpr const char* kCamerasArrayTooSmall =
    "Passed in array to fill with cameras is to small to hold the number of cameras. Use "
    "Camera.allCamerasCount to get the needed size.";

// The game object the ray (its direction normalised) hits within the distance on the layers of the camera's
// culling mask and event mask without layer 2 (the layer mask argument is not used): the hit collider's
// rigidbody's game object, else the collider's. Null without a physics module, for a distance below the
// float epsilon, a ray without direction or no hit.
ScriptingObject* RaycastTry(ScriptingObject* camera, const Ray* ray, float distance, int32_t layerMask,
                            int32_t queryTriggerInteraction);
// The same through the 2D physics manager.
ScriptingObject* RaycastTry2D(ScriptingObject* camera, const Ray* ray, float distance, int32_t layerMask);
} // namespace camera_natives
