/*
 * Ties the full names of script methods to the native functions behind them, and offers that table
 * and the list of script images to the script runtime. InstallScriptRuntimeContent puts a static
 * content object into a service slot, and whoever takes it from there registers the bindings and
 * asks for the images through its two overrides. The bindings override leads to the free
 * RegisterAllBindings, which walks the table once from top to bottom. The tables are constant and
 * the content object keeps no state, but the static data here must be initialised before these
 * functions run.
 */
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"

#include "Platform/Device/DeviceGeneration.h"
#include "Runtime/Mono/ComponentSearch.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptRuntimeStart.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingObjectNatives.h"
#include "artifacts/generated/common/runtime/AdsNatives.h"
#include "artifacts/generated/common/runtime/ApplicationNatives.h"
#include "artifacts/generated/common/runtime/AssetBundleNatives.h"
#include "artifacts/generated/common/runtime/CoroutineNatives.h"
#include "artifacts/generated/common/runtime/DebugNatives.h"
#include "artifacts/generated/common/runtime/DisplayNatives.h"
#include "artifacts/generated/common/runtime/GeometryNatives.h"
#include "artifacts/generated/common/runtime/GradientNatives.h"
#include "artifacts/generated/common/runtime/InputNatives.h"
#include "artifacts/generated/common/runtime/KeyboardNatives.h"
#include "artifacts/generated/common/runtime/ObjectNatives.h"
#include "artifacts/generated/common/runtime/PlayerPrefsNatives.h"
#include "artifacts/generated/common/runtime/QuaternionNatives.h"
#include "artifacts/generated/common/runtime/RandomNatives.h"
#include "artifacts/generated/common/runtime/RectTransformNatives.h"
#include "artifacts/generated/common/runtime/ScreenNatives.h"
#include "artifacts/generated/common/runtime/SystemNatives.h"
#include "artifacts/generated/common/runtime/TimeNatives.h"
#include "artifacts/generated/common/runtime/TransformNatives.h"
#include "artifacts/generated/common/runtime/WebRequestNatives.h"
#include "script_api/OxlenEngineImage.h"

#include <initializer_list>
#include <iterator>

