/*
 * Answers the kit's camera questions by turning a component handle into the script API's Camera
 * and forwarding the call. The methods that take a handle pass it through CameraOf on each call,
 * so no camera is kept between calls and one destroyed in the meantime is noticed at the next
 * query. One stateless static object is put in the service slot by InstallEngineCameraQueries and
 * taken out by RemoveEngineCameraQueries, both of which look at the slot's present content first.
 */
#include "sprite_ui/input/EngineCameraQueries.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "script_api/cameras/Camera.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Exists runs before the class check, so AsInstanceOf never sees a null or destroyed handle.
// Callers must test the result for null, which also stands for a live component of another class.
api::Camera* CameraOf(api::Component* camera)
{
    return Exists(camera) ? api::AsInstanceOf<api::Camera>(camera) : nullptr;
}
} // namespace

api::Component* EngineCameraQueries::MainCamera()
{
    // Handed on without the Exists test; the queries that take a handle make that test themselves.
    return api::Camera::get_main();
}

int32_t EngineCameraQueries::PixelWidth(api::Component* camera)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->get_pixelWidth() : 0;
}

int32_t EngineCameraQueries::PixelHeight(api::Component* camera)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->get_pixelHeight() : 0;
}

api::Ray EngineCameraQueries::ScreenPointToRay(api::Component* camera, api::Vector3 point)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->ScreenPointToRay(point) : api::Ray{};
}

api::Vector3 EngineCameraQueries::ScreenToWorldPoint(api::Component* camera, api::Vector3 point)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->ScreenToWorldPoint(point) : api::Vector3{};
}

api::Vector3 EngineCameraQueries::WorldToScreenPoint(api::Component* camera, api::Vector3 point)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->WorldToScreenPoint(point) : api::Vector3{};
}

float EngineCameraQueries::GetOrthographicSize(api::Component* camera)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->get_orthographicSize() : 0.0f;
}

void EngineCameraQueries::SetOrthographicSize(api::Component* camera, float size)
{
    if (api::Camera* handle = CameraOf(camera))
        handle->set_orthographicSize(size);
}

// A mask of 0 is ambiguous: it comes from a handle without a live camera as well as from a camera
// whose mask is 0.
int32_t EngineCameraQueries::GetCullingMask(api::Component* camera)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->get_cullingMask() : 0;
}

void EngineCameraQueries::SetCullingMask(api::Component* camera, int32_t mask)
{
    if (api::Camera* handle = CameraOf(camera))
        handle->set_cullingMask(mask);
}

api::Color EngineCameraQueries::GetBackgroundColor(api::Component* camera)
{
    api::Camera* handle = CameraOf(camera);
    return handle != nullptr ? handle->get_backgroundColor() : api::Color{};
}

void EngineCameraQueries::SetBackgroundColor(api::Component* camera, api::Color color)
{
    if (api::Camera* handle = CameraOf(camera))
        handle->set_backgroundColor(color);
}

void EngineCameraQueries::AllCameras(std::vector<api::Component*>& cameras)
{
    // Clearing first keeps handles from an earlier call out of the result. Entries that fail
    // Exists are skipped, so three entries with a destroyed second one give two handles, in the
    // engine's order.
    cameras.clear();
    ScriptingArrayOf<api::Camera*>* all = api::Camera::get_allCameras();
    for (uint64_t index = 0; index < all->length; ++index)
        if (api::Camera* camera = (*all)[index]; Exists(camera))
            cameras.push_back(camera);
}

namespace
{
// The slot is given this object's address, so it has static storage and outlasts any installation.
EngineCameraQueries s_EngineCameras;
} // namespace

void InstallEngineCameraQueries()
{
    if (ServiceSlot<KitCameraQueries>::Get() == nullptr)
        ServiceSlot<KitCameraQueries>::Install(&s_EngineCameras);
}

void RemoveEngineCameraQueries()
{
    if (ServiceSlot<KitCameraQueries>::Get() == &s_EngineCameras)
        ServiceSlot<KitCameraQueries>::Install(nullptr);
}
} // namespace SpriteUI
