/*
 * Answers script queries about the device, quality settings, layers and color space, applies
 * cursor and vertical sync settings, and ends the process after an unhandled script exception.
 * Most functions fetch the engine's manager or device fact on each call and convert the result to
 * a script type. The cursor and quality functions tolerate a missing manager, while the layer
 * functions use the tag manager without a check.
 */
#include "artifacts/generated/common/runtime/SystemNatives.h"

#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/platform/RuntimePlatform.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/platform_ios/DeviceFactsText.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/settings/QualitySettings.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// A fact the system does not give is answered as "".
ScriptingString* FactText(const char* fact)
{
    return ScriptingStringNew(fact != nullptr ? fact : "");
}
} // namespace

namespace system_info_natives
{
ScriptingString* GetOperatingSystem()
{
    return ScriptingStringNew(GetOperatingSystemText().c_str());
}

ScriptingString* GetProcessorType()
{
    return ScriptingStringNew(GetProcessorTypeText().c_str());
}

int32_t GetProcessorCount()
{
    // The leading :: is needed: without it the name would resolve to this function itself and
    // recurse without end.
    return ::GetProcessorCount();
}

int32_t GetSystemMemorySize()
{
    return static_cast<int32_t>(GetPhysicalMemoryMB());
}

int32_t GetGraphicsMemorySize()
{
    return static_cast<int32_t>(GetGfxCaps().videoMemoryMB);
}

ScriptingString* GetGraphicsDeviceName()
{
    return ScriptingStringNew(GetGfxCaps().rendererString.c_str());
}

ScriptingString* GetGraphicsDeviceVersion()
{
    return ScriptingStringNew(GetGfxCaps().fullVersionString.c_str());
}

ScriptingString* GetDeviceUniqueIdentifier()
{
    return FactText(::GetDeviceUniqueIdentifier());
}

ScriptingString* GetDeviceName()
{
    return FactText(::GetDeviceName());
}

ScriptingString* GetDeviceModel()
{
    return FactText(::GetDeviceModel());
}

int32_t GetDeviceType()
{
    return 1;
}
} // namespace system_info_natives

namespace cursor_natives
{
void SetVisible(bool visible)
{
    if (ScreenManager* screen = GetScreenManager())
        screen->SetShowCursor(visible);
}

void SetLockState(int32_t mode)
{
    if (ScreenManager* screen = GetScreenManager())
        screen->SetCursorLockMode(mode);
}
} // namespace cursor_natives

namespace quality_natives
{
void SetVSyncCount(int32_t count)
{
    // Without quality settings the count is dropped, not kept for later.
    if (QualitySettings* settings = FindQualitySettings())
        settings->SetVSyncCount(count);
}

int32_t GetAntiAliasing()
{
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr ? settings->GetCurrent().antiAliasing : 0;
}

int32_t GetActiveColorSpace()
{
    // The :: selects the engine's global function; the unqualified name would call this one again.
    return ::GetActiveColorSpace();
}
} // namespace quality_natives

namespace layer_natives
{
ScriptingString* LayerToName(int32_t layer)
{
    return ScriptingStringNew(GetTagManager().GetLayerName(layer).c_str());
}

int32_t NameToLayer(BindingString name)
{
    // The UTF-8 copy is a temporary that lives until the end of the full statement, so its pointer
    // is valid during the lookup but must not be kept.
    return GetTagManager().GetLayerFromName(BindingString::ToUtf8(name).c_str());
}

int32_t GetLayerValueFromID(int32_t id)
{
    // The cast keeps the bits of a negative script ID: -1 is looked up as 4294967295.
    return GetTagManager().GetSortingLayerValueFromUniqueID(static_cast<uint32_t>(id));
}
} // namespace layer_natives

namespace application_natives
{
void NativeUnhandledExceptionHandler()
{
    // Only an exception on the main thread ends the process; on other threads the handler returns
    // and does nothing.
    if (!Thread::CurrentThreadIsMainThread())
        return;
    // The flush must come first, because _Exit skips exit handlers and static destructors and need
    // not write out buffered streams, so the last log output could be lost.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
} // namespace application_natives