namespace
{
// An aggregate filled by braces as name, then function, so the field order is part of the table's
// format. Exchanging the two fields alone would stop the rows compiling, since a const void* does
// not convert to a const char*. The row owns neither pointer: names are string literals and
// functions are code, so both last for the whole program and a row can be copied freely. It
// carries no signature, so whoever edits a row must make sure that the script declaration and the
// native agree on parameters and result.
struct BindingRow
{
    // Namespace, class and method in one text: dots part the namespaces and the class, and ::
    // comes before the method, as in OxlenEngine.iOS.Device::get_generation. There is no parameter
    // list, so a name cannot tell two script overloads apart; Random::Range for floats and
    // Random::RandomRangeInt for integers therefore have names of their own. The compiler does not
    // check the spelling, and a mistyped name still builds. The text need not resemble the
    // native's name: Transform::INTERNAL_get_position is served by transform_natives::GetPosition.
    const char* name;
    // The address with its type erased, so that natives of different shapes fit one column:
    // Random::Range takes two floats and returns one, while Random::INTERNAL_get_insideUnitSphere
    // returns nothing and writes through a pointer. It has to be called as its real type again,
    // because a call through another function type is undefined. Two rows may hold the same
    // address: get_active and get_activeInHierarchy of GameObject both lead to
    // object_natives::IsActiveInHierarchy, so a change to that native changes both script methods.
    const void* function;
};

// Function is deduced from the argument, so the address must name exactly one function. If a
// native gains an overload, its row stops compiling until a cast picks the one that is meant. The
// namespace in front of a native matters too: the debug and gizmo natives both have a DrawLine,
// and the object and transform natives both have a Find, told apart only by that qualifier.
// Because the signature is dropped here, changing a native's parameters still compiles, and the
// script declaration must be changed along with it.
template <typename Function> constexpr const void* Native(Function function)
{
    // A function pointer does not convert to const void* implicitly or by static_cast, so
    // reinterpret_cast is needed. The language lets a platform decide whether to support this
    // conversion; those that look up functions with dlsym depend on it. The cast is not allowed in
    // a constant expression, so the result cannot be used where one is required, and the table may
    // be filled during static initialisation instead of at build time. The cast would take a
    // pointer to data as well, so it does not prove that a row names a function.
    return reinterpret_cast<const void*>(function);
}

// One row per binding.
const std::initializer_list<BindingRow> kBindings = {
    {"OxlenEngine.ScriptableObject::Internal_CreateScriptableObject",
     Native(&ScriptableObject_Internal_CreateScriptableObject)},
    {"OxlenEngine.ScriptableObject::CreateInstance", Native(&ScriptableObject_CreateInstance)},
    {"OxlenEngine.ScriptableObject::CreateInstanceFromType",
     Native(&ScriptableObject_CreateInstanceFromType)},
    {"OxlenEngine.Object::Destroy", Native(&Object_Destroy)},
    {"OxlenEngine.MonoBehaviour::Invoke", Native(&MonoBehaviour_Invoke)},
    {"OxlenEngine.MonoBehaviour::InvokeRepeating", Native(&MonoBehaviour_InvokeRepeating)},
    {"OxlenEngine.MonoBehaviour::CancelInvoke", Native(&MonoBehaviour_CancelInvoke)},
    {"OxlenEngine.Component::GetComponentFastPath", Native(&Component_GetComponentFastPath)},
    {"OxlenEngine.Component::GetComponent", Native(&Component_GetComponentByName)},
    {"OxlenEngine.Component::GetComponentsForListInternal", Native(&Component_GetComponentsForListInternal)},
    {"OxlenEngine.GameObject::GetComponent", Native(&GameObject_GetComponent)},
    {"OxlenEngine.GameObject::GetComponentFastPath", Native(&GameObject_GetComponentFastPath)},
    {"OxlenEngine.GameObject::GetComponentByName", Native(&GameObject_GetComponentByName)},
    {"OxlenEngine.GameObject::GetComponentsInternal", Native(&GameObject_GetComponentsInternal)},
    {"OxlenEngine.Component::SendMessage", Native(&Component_SendMessage)},
    {"OxlenEngine.Component::BroadcastMessage", Native(&Component_BroadcastMessage)},
    {"OxlenEngine.GameObject::SendMessage", Native(&GameObject_SendMessage)},
    {"OxlenEngine.Object::DestroyImmediate", Native(&Object_DestroyImmediate)},
    {"OxlenEngine.Object::FindObjectsOfType", Native(&Object_FindObjectsOfType)},
    {"OxlenEngine.Object::FindSceneObjectsOfType", Native(&Object_FindObjectsOfType)},
    {"OxlenEngine.Object::Internal_CloneSingle", Native(&object_natives::CloneSingle)},
    {"OxlenEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
     Native(&object_natives::InstantiateSingle)},
    {"OxlenEngine.Object::get_name", Native(&object_natives::GetName)},
    {"OxlenEngine.Object::set_name", Native(&object_natives::SetName)},
    {"OxlenEngine.Object::set_hideFlags", Native(&object_natives::SetHideFlags)},
    {"OxlenEngine.Object::ToString", Native(&object_natives::ToString)},
    {"OxlenEngine.Component::get_transform", Native(&object_natives::GetTransform)},
    {"OxlenEngine.Component::get_gameObject", Native(&object_natives::GetGameObject)},
    {"OxlenEngine.GameObject::Internal_CreateGameObject", Native(&object_natives::CreateGameObject)},
    {"OxlenEngine.GameObject::get_transform", Native(&object_natives::GameObjectGetTransform)},
    {"OxlenEngine.GameObject::get_layer", Native(&object_natives::GetLayer)},
    {"OxlenEngine.GameObject::set_layer", Native(&object_natives::SetLayer)},
    {"OxlenEngine.GameObject::get_active", Native(&object_natives::IsActiveInHierarchy)},
    {"OxlenEngine.GameObject::get_activeInHierarchy", Native(&object_natives::IsActiveInHierarchy)},
    {"OxlenEngine.GameObject::get_activeSelf", Native(&object_natives::IsSelfActive)},
    {"OxlenEngine.GameObject::SetActive", Native(&object_natives::SetActive)},
    {"OxlenEngine.GameObject::SetActiveRecursively", Native(&object_natives::SetActiveRecursively)},
    {"OxlenEngine.GameObject::get_tag", Native(&object_natives::GetTag)},
    {"OxlenEngine.GameObject::FindGameObjectWithTag", Native(&object_natives::FindGameObjectWithTag)},
    {"OxlenEngine.GameObject::FindGameObjectsWithTag", Native(&object_natives::FindGameObjectsWithTag)},
    {"OxlenEngine.GameObject::Internal_AddComponentWithType", Native(&object_natives::AddComponentWithType)},
    {"OxlenEngine.GameObject::Find", Native(&object_natives::Find)},
    {"OxlenEngine.Debug::Internal_Log", Native(&debug_natives::InternalLog)},
    {"OxlenEngine.Debug::Internal_LogException", Native(&debug_natives::InternalLogException)},
    {"OxlenEngine.Debug::INTERNAL_CALL_DrawLine", Native(&debug_natives::DrawLine)},
    {"OxlenEngine.Debug::get_isDebugBuild", Native(&debug_natives::IsDebugBuild)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_AngleAxis", Native(&quaternion_natives::AngleAxis)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_FromToRotation", Native(&quaternion_natives::FromToRotation)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_LookRotation", Native(&quaternion_natives::LookRotation)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Slerp", Native(&quaternion_natives::Slerp)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Inverse", Native(&quaternion_natives::Inverse)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", Native(&quaternion_natives::ToEulerRad)},
    {"OxlenEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
     Native(&quaternion_natives::FromEulerRad)},
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_Inverse", Native(&matrix_natives::Inverse)},
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_Transpose", Native(&matrix_natives::Transpose)},
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_Invert", Native(&matrix_natives::Invert)},
    {"OxlenEngine.Matrix4x4::get_isIdentity", Native(&matrix_natives::IsIdentity)},
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_TRS", Native(&matrix_natives::TRS)},
    {"OxlenEngine.Matrix4x4::Ortho", Native(&matrix_natives::Ortho)},
    {"OxlenEngine.Matrix4x4::Perspective", Native(&matrix_natives::Perspective)},
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_Contains", Native(&bounds_natives::Contains)},
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", Native(&bounds_natives::SqrDistance)},
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", Native(&bounds_natives::IntersectRay)},
    {"OxlenEngine.Bounds::INTERNAL_CALL_Internal_GetClosestPoint", Native(&bounds_natives::GetClosestPoint)},
    {"OxlenEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_ClearInternal",
     Native(&spherical_harmonics_natives::Clear)},
    {"OxlenEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddAmbientLightInternal",
     Native(&spherical_harmonics_natives::AddAmbientLight)},
    {"OxlenEngine.Rendering.SphericalHarmonicsL2::INTERNAL_CALL_AddDirectionalLightInternal",
     Native(&spherical_harmonics_natives::AddDirectionalLight)},
    {"OxlenEngine.Transform::INTERNAL_get_position", Native(&transform_natives::GetPosition)},
    {"OxlenEngine.Transform::INTERNAL_set_position", Native(&transform_natives::SetPosition)},
    {"OxlenEngine.Transform::INTERNAL_get_localPosition", Native(&transform_natives::GetLocalPosition)},
    {"OxlenEngine.Transform::INTERNAL_set_localPosition", Native(&transform_natives::SetLocalPosition)},
    {"OxlenEngine.Transform::INTERNAL_get_localEulerAngles", Native(&transform_natives::GetLocalEulerAngles)},
    {"OxlenEngine.Transform::INTERNAL_set_localEulerAngles", Native(&transform_natives::SetLocalEulerAngles)},
    {"OxlenEngine.Transform::INTERNAL_get_rotation", Native(&transform_natives::GetRotation)},
    {"OxlenEngine.Transform::INTERNAL_set_rotation", Native(&transform_natives::SetRotation)},
    {"OxlenEngine.Transform::INTERNAL_get_localRotation", Native(&transform_natives::GetLocalRotation)},
    {"OxlenEngine.Transform::INTERNAL_set_localRotation", Native(&transform_natives::SetLocalRotation)},
    {"OxlenEngine.Transform::INTERNAL_get_localScale", Native(&transform_natives::GetLocalScale)},
    {"OxlenEngine.Transform::INTERNAL_set_localScale", Native(&transform_natives::SetLocalScale)},
    {"OxlenEngine.Transform::INTERNAL_get_lossyScale", Native(&transform_natives::GetLossyScale)},
    {"OxlenEngine.Transform::INTERNAL_get_worldToLocalMatrix",
     Native(&transform_natives::GetWorldToLocalMatrix)},
    {"OxlenEngine.Transform::INTERNAL_get_localToWorldMatrix",
     Native(&transform_natives::GetLocalToWorldMatrix)},
    {"OxlenEngine.Transform::INTERNAL_CALL_TransformDirection",
     Native(&transform_natives::TransformDirection)},
    {"OxlenEngine.Transform::INTERNAL_CALL_TransformPoint", Native(&transform_natives::TransformPoint)},
    {"OxlenEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
     Native(&transform_natives::InverseTransformPoint)},
    {"OxlenEngine.Transform::get_parentInternal", Native(&transform_natives::GetParent)},
    {"OxlenEngine.Transform::set_parentInternal", Native(&transform_natives::SetParentInternal)},
    {"OxlenEngine.Transform::SetParent", Native(&transform_natives::SetParent)},
    {"OxlenEngine.Transform::get_childCount", Native(&transform_natives::GetChildCount)},
    {"OxlenEngine.Transform::GetChild", Native(&transform_natives::GetChild)},
    {"OxlenEngine.Transform::SetAsFirstSibling", Native(&transform_natives::SetAsFirstSibling)},
    {"OxlenEngine.Transform::Find", Native(&transform_natives::Find)},
    {"OxlenEngine.Transform::IsChildOf", Native(&transform_natives::IsChildOf)},
    {"OxlenEngine.RectTransform::INTERNAL_get_rect", Native(&rect_transform_natives::GetRect)},
    {"OxlenEngine.RectTransform::INTERNAL_get_anchorMin", Native(&rect_transform_natives::GetAnchorMin)},
    {"OxlenEngine.RectTransform::INTERNAL_set_anchorMin", Native(&rect_transform_natives::SetAnchorMin)},
    {"OxlenEngine.RectTransform::INTERNAL_get_anchorMax", Native(&rect_transform_natives::GetAnchorMax)},
    {"OxlenEngine.RectTransform::INTERNAL_set_anchorMax", Native(&rect_transform_natives::SetAnchorMax)},
    {"OxlenEngine.RectTransform::INTERNAL_get_anchoredPosition",
     Native(&rect_transform_natives::GetAnchoredPosition)},
    {"OxlenEngine.RectTransform::INTERNAL_set_anchoredPosition",
     Native(&rect_transform_natives::SetAnchoredPosition)},
    {"OxlenEngine.RectTransform::INTERNAL_get_sizeDelta", Native(&rect_transform_natives::GetSizeDelta)},
    {"OxlenEngine.RectTransform::INTERNAL_set_sizeDelta", Native(&rect_transform_natives::SetSizeDelta)},
    {"OxlenEngine.RectTransform::INTERNAL_get_pivot", Native(&rect_transform_natives::GetPivot)},
    {"OxlenEngine.RectTransform::INTERNAL_set_pivot", Native(&rect_transform_natives::SetPivot)},
    {"OxlenEngine.Object::DontDestroyOnLoad", Native(&object_natives::DontDestroyOnLoad)},
    {"OxlenEngine.SystemInfo::get_operatingSystem", Native(&system_info_natives::GetOperatingSystem)},
    {"OxlenEngine.SystemInfo::get_processorType", Native(&system_info_natives::GetProcessorType)},
    {"OxlenEngine.SystemInfo::get_processorCount", Native(&system_info_natives::GetProcessorCount)},
    {"OxlenEngine.SystemInfo::get_systemMemorySize", Native(&system_info_natives::GetSystemMemorySize)},
    {"OxlenEngine.SystemInfo::get_graphicsMemorySize", Native(&system_info_natives::GetGraphicsMemorySize)},
    {"OxlenEngine.SystemInfo::get_graphicsDeviceName", Native(&system_info_natives::GetGraphicsDeviceName)},
    {"OxlenEngine.SystemInfo::get_graphicsDeviceVersion",
     Native(&system_info_natives::GetGraphicsDeviceVersion)},
    {"OxlenEngine.SystemInfo::get_deviceUniqueIdentifier",
     Native(&system_info_natives::GetDeviceUniqueIdentifier)},
    {"OxlenEngine.SystemInfo::get_deviceName", Native(&system_info_natives::GetDeviceName)},
    {"OxlenEngine.SystemInfo::get_deviceModel", Native(&system_info_natives::GetDeviceModel)},
    {"OxlenEngine.SystemInfo::get_deviceType", Native(&system_info_natives::GetDeviceType)},
    {"OxlenEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler",
     Native(&application_natives::NativeUnhandledExceptionHandler)},
    {"OxlenEngine.Cursor::set_visible", Native(&cursor_natives::SetVisible)},
    {"OxlenEngine.Cursor::set_lockState", Native(&cursor_natives::SetLockState)},
    {"OxlenEngine.QualitySettings::set_vSyncCount", Native(&quality_natives::SetVSyncCount)},
    {"OxlenEngine.QualitySettings::get_antiAliasing", Native(&quality_natives::GetAntiAliasing)},
    {"OxlenEngine.QualitySettings::get_activeColorSpace", Native(&quality_natives::GetActiveColorSpace)},
    {"OxlenEngine.LayerMask::LayerToName", Native(&layer_natives::LayerToName)},
    {"OxlenEngine.LayerMask::NameToLayer", Native(&layer_natives::NameToLayer)},
    {"OxlenEngine.SortingLayer::GetLayerValueFromID", Native(&layer_natives::GetLayerValueFromID)},
    {"OxlenEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
     Native(&keyboard_natives::InternalConstructorHelper)},
    {"OxlenEngine.TouchScreenKeyboard::Destroy", Native(&keyboard_natives::Destroy)},
    {"OxlenEngine.TouchScreenKeyboard::get_text", Native(&keyboard_natives::GetText)},
    {"OxlenEngine.TouchScreenKeyboard::set_text", Native(&keyboard_natives::SetText)},
    {"OxlenEngine.TouchScreenKeyboard::set_hideInput", Native(&keyboard_natives::SetHideInput)},
    {"OxlenEngine.TouchScreenKeyboard::get_active", Native(&keyboard_natives::GetActive)},
    {"OxlenEngine.TouchScreenKeyboard::set_active", Native(&keyboard_natives::SetActive)},
    {"OxlenEngine.TouchScreenKeyboard::get_done", Native(&keyboard_natives::GetDone)},
    {"OxlenEngine.TouchScreenKeyboard::get_wasCanceled", Native(&keyboard_natives::GetWasCanceled)},
    {"OxlenEngine.Gradient::Init", Native(&gradient_natives::Init)},
    {"OxlenEngine.Gradient::Cleanup", Native(&gradient_natives::Cleanup)},
    {"OxlenEngine.Screen::get_resolutions", Native(&screen_natives::GetResolutions)},
    {"OxlenEngine.Screen::get_currentResolution", Native(&screen_natives::GetCurrentResolution)},
    {"OxlenEngine.Screen::SetResolution", Native(&screen_natives::SetResolution)},
    {"OxlenEngine.Screen::get_width", Native(&screen_natives::GetWidth)},
    {"OxlenEngine.Screen::get_height", Native(&screen_natives::GetHeight)},
    {"OxlenEngine.Screen::get_dpi", Native(&screen_natives::GetDpi)},
    {"OxlenEngine.Screen::get_fullScreen", Native(&screen_natives::GetFullScreen)},
    {"OxlenEngine.Screen::set_fullScreen", Native(&screen_natives::SetFullScreen)},
    {"OxlenEngine.Screen::set_autorotateToPortrait", Native(&screen_natives::SetAutorotateToPortrait)},
    {"OxlenEngine.Screen::set_autorotateToPortraitUpsideDown",
     Native(&screen_natives::SetAutorotateToPortraitUpsideDown)},
    {"OxlenEngine.Screen::set_autorotateToLandscapeLeft",
     Native(&screen_natives::SetAutorotateToLandscapeLeft)},
    {"OxlenEngine.Screen::set_autorotateToLandscapeRight",
     Native(&screen_natives::SetAutorotateToLandscapeRight)},
    {"OxlenEngine.Screen::get_orientation", Native(&screen_natives::GetOrientation)},
    {"OxlenEngine.Gizmos::INTERNAL_CALL_DrawLine", Native(&gizmo_natives::DrawLine)},
    {"OxlenEngine.Gizmos::INTERNAL_CALL_DrawWireCube", Native(&gizmo_natives::DrawWireCube)},
    {"OxlenEngine.Gizmos::INTERNAL_set_color", Native(&gizmo_natives::SetColor)},
    {"OxlenEngine.Display::GetSystemExtImpl", Native(&display_natives::GetSystemExtImpl)},
    {"OxlenEngine.Display::GetRenderingExtImpl", Native(&display_natives::GetRenderingExtImpl)},
    {"OxlenEngine.Display::GetRenderingBuffersImpl", Native(&display_natives::GetRenderingBuffersImpl)},
    {"OxlenEngine.Display::SetRenderingResolutionImpl", Native(&display_natives::SetRenderingResolutionImpl)},
    {"OxlenEngine.Display::ActivateDisplayImpl", Native(&display_natives::ActivateDisplayImpl)},
    {"OxlenEngine.Display::SetParamsImpl", Native(&display_natives::SetParamsImpl)},
    {"OxlenEngine.Display::RelativeMouseAtImpl", Native(&display_natives::RelativeMouseAtImpl)},
    {"OxlenEngine.Input::GetKeyInt", Native(&input_natives::GetKeyInt)},
    {"OxlenEngine.Input::GetKeyDownInt", Native(&input_natives::GetKeyDownInt)},
    {"OxlenEngine.Input::GetKeyUpInt", Native(&input_natives::GetKeyUpInt)},
    {"OxlenEngine.Input::GetKeyString", Native(&input_natives::GetKeyString)},
    {"OxlenEngine.Input::GetMouseButton", Native(&input_natives::GetMouseButton)},
    {"OxlenEngine.Input::GetMouseButtonDown", Native(&input_natives::GetMouseButtonDown)},
    {"OxlenEngine.Input::GetMouseButtonUp", Native(&input_natives::GetMouseButtonUp)},
    {"OxlenEngine.Input::GetAxis", Native(&input_natives::GetAxis)},
    {"OxlenEngine.Input::GetAxisRaw", Native(&input_natives::GetAxisRaw)},
    {"OxlenEngine.Input::GetButton", Native(&input_natives::GetButton)},
    {"OxlenEngine.Input::GetButtonDown", Native(&input_natives::GetButtonDown)},
    {"OxlenEngine.Input::GetButtonUp", Native(&input_natives::GetButtonUp)},
    {"OxlenEngine.Input::GetJoystickNames", Native(&input_natives::GetJoystickNames)},
    {"OxlenEngine.Input::ResetInputAxes", Native(&input_natives::ResetInputAxes)},
    {"OxlenEngine.Input::INTERNAL_get_mousePosition", Native(&input_natives::GetMousePosition)},
    {"OxlenEngine.Input::INTERNAL_get_mouseScrollDelta", Native(&input_natives::GetMouseScrollDelta)},
    {"OxlenEngine.Input::get_mousePresent", Native(&input_natives::GetMousePresent)},
    {"OxlenEngine.Input::get_anyKeyDown", Native(&input_natives::GetAnyKeyDown)},
    {"OxlenEngine.Input::get_inputString", Native(&input_natives::GetInputString)},
    {"OxlenEngine.Input::GetTouch", Native(&input_natives::GetTouch)},
    {"OxlenEngine.Input::get_touchCount", Native(&input_natives::GetTouchCount)},
    {"OxlenEngine.Input::set_imeCompositionMode", Native(&input_natives::SetIMECompositionMode)},
    {"OxlenEngine.Input::get_compositionString", Native(&input_natives::GetCompositionString)},
    {"OxlenEngine.Input::INTERNAL_set_compositionCursorPos", Native(&input_natives::SetCompositionCursorPos)},
    {"OxlenEngine.Application::LoadLevelAsync", Native(&application_natives::LoadLevelAsync)},
    {"OxlenEngine.Application::Quit", Native(&application_natives::Quit)},
    {"OxlenEngine.Application::get_loadedLevelName", Native(&application_natives::GetLoadedLevelName)},
    {"OxlenEngine.Application::get_isPlaying", Native(&application_natives::GetIsPlaying)},
    {"OxlenEngine.Application::get_isEditor", Native(&application_natives::GetIsEditor)},
    {"OxlenEngine.Application::get_platform", Native(&application_natives::GetPlatform)},
    {"OxlenEngine.Application::get_persistentDataPath", Native(&application_natives::GetPersistentDataPath)},
    {"OxlenEngine.Application::get_oxlenVersion", Native(&application_natives::GetOxlenVersion)},
    {"OxlenEngine.Application::OpenURL", Native(&application_natives::OpenURL)},
    {"OxlenEngine.Application::set_targetFrameRate", Native(&application_natives::SetTargetFrameRate)},
    {"OxlenEngine.Application::get_internetReachability",
     Native(&application_natives::GetInternetReachability)},
    {"OxlenEngine.AsyncOperation::InternalDestroy",
     Native(&application_natives::AsyncOperationInternalDestroy)},
    {"OxlenEngine.Resources::Load", Native(&application_natives::ResourcesLoad)},
    {"OxlenEngine.Resources::UnloadUnusedAssets", Native(&application_natives::UnloadUnusedAssets)},
    {"OxlenEngine.TextAsset::get_text", Native(&application_natives::TextAssetGetText)},
    {"OxlenEngine.Behaviour::get_enabled", Native(&application_natives::BehaviourGetEnabled)},
    {"OxlenEngine.Behaviour::set_enabled", Native(&application_natives::BehaviourSetEnabled)},
    {"OxlenEngine.Behaviour::get_isActiveAndEnabled",
     Native(&application_natives::BehaviourGetIsActiveAndEnabled)},
    {"OxlenEngine.MonoBehaviour::StartCoroutine_Auto", Native(&coroutine_natives::StartCoroutineAuto)},
    {"OxlenEngine.MonoBehaviour::StartCoroutine", Native(&coroutine_natives::StartCoroutineByName)},
    {"OxlenEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto",
     Native(&coroutine_natives::StopCoroutineViaEnumerator)},
    {"OxlenEngine.MonoBehaviour::StopCoroutine_Auto", Native(&coroutine_natives::StopCoroutineByHandle)},
    {"OxlenEngine.MonoBehaviour::StopAllCoroutines", Native(&coroutine_natives::StopAllCoroutines)},
    {"OxlenEngine.Coroutine::ReleaseCoroutine", Native(&coroutine_natives::ReleaseCoroutine)},
    {"OxlenEngine.Time::get_time", Native(&time_natives::GetTime)},
    {"OxlenEngine.Time::get_timeSinceLevelLoad", Native(&time_natives::GetTimeSinceLevelLoad)},
    {"OxlenEngine.Time::get_deltaTime", Native(&time_natives::GetDeltaTime)},
    {"OxlenEngine.Time::get_unscaledTime", Native(&time_natives::GetUnscaledTime)},
    {"OxlenEngine.Time::get_unscaledDeltaTime", Native(&time_natives::GetUnscaledDeltaTime)},
    {"OxlenEngine.Time::get_fixedDeltaTime", Native(&time_natives::GetFixedDeltaTime)},
    {"OxlenEngine.Time::get_smoothDeltaTime", Native(&time_natives::GetSmoothDeltaTime)},
    {"OxlenEngine.Time::get_timeScale", Native(&time_natives::GetTimeScale)},
    {"OxlenEngine.Time::set_timeScale", Native(&time_natives::SetTimeScale)},
    {"OxlenEngine.Time::get_frameCount", Native(&time_natives::GetFrameCount)},
    {"OxlenEngine.Time::get_realtimeSinceStartup", Native(&time_natives::GetRealtimeSinceStartup)},
    {"OxlenEngine.Random::Range", Native(&random_natives::Range)},
    {"OxlenEngine.Random::RandomRangeInt", Native(&random_natives::RandomRangeInt)},
    {"OxlenEngine.Random::get_value", Native(&random_natives::GetValue)},
    {"OxlenEngine.Random::INTERNAL_get_insideUnitSphere", Native(&random_natives::GetInsideUnitSphere)},
    {"OxlenEngine.PlayerPrefs::TrySetSetString", Native(&player_prefs_natives::TrySetSetString)},
    {"OxlenEngine.PlayerPrefs::GetString", Native(&player_prefs_natives::GetString)},
    {"OxlenEngine.PlayerPrefs::HasKey", Native(&player_prefs_natives::HasKey)},
    {"OxlenEngine.PlayerPrefs::DeleteKey", Native(&player_prefs_natives::DeleteKey)},
    {"OxlenEngine.PlayerPrefs::Save", Native(&player_prefs_natives::Save)},
    {"OxlenEngine.iOS.Device::get_generation", Native(&GetDeviceGeneration)},
    {"OxlenEngine.WWW::InitWWW", Native(&web_request_natives::InitWWW)},
    {"OxlenEngine.WWW::DestroyWWW", Native(&web_request_natives::DestroyWWW)},
    {"OxlenEngine.AssetBundle::LoadAsset_Internal", Native(&asset_bundle_natives::LoadAssetInternal)},
    {"OxlenEngine.AssetBundle::LoadAssetWithSubAssets_Internal",
     Native(&asset_bundle_natives::LoadAssetWithSubAssetsInternal)},
    {"OxlenEngine.AssetBundleCreateRequest::get_assetBundle", Native(&asset_bundle_natives::GetAssetBundle)},
    {"OxlenEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
     Native(&asset_bundle_natives::DisableCompatibilityChecks)},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::RegisterNative", Native(&ads_natives::RegisterNative)},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::Init", Native(&ads_natives::Init)},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::Show", Native(&ads_natives::Show)},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::CanShowAds", Native(&ads_natives::CanShowAds)},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::SetLogLevel", Native(&ads_natives::SetLogLevel)},
    {"OxlenEngine.Advertisements.OxlenAdsInternal::SetCampaignDataURL",
     Native(&ads_natives::SetCampaignDataURL)},
};

