#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Color.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/physics/Physics.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct RenderTexture;

// How a camera draws its scene (-1: the player settings' path), passed to the engine as its number.
enum class RenderingPath : int32_t
{
};

// What a camera clears before it draws, passed to the engine as its number.
enum class CameraClearFlags : int32_t
{
};

// Camera.CameraCallback: called with the camera that culls or renders.
struct CameraCallback : Delegate
{
    void Invoke(Camera* cam);
};

// The handle of an engine camera. Every member is one binding call; the script side adds the three render
// event delegates the engine raises through the Fire methods.
struct Camera : Behaviour
{
    // Raised before the camera culls, before it renders and after it rendered; combined delegates run in
    // the order they were combined.
    static inline CameraCallback* onPreCull = nullptr;
    static inline CameraCallback* onPreRender = nullptr;
    static inline CameraCallback* onPostRender = nullptr;

    void Construct() { Behaviour::Construct(); }

    void set_fieldOfView(float value);
    float get_nearClipPlane();
    float get_farClipPlane();
    void set_renderingPath(RenderingPath value);
    RenderingPath get_actualRenderingPath();
    void set_hdr(bool value);
    float get_orthographicSize();
    void set_orthographicSize(float value);
    void set_orthographic(bool value);
    float get_depth();
    void set_aspect(float value);
    int32_t get_cullingMask();
    void set_cullingMask(int32_t value);
    int32_t get_eventMask();
    Color get_backgroundColor();
    void set_backgroundColor(Color value);
    void set_rect(Rect value);
    Rect get_pixelRect();
    RenderTexture* get_targetTexture();
    // Null draws to the screen again.
    void set_targetTexture(RenderTexture* value);
    int32_t get_pixelWidth();
    int32_t get_pixelHeight();
    CameraClearFlags get_clearFlags();
    void set_clearFlags(CameraClearFlags value);
    void set_useOcclusionCulling(bool value);
    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Vector3 ScreenToViewportPoint(Vector3 position);
    // The ray from the camera through the screen point's x and y.
    Ray ScreenPointToRay(Vector3 position);

    // The first enabled camera of the game objects tagged "MainCamera"; null when there is none.
    static Camera* get_main();
    // A new array of the cameras drawn every frame: those drawing to the screen, then those drawing into a
    // texture.
    static ScriptingArrayOf<Camera*>* get_allCameras();
    static int32_t get_allCamerasCount();
    // Fills the array as get_allCameras orders them, the rest null, and answers the count. A null array
    // raises System.NullReferenceException "(null)", one shorter than the count System.ArgumentException.
    static int32_t GetAllCameras(ScriptingArrayOf<Camera*>* cameras);

    // The game object hit by the ray within the distance on the camera's culling and event layers (never
    // layer 2), or null; the layer mask argument is not used. Trigger colliders as the physics settings say.
    GameObject* RaycastTry(Ray ray, float distance, int32_t layerMask);
    GameObject* RaycastTry2D(Ray ray, float distance, int32_t layerMask);

    // Called by the engine with the camera: each invokes its delegate when one is set.
    static void FireOnPreCull(Camera* cam);
    static void FireOnPreRender(Camera* cam);
    static void FireOnPostRender(Camera* cam);

    // Bindings of the value members.
    void INTERNAL_get_backgroundColor(Color& value);
    void INTERNAL_set_backgroundColor(Color& value);
    void INTERNAL_set_rect(Rect& value);
    void INTERNAL_get_pixelRect(Rect& value);
    static Vector3 INTERNAL_CALL_WorldToScreenPoint(Camera* self, Vector3& position);
    static Vector3 INTERNAL_CALL_ScreenToWorldPoint(Camera* self, Vector3& position);
    static Vector3 INTERNAL_CALL_ScreenToViewportPoint(Camera* self, Vector3& position);
    static Ray INTERNAL_CALL_ScreenPointToRay(Camera* self, Vector3& position);
    static GameObject* INTERNAL_CALL_RaycastTry(Camera* self, Ray& ray, float distance, int32_t layerMask,
                                                QueryTriggerInteraction queryTriggerInteraction);
    static GameObject* INTERNAL_CALL_RaycastTry2D(Camera* self, Ray& ray, float distance, int32_t layerMask);
};

// Camera with its delegate and the enumerations it passes through.
void RegisterCamera(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
