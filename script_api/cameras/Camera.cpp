/*
 * Carries the script camera's members over to engine functions through a table of named slots,
 * with the helpers at the top choosing the function signature. Scalars and enumerations pass as
 * plain numbers, while points, rays, rectangles and colours are converted between the script's
 * types and the engine's own. Control also runs the other way: the Fire methods take a camera from
 * the engine and invoke the static delegates that scripts have set. The slots have to be filled
 * through CameraBindingSlots before a bound member is used, and RegisterCamera describes the class
 * to the script runtime.
 */
#include "script_api/cameras/Camera.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/bindings/BoundProperty.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/math/ValueRules.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine
{
namespace
{
// Indexes g_CameraBindings by position: kSetFieldOfView is 0 and the first row, kRaycastTry2D is
// 34 and the last. A value inserted here without its row at the same place shifts every later
// binding by one.
enum CameraBinding
{
    kSetFieldOfView,
    kGetNearClipPlane,
    kGetFarClipPlane,
    kSetRenderingPath,
    kGetActualRenderingPath,
    kSetHdr,
    kGetOrthographicSize,
    kSetOrthographicSize,
    kSetOrthographic,
    kGetDepth,
    kSetAspect,
    kGetCullingMask,
    kSetCullingMask,
    kGetEventMask,
    kGetBackgroundColor,
    kSetBackgroundColor,
    kSetRect,
    kGetPixelRect,
    kGetTargetTexture,
    kSetTargetTexture,
    kGetPixelWidth,
    kGetPixelHeight,
    kGetClearFlags,
    kSetClearFlags,
    kWorldToScreenPoint,
    kScreenToWorldPoint,
    kScreenToViewportPoint,
    kScreenPointToRay,
    kGetMain,
    kGetAllCameras,
    kGetAllCamerasCount,
    kFillAllCameras,
    kSetUseOcclusionCulling,
    kRaycastTry,
    kRaycastTry2D,
};

// The names spell out the full script signature, parameter types included, and are plain strings
// the compiler can't compare with the function types used at the calls. When a parameter changes,
// the name, the type given to Get and the script declaration have to change together.
NamedBindingSlot g_CameraBindings[] = {
    {"OxlenEngine.Camera::set_fieldOfView(System.Single)", {}},
    {"OxlenEngine.Camera::get_nearClipPlane()", {}},
    {"OxlenEngine.Camera::get_farClipPlane()", {}},
    {"OxlenEngine.Camera::set_renderingPath(OxlenEngine.RenderingPath)", {}},
    {"OxlenEngine.Camera::get_actualRenderingPath()", {}},
    {"OxlenEngine.Camera::set_hdr(System.Boolean)", {}},
    {"OxlenEngine.Camera::get_orthographicSize()", {}},
    {"OxlenEngine.Camera::set_orthographicSize(System.Single)", {}},
    {"OxlenEngine.Camera::set_orthographic(System.Boolean)", {}},
    {"OxlenEngine.Camera::get_depth()", {}},
    {"OxlenEngine.Camera::set_aspect(System.Single)", {}},
    {"OxlenEngine.Camera::get_cullingMask()", {}},
    {"OxlenEngine.Camera::set_cullingMask(System.Int32)", {}},
    {"OxlenEngine.Camera::get_eventMask()", {}},
    {"OxlenEngine.Camera::INTERNAL_get_backgroundColor(OxlenEngine.Color&)", {}},
    {"OxlenEngine.Camera::INTERNAL_set_backgroundColor(OxlenEngine.Color&)", {}},
    {"OxlenEngine.Camera::INTERNAL_set_rect(OxlenEngine.Rect&)", {}},
    {"OxlenEngine.Camera::INTERNAL_get_pixelRect(OxlenEngine.Rect&)", {}},
    {"OxlenEngine.Camera::get_targetTexture()", {}},
    {"OxlenEngine.Camera::set_targetTexture(OxlenEngine.RenderTexture)", {}},
    {"OxlenEngine.Camera::get_pixelWidth()", {}},
    {"OxlenEngine.Camera::get_pixelHeight()", {}},
    {"OxlenEngine.Camera::get_clearFlags()", {}},
    {"OxlenEngine.Camera::set_clearFlags(OxlenEngine.CameraClearFlags)", {}},
    {"OxlenEngine.Camera::INTERNAL_CALL_WorldToScreenPoint(OxlenEngine.Camera,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint(OxlenEngine.Camera,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint(OxlenEngine.Camera,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Camera::INTERNAL_CALL_ScreenPointToRay(OxlenEngine.Camera,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Camera::get_main()", {}},
    {"OxlenEngine.Camera::get_allCameras()", {}},
    {"OxlenEngine.Camera::get_allCamerasCount()", {}},
    {"OxlenEngine.Camera::GetAllCameras(OxlenEngine.Camera[])", {}},
    {"OxlenEngine.Camera::set_useOcclusionCulling(System.Boolean)", {}},
    {"OxlenEngine.Camera::INTERNAL_CALL_RaycastTry(OxlenEngine.Camera,OxlenEngine.Ray&,System.Single,System."
     "Int32,OxlenEngine.QueryTriggerInteraction)",
     {}},
    {"OxlenEngine.Camera::INTERNAL_CALL_RaycastTry2D(OxlenEngine.Camera,OxlenEngine.Ray&,System.Single,"
     "System.Int32)",
     {}},
};

using FloatGetter = float (*)(ScriptingObject*);
using FloatSetter = void (*)(ScriptingObject*, float);
using IntGetter = int32_t (*)(ScriptingObject*);
using IntSetter = void (*)(ScriptingObject*, int32_t);
using FlagSetter = void (*)(ScriptingObject*, bool);
using PointConversion = Vector3f (*)(ScriptingObject*, const Vector3f*);

// Serves the float getters. The binding passed in has to be one whose function takes the camera
// alone and returns a float; the enumerator's type doesn't enforce that.
float GetFloat(CameraBinding binding, Camera* self)
{
    return g_CameraBindings[binding].Get<FloatGetter>()(self);
}
void SetFloat(CameraBinding binding, Camera* self, float value)
{
    g_CameraBindings[binding].Get<FloatSetter>()(self, value);
}
// Also carries enumerations, which the callers cast to and from int32_t, so their underlying type
// has to stay 32 bits wide.
int32_t GetInt(CameraBinding binding, Camera* self)
{
    return g_CameraBindings[binding].Get<IntGetter>()(self);
}
void SetInt(CameraBinding binding, Camera* self, int32_t value)
{
    g_CameraBindings[binding].Get<IntSetter>()(self, value);
}
// Kept apart from SetInt because the bound function takes a bool, and calling it through a pointer
// of another type would be undefined.
void SetFlag(CameraBinding binding, Camera* self, bool value)
{
    g_CameraBindings[binding].Get<FlagSetter>()(self, value);
}
// Shared by the three point conversions, whose bindings have the same shape: a camera and a
// pointer to an engine vector in, an engine vector out.
Vector3 ConvertPoint(CameraBinding binding, Camera* self, Vector3& position)
{
    // The engine gets the address of this local copy, so it is valid only during the call and the
    // caller's position stays unchanged.
    const Vector3f point = CopyAs<Vector3f>(position);
    return CopyAs<Vector3>(g_CameraBindings[binding].Get<PointConversion>()(self, &point));
}

// A delegate field is null until a script sets it, so an event without listeners ends here
// quietly.
void Fire(CameraCallback* callback, Camera* cam)
{
    if (callback != nullptr)
        callback->Invoke(cam);
}

// The conversions between script and engine values need both types to have the same size. These
// checks stop the build when one side grows, but not when fields of equal size change places, so
// the field order has to be kept in step by hand.
static_assert(sizeof(Ray) == sizeof(::Ray));
static_assert(sizeof(Rect) == sizeof(Rectf));
static_assert(sizeof(Color) == sizeof(ColorRGBA));
} // namespace

// Exposes the live table for filling; the methods read their slot again at every call, so a later
// change to a slot takes effect at the next call.
std::span<NamedBindingSlot> CameraBindingSlots()
{
    return g_CameraBindings;
}

void CameraCallback::Invoke(Camera* cam)
{
    // The camera is a reference type, so its pointer is the argument itself, not the address of a
    // variable that holds it. The array lives on the stack until the invocation returns.
    void* arguments[] = {cam};
    InvokeWithArguments(arguments);
}

void Camera::set_fieldOfView(float value)
{
    SetFloat(kSetFieldOfView, this, value);
}

float Camera::get_nearClipPlane()
{
    return GetFloat(kGetNearClipPlane, this);
}

float Camera::get_farClipPlane()
{
    return GetFloat(kGetFarClipPlane, this);
}

// The number goes through unchecked, so a value without a named enumerator, such as -1, reaches
// the engine unchanged.
void Camera::set_renderingPath(RenderingPath value)
{
    SetInt(kSetRenderingPath, this, static_cast<int32_t>(value));
}

// Reads a binding of its own, not the value last given to set_renderingPath, so the two can
// differ.
RenderingPath Camera::get_actualRenderingPath()
{
    return static_cast<RenderingPath>(GetInt(kGetActualRenderingPath, this));
}

void Camera::set_hdr(bool value)
{
    SetFlag(kSetHdr, this, value);
}

float Camera::get_orthographicSize()
{
    return GetFloat(kGetOrthographicSize, this);
}

void Camera::set_orthographicSize(float value)
{
    SetFloat(kSetOrthographicSize, this, value);
}

void Camera::set_orthographic(bool value)
{
    SetFlag(kSetOrthographic, this, value);
}

float Camera::get_depth()
{
    return GetFloat(kGetDepth, this);
}

void Camera::set_aspect(float value)
{
    SetFloat(kSetAspect, this, value);
}

int32_t Camera::get_cullingMask()
{
    return GetInt(kGetCullingMask, this);
}

void Camera::set_cullingMask(int32_t value)
{
    SetInt(kSetCullingMask, this, value);
}

int32_t Camera::get_eventMask()
{
    return GetInt(kGetEventMask, this);
}

// The macros supply the public accessors and the INTERNAL_ members that RegisterCamera names. The
// background colour has both directions, rect only a setter and pixelRect only a getter, which
// matches the slots in the table. Each use pairs the script type with the engine type it is copied
// to or from.
OXLEN_BOUND_PROPERTY(Camera, Color, ColorRGBA, backgroundColor, g_CameraBindings[kGetBackgroundColor],
                     g_CameraBindings[kSetBackgroundColor])
OXLEN_BOUND_SETTER(Camera, Rect, Rectf, rect, g_CameraBindings[kSetRect])
OXLEN_BOUND_GETTER(Camera, Rect, Rectf, pixelRect, g_CameraBindings[kGetPixelRect])

RenderTexture* Camera::get_targetTexture()
{
    // The binding returns a plain script object; the cast to RenderTexture is not checked at run
    // time.
    return static_cast<RenderTexture*>(
        g_CameraBindings[kGetTargetTexture].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

// The texture pointer is handed over as it is, null included, since null is a meaningful value
// here.
void Camera::set_targetTexture(RenderTexture* value)
{
    g_CameraBindings[kSetTargetTexture].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(this, value);
}

int32_t Camera::get_pixelWidth()
{
    return GetInt(kGetPixelWidth, this);
}

int32_t Camera::get_pixelHeight()
{
    return GetInt(kGetPixelHeight, this);
}

CameraClearFlags Camera::get_clearFlags()
{
    // The number comes back without a range check, so code that switches on the flags should allow
    // for values it doesn't know.
    return static_cast<CameraClearFlags>(GetInt(kGetClearFlags, this));
}

void Camera::set_clearFlags(CameraClearFlags value)
{
    SetInt(kSetClearFlags, this, static_cast<int32_t>(value));
}

void Camera::set_useOcclusionCulling(bool value)
{
    SetFlag(kSetUseOcclusionCulling, this, value);
}

// Position is this method's own copy, which lets it be passed on by reference to the INTERNAL_CALL
// form without touching the caller's vector. The other point methods work the same way.
Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    return INTERNAL_CALL_WorldToScreenPoint(this, position);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    return INTERNAL_CALL_ScreenToWorldPoint(this, position);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    return INTERNAL_CALL_ScreenToViewportPoint(this, position);
}

Ray Camera::ScreenPointToRay(Vector3 position)
{
    return INTERNAL_CALL_ScreenPointToRay(this, position);
}

// Takes no camera, so the bound function has an empty parameter list. The engine is asked at every
// call and nothing is cached here; the result can be null and needs a test before use.
Camera* Camera::get_main()
{
    return static_cast<Camera*>(g_CameraBindings[kGetMain].Get<ScriptingObject* (*)()>()());
}

// Because each call makes a new array, code that runs every frame does better with
// get_allCamerasCount and GetAllCameras on an array it keeps.
ScriptingArrayOf<Camera*>* Camera::get_allCameras()
{
    return static_cast<ScriptingArrayOf<Camera*>*>(
        g_CameraBindings[kGetAllCameras].Get<ScriptingArray* (*)()>()());
}

int32_t Camera::get_allCamerasCount()
{
    return g_CameraBindings[kGetAllCamerasCount].Get<int32_t (*)()>()();
}

// The array is passed on unchecked; the binding itself raises for a null or short one. Size it
// from get_allCamerasCount first: with three cameras an array of five gets three entries and two
// nulls, while one of two raises.
int32_t Camera::GetAllCameras(ScriptingArrayOf<Camera*>* cameras)
{
    return g_CameraBindings[kFillAllCameras].Get<int32_t (*)(ScriptingArray*)>()(cameras);
}

// Adds the one argument the script signature lacks: UseGlobal leaves the treatment of trigger
// colliders to the physics settings.
GameObject* Camera::RaycastTry(Ray ray, float distance, int32_t layerMask)
{
    return INTERNAL_CALL_RaycastTry(this, ray, distance, layerMask, QueryTriggerInteraction::UseGlobal);
}

// The 2D binding has no trigger argument, so nothing is added here.
GameObject* Camera::RaycastTry2D(Ray ray, float distance, int32_t layerMask)
{
    return INTERNAL_CALL_RaycastTry2D(this, ray, distance, layerMask);
}

// The three Fire methods are static and get the camera as an argument, because the delegates
// belong to the class and are shared by all cameras. A listener tells cameras apart by that
// argument.
void Camera::FireOnPreCull(Camera* cam)
{
    Fire(onPreCull, cam);
}

void Camera::FireOnPreRender(Camera* cam)
{
    Fire(onPreRender, cam);
}

void Camera::FireOnPostRender(Camera* cam)
{
    Fire(onPostRender, cam);
}

// Static with an explicit self, following the script signature in the binding's name, where the
// camera is the first parameter.
Vector3 Camera::INTERNAL_CALL_WorldToScreenPoint(Camera* self, Vector3& position)
{
    return ConvertPoint(kWorldToScreenPoint, self, position);
}

Vector3 Camera::INTERNAL_CALL_ScreenToWorldPoint(Camera* self, Vector3& position)
{
    return ConvertPoint(kScreenToWorldPoint, self, position);
}

Vector3 Camera::INTERNAL_CALL_ScreenToViewportPoint(Camera* self, Vector3& position)
{
    return ConvertPoint(kScreenToViewportPoint, self, position);
}

// Doesn't use ConvertPoint, since its result is a ray and not a vector. Inside this namespace
// plain Ray is the script's type and ::Ray the engine's; the function type has to name the
// engine's, and CopyAs turns the result into the script's.
Ray Camera::INTERNAL_CALL_ScreenPointToRay(Camera* self, Vector3& position)
{
    const Vector3f point = CopyAs<Vector3f>(position);
    return CopyAs<Ray>(
        g_CameraBindings[kScreenPointToRay].Get<::Ray (*)(ScriptingObject*, const Vector3f*)>()(self,
                                                                                                &point));
}

GameObject* Camera::INTERNAL_CALL_RaycastTry(Camera* self, Ray& ray, float distance, int32_t layerMask,
                                             QueryTriggerInteraction queryTriggerInteraction)
{
    // The engine reads its own ray type through a pointer, so the script ray is first copied into
    // a local that outlives the call.
    const ::Ray engineRay = CopyAs<::Ray>(ray);
    return static_cast<GameObject*>(
        g_CameraBindings[kRaycastTry]
            .Get<ScriptingObject* (*)(ScriptingObject*, const ::Ray*, float, int32_t, int32_t)>()(
                self, &engineRay, distance, layerMask, static_cast<int32_t>(queryTriggerInteraction)));
}

GameObject* Camera::INTERNAL_CALL_RaycastTry2D(Camera* self, Ray& ray, float distance, int32_t layerMask)
{
    const ::Ray engineRay = CopyAs<::Ray>(ray);
    // Same path as the 3D cast with one integer fewer. The function type must leave the trigger
    // argument out, as the binding's signature does.
    return static_cast<GameObject*>(
        g_CameraBindings[kRaycastTry2D]
            .Get<ScriptingObject* (*)(ScriptingObject*, const ::Ray*, float, int32_t)>()(
                self, &engineRay, distance, layerMask));
}

void RegisterCamera(script_runtime::ImageBuilder& image)
{
    // Delegates left by an earlier runtime of the process are objects of its heap, which is gone.
    Camera::onPreCull = nullptr;
    Camera::onPreRender = nullptr;
    Camera::onPostRender = nullptr;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    image.Enum<RenderingPath>("OxlenEngine", "RenderingPath");
    image.Enum<CameraClearFlags>("OxlenEngine", "CameraClearFlags");
    // The class pointer is kept because the callback type is registered as nested in it below, so
    // Camera has to be registered first.
    ScriptingClass* camera =
        image.Class<Camera, Behaviour>("OxlenEngine", "Camera", kSealed)
            .StaticField("onPreCull", &Camera::onPreCull)
            .StaticField("onPreRender", &Camera::onPreRender)
            .StaticField("onPostRender", &Camera::onPostRender)
            .Constructor<&Camera::Construct>()
            .Method<&Camera::set_fieldOfView>("set_fieldOfView")
            .Method<&Camera::get_nearClipPlane>("get_nearClipPlane")
            .Method<&Camera::get_farClipPlane>("get_farClipPlane")
            .Method<&Camera::set_renderingPath>("set_renderingPath")
            .Method<&Camera::get_actualRenderingPath>("get_actualRenderingPath")
            .Method<&Camera::set_hdr>("set_hdr")
            .Method<&Camera::get_orthographicSize>("get_orthographicSize")
            .Method<&Camera::set_orthographicSize>("set_orthographicSize")
            .Method<&Camera::set_orthographic>("set_orthographic")
            .Method<&Camera::get_depth>("get_depth")
            .Method<&Camera::set_aspect>("set_aspect")
            .Method<&Camera::get_cullingMask>("get_cullingMask")
            .Method<&Camera::set_cullingMask>("set_cullingMask")
            .Method<&Camera::get_eventMask>("get_eventMask")
            .Method<&Camera::get_backgroundColor>("get_backgroundColor")
            .Method<&Camera::set_backgroundColor>("set_backgroundColor")
            .Method<&Camera::INTERNAL_get_backgroundColor>("INTERNAL_get_backgroundColor", kPrivate)
            .Method<&Camera::INTERNAL_set_backgroundColor>("INTERNAL_set_backgroundColor", kPrivate)
            .Method<&Camera::set_rect>("set_rect")
            .Method<&Camera::INTERNAL_set_rect>("INTERNAL_set_rect", kPrivate)
            .Method<&Camera::get_pixelRect>("get_pixelRect")
            .Method<&Camera::INTERNAL_get_pixelRect>("INTERNAL_get_pixelRect", kPrivate)
            .Method<&Camera::get_targetTexture>("get_targetTexture")
            .Method<&Camera::set_targetTexture>("set_targetTexture")
            .Method<&Camera::get_pixelWidth>("get_pixelWidth")
            .Method<&Camera::get_pixelHeight>("get_pixelHeight")
            .Method<&Camera::get_clearFlags>("get_clearFlags")
            .Method<&Camera::set_clearFlags>("set_clearFlags")
            .Method<&Camera::set_useOcclusionCulling>("set_useOcclusionCulling")
            .Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint")
            .Method<&Camera::INTERNAL_CALL_WorldToScreenPoint>("INTERNAL_CALL_WorldToScreenPoint", kPrivate)
            .Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint")
            .Method<&Camera::INTERNAL_CALL_ScreenToWorldPoint>("INTERNAL_CALL_ScreenToWorldPoint", kPrivate)
            .Method<&Camera::ScreenToViewportPoint>("ScreenToViewportPoint")
            .Method<&Camera::INTERNAL_CALL_ScreenToViewportPoint>("INTERNAL_CALL_ScreenToViewportPoint",
                                                                  kPrivate)
            .Method<&Camera::ScreenPointToRay>("ScreenPointToRay")
            .Method<&Camera::INTERNAL_CALL_ScreenPointToRay>("INTERNAL_CALL_ScreenPointToRay", kPrivate)
            .Method<&Camera::get_main>("get_main")
            .Method<&Camera::get_allCameras>("get_allCameras")
            .Method<&Camera::get_allCamerasCount>("get_allCamerasCount")
            .Method<&Camera::GetAllCameras>("GetAllCameras")
            .Method<&Camera::RaycastTry>("RaycastTry", kPrivate)
            .Method<&Camera::INTERNAL_CALL_RaycastTry>("INTERNAL_CALL_RaycastTry", kPrivate)
            .Method<&Camera::RaycastTry2D>("RaycastTry2D", kPrivate)
            .Method<&Camera::INTERNAL_CALL_RaycastTry2D>("INTERNAL_CALL_RaycastTry2D", kPrivate)
            .Method<&Camera::FireOnPreCull>("FireOnPreCull", kPrivate)
            .Method<&Camera::FireOnPreRender>("FireOnPreRender", kPrivate)
            .Method<&Camera::FireOnPostRender>("FireOnPostRender", kPrivate)
            .Get();
    // Needs the finished Camera class as its parent, hence its place after the chain above.
    RegisterDelegateClass<CameraCallback>(image, "", "CameraCallback").NestedIn(camera);
}
} // namespace OxlenEngine