// The script images, in registration order.
const script_runtime::ImageDefinition kImages[] = {
    {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
};

// Adapter between the abstract runtime content interface and the tables above. It adds no data
// members, so one instance serves all callers and one call does not change the result of another.
// Code that uses the interface needs only ScriptRuntimeContent and not the many native headers
// included here. The class sits in an unnamed namespace, so other source files can reach it only
// through a base pointer such as the one given to the service slot. A new binding or image needs a
// new table row and no change in this class.
class GeneratedScriptRuntimeContent final : public ScriptRuntimeContent
{
public:
    // The leading :: is needed: inside the class the plain name finds this member first, and the
    // call would recurse without end. Qualified, it reaches the free function, which the included
    // header declares and which is defined further down. No flag records an earlier call, so a
    // second call walks the whole table again, and registering just once is up to the caller.
    void RegisterAllBindings() override { ::RegisterAllBindings(); }
    const script_runtime::ImageDefinition* GetImages(size_t& count) override
    {
        // count is purely an output, and whatever it held before is overwritten. std::size takes
        // the length from the array's type, so it follows the table: with one row it is 1, and a
        // second row would make it 2 without an edit here. It would refuse to compile if kImages
        // became a bare pointer, where a sizeof division would quietly give a wrong length.
        count = std::size(kImages);
        // The array decays to a pointer to its first entry, which is why the length has to travel
        // separately; there is no end marker, and reading beyond count entries is out of bounds.
        // The entries are constant and static, so the caller must neither free nor change them,
        // and may keep the pointer for as long as the program runs.
        return kImages;
    }
};

// Static storage matters because InstallScriptRuntimeContent hands out this object's address: a
// local object there would be gone once the function returned, leaving the slot with a dangling
// pointer. It is not const because neither override is a const member function, so they could not
// be called on a const object.
GeneratedScriptRuntimeContent g_Content;
} // namespace

