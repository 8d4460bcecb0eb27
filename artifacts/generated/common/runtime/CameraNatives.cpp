#include "artifacts/generated/common/runtime/CameraNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/Physics2DInterface.h"
#include "Runtime/player/loop/RaycastInterface.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "script_api/cameras/Camera.h"

#include <limits>
#include <list>

namespace camera_natives
{
namespace
{
// Layer 2 never takes part in the mouse's ray casts.
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;
constexpr float kMinimumDirectionLength = 1e-5f;

Camera* Unwrap(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Camera>(handle);
}

uint32_t CameraCount()
{
    const RenderCameraList* cameras = GetRenderCameraList();
    if (cameras == nullptr)
        return 0;
    return static_cast<uint32_t>(cameras->GetOnscreenCameras().size() +
                                 cameras->GetOffscreenCameras().size());
}

// The screen cameras, then the texture cameras, from index 0 (null for a camera that is gone); null after.
void WriteCameras(ScriptingArray* array)
{
    int32_t index = 0;
    if (const RenderCameraList* cameras = GetRenderCameraList())
        for (const std::list<PPtr<Camera>>* list :
             {&cameras->GetOnscreenCameras(), &cameras->GetOffscreenCameras()})
            for (const PPtr<Camera>& camera : *list)
                ScriptingArraySetObject(array, index++,
                                        GetOrCreateScriptingWrapper(static_cast<Camera*>(camera)));
    for (const int32_t length = static_cast<int32_t>(ScriptingArrayLength(array)); index < length; ++index)
        ScriptingArraySetObject(array, index, nullptr);
}

// The ray with its direction normalised, for a cast the camera may make: false for a distance below the
// float epsilon or a direction without length.
bool CastableRay(const Ray& ray, float distance, Ray& normalized)
{
    if (distance < std::numeric_limits<float>::epsilon())
        return false;
    const float length = Magnitude(ray.direction);
    if (!(length > kMinimumDirectionLength))
        return false;
    normalized = Ray(ray.origin, ray.direction / length);
    return true;
}

uint32_t MouseLayers(const Camera& camera)
{
    return camera.GetCullingMask() & camera.GetEventMask() & ~kIgnoreRaycastLayerBit;
}
} // namespace

void SetFieldOfView(ScriptingObject* self, float value)
{
    Unwrap(self)->SetFieldOfView(value);
}

float GetNearClipPlane(ScriptingObject* self)
{
    return Unwrap(self)->GetNear();
}

float GetFarClipPlane(ScriptingObject* self)
{
    return Unwrap(self)->GetFar();
}

void SetRenderingPath(ScriptingObject* self, int32_t value)
{
    Unwrap(self)->SetRenderingPath(value);
}

int32_t GetActualRenderingPath(ScriptingObject* self)
{
    return Unwrap(self)->GetRenderingPath();
}

void SetHdr(ScriptingObject* self, bool value)
{
    Unwrap(self)->SetHDR(value);
}

float GetOrthographicSize(ScriptingObject* self)
{
    return Unwrap(self)->GetOrthographicSize();
}

void SetOrthographicSize(ScriptingObject* self, float value)
{
    Unwrap(self)->SetOrthographicSize(value);
}

void SetOrthographic(ScriptingObject* self, bool value)
{
    Unwrap(self)->SetOrthographic(value);
}

float GetDepth(ScriptingObject* self)
{
    return Unwrap(self)->GetDepth();
}

void SetAspect(ScriptingObject* self, float value)
{
    Unwrap(self)->SetAspect(value);
}

int32_t GetCullingMask(ScriptingObject* self)
{
    return static_cast<int32_t>(Unwrap(self)->GetCullingMask());
}

void SetCullingMask(ScriptingObject* self, int32_t value)
{
    Unwrap(self)->SetCullingMask(static_cast<uint32_t>(value));
}

int32_t GetEventMask(ScriptingObject* self)
{
    return static_cast<int32_t>(Unwrap(self)->GetEventMask());
}

void GetBackgroundColor(ScriptingObject* self, ColorRGBA* value)
{
    *value = Unwrap(self)->GetBackgroundColor();
}

void SetBackgroundColor(ScriptingObject* self, const ColorRGBA* value)
{
    Unwrap(self)->SetBackgroundColor(*value);
}

void SetRect(ScriptingObject* self, const Rectf* value)
{
    Unwrap(self)->SetNormalizedViewportRect(*value);
}

void GetPixelRect(ScriptingObject* self, Rectf* value)
{
    *value = Unwrap(self)->GetPixelRect();
}

ScriptingObject* GetTargetTexture(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(DereferencePPtr<Object>(Unwrap(self)->GetTargetTextureID()));
}

void SetTargetTexture(ScriptingObject* self, ScriptingObject* texture)
{
    Unwrap(self)->SetTargetTexture(ScriptingObjectGetInstanceID(texture));
}

int32_t GetPixelWidth(ScriptingObject* self)
{
    return Unwrap(self)->GetPixelRectRounded().width;
}

int32_t GetPixelHeight(ScriptingObject* self)
{
    return Unwrap(self)->GetPixelRectRounded().height;
}

int32_t GetClearFlags(ScriptingObject* self)
{
    return static_cast<int32_t>(Unwrap(self)->GetClearFlags());
}

void SetClearFlags(ScriptingObject* self, int32_t value)
{
    Unwrap(self)->SetClearFlags(value);
}

void SetUseOcclusionCulling(ScriptingObject* self, bool value)
{
    Unwrap(self)->SetOcclusionCulling(value);
}

Vector3f WorldToScreenPoint(ScriptingObject* camera, const Vector3f* position)
{
    Vector3f screen;
    Unwrap(camera)->WorldToScreenPoint(*position, screen);
    return screen;
}

Vector3f ScreenToWorldPoint(ScriptingObject* camera, const Vector3f* position)
{
    return Unwrap(camera)->ScreenToWorldPoint(*position);
}

Vector3f ScreenToViewportPoint(ScriptingObject* camera, const Vector3f* position)
{
    return Unwrap(camera)->ScreenToViewportPoint(*position);
}

Ray ScreenPointToRay(ScriptingObject* camera, const Vector3f* position)
{
    return Unwrap(camera)->ScreenPointToRay(Vector2f(position->x, position->y));
}

ScriptingObject* GetMain()
{
    GameObject* gameObject = FindMainCamera();
    return gameObject != nullptr
               ? GetOrCreateScriptingWrapper(gameObject->FindComponentExact(ClassID::Camera))
               : nullptr;
}

ScriptingArray* GetAllCameras()
{
    ScriptingArray* cameras = ScriptingArrayNew(script_runtime::ClassOf<OxlenEngine::Camera>(),
                                                sizeof(ScriptingObject*), CameraCount());
    WriteCameras(cameras);
    return cameras;
}

int32_t GetAllCamerasCount()
{
    return static_cast<int32_t>(CameraCount());
}

int32_t FillAllCameras(ScriptingArray* cameras)
{
    RaiseNullReferenceIfNull(cameras);
    const uint32_t count = CameraCount();
    if (ScriptingArrayLength(cameras) < count)
        RaiseArgumentException("%s", kCamerasArrayTooSmall);
    WriteCameras(cameras);
    return static_cast<int32_t>(count);
}

ScriptingObject* RaycastTry(ScriptingObject* camera, const Ray* ray, float distance, int32_t,
                            int32_t queryTriggerInteraction)
{
    const Camera& self = *Unwrap(camera);
    IRaycast* raycast = GetRaycastInterface();
    Ray normalized;
    if (raycast == nullptr || !CastableRay(*ray, distance, normalized))
        return nullptr;
    RaycastHit hit;
    if (!raycast->Raycast(normalized, distance, MouseLayers(self), queryTriggerInteraction, hit))
        return nullptr;
    return GetOrCreateScriptingWrapper(raycast->GetHitCollider(hit));
}

ScriptingObject* RaycastTry2D(ScriptingObject* camera, const Ray* ray, float distance, int32_t)
{
    const Camera& self = *Unwrap(camera);
    IPhysics2D* physics = GetPhysics2DManager();
    Ray normalized;
    if (physics == nullptr || !CastableRay(*ray, distance, normalized))
        return nullptr;
    RaycastHit2D hit;
    if (!physics->Raycast(normalized, MouseLayers(self), hit, distance))
        return nullptr;
    return GetOrCreateScriptingWrapper(physics->GetHitObject(hit));
}
} // namespace camera_natives
