#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

// The natives of OxlenEngine.SystemInfo: device facts from the device layer.
namespace system_info_natives
{
ScriptingString* GetOperatingSystem();
// The architecture name, "UNKNOWN" when the system gives none.
ScriptingString* GetProcessorType();
int32_t GetProcessorCount();
// Megabytes.
int32_t GetSystemMemorySize();
// The graphics capabilities' video memory in megabytes, renderer name and version text; before a device
// fills them, 16, "" and "".
int32_t GetGraphicsMemorySize();
ScriptingString* GetGraphicsDeviceName();
ScriptingString* GetGraphicsDeviceVersion();
// The stored vendor identifier.
ScriptingString* GetDeviceUniqueIdentifier();
ScriptingString* GetDeviceName();
ScriptingString* GetDeviceModel();
// 1, handheld, always.
int32_t GetDeviceType();
} // namespace system_info_natives

// The natives of OxlenEngine.Cursor: the screen manager's cursor, which changes nothing on this platform.
namespace cursor_natives
{
void SetVisible(bool visible);
// 0 free, 1 locked.
void SetLockState(int32_t mode);
} // namespace cursor_natives

// The natives of OxlenEngine.QualitySettings over the quality level in force.
namespace quality_natives
{
// An equal count does nothing; another is stored and the screen mode re-requested.
void SetVSyncCount(int32_t count);
int32_t GetAntiAliasing();
// 1 linear, 0 gamma, -1 without player settings.
int32_t GetActiveColorSpace();
} // namespace quality_natives

// The natives of OxlenEngine.LayerMask and OxlenEngine.SortingLayer over the tag manager.
namespace layer_natives
{
// Outside 0..31 the error "Layer index out of bounds" and "".
ScriptingString* LayerToName(int32_t layer);
// -1 for an unknown name.
int32_t NameToLayer(BindingString name);
// The layer's index minus the default layer's; 0 for id 0 or an unknown id.
int32_t GetLayerValueFromID(int32_t id);
} // namespace layer_natives

// The native of the unhandled exception handler.
namespace application_natives
{
// On the main thread ends the process at once (status 1) after the managed side has logged; on any
// other thread returns.
void NativeUnhandledExceptionHandler();
} // namespace application_natives