// Hands the rows to the registry from first to last, so if a name stood in the table twice, the
// lower row would be passed on later. It can be called directly or through the content object's
// override, and both ways do the same work. It returns nothing and does not look at the outcome of
// a single registration, so a caller learns from it only that the whole table has been walked.
void RegisterAllBindings()
{
    // row refers to the table's own entry, and the pointers in it lead to a literal and to code,
    // so they stay valid if the registry keeps them. The list's backing array lives as long as
    // kBindings itself, which is static; a list returned from a function would not give that. The
    // first pass hands over OxlenEngine.ScriptableObject::Internal_CreateScriptableObject with the
    // address of ScriptableObject_Internal_CreateScriptableObject. With an empty table the body
    // would not run at all.
    for (const BindingRow& row : kBindings)
        RegisterBinding(row.name, row.function);
}

// Counts the rows of the table and not what the registry holds, so the answer is the same before
// and after RegisterAllBindings, and bindings registered elsewhere are not included. Rows that
// share a native count separately: Object::FindObjectsOfType and Object::FindSceneObjectsOfType
// add two although one function serves both. The result is therefore a number of script names and
// is larger than the number of distinct functions.
int RegisteredBindingCount()
{
    // The length is read from the list object itself, so there is no separate constant to keep in
    // step when a row is added or removed. size() gives a size_t, and the cast makes the narrowing
    // to int explicit; a table written out row by row stays far below the limit of int.
    return static_cast<int>(kBindings.size());
}

// Only makes the content available: no binding or image is registered by this call. That work
// waits until the overrides of the content object are called, so this has to run before the code
// that takes the content from the slot. Calling it again hands over the same address, as there is
// just one content object.
void InstallScriptRuntimeContent()
{
    // The template argument has to be the interface: ServiceSlot of the derived class would be a
    // different type, and code asking for ScriptRuntimeContent would not look there. The derived
    // pointer converts to the base by itself because the inheritance is public. The object is
    // static and was not made with new, so the receiver must not delete it.
    ServiceSlot<ScriptRuntimeContent>::Install(&g_Content);
}
