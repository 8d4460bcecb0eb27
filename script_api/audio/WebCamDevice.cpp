/*
 * Presents a camera device to scripts and converts its record to and from the native form. The
 * name changes between a script string and UTF-8 text, while the flags cross as they are.
 */
#include "script_api/audio/WebCamDevice.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"

namespace OxlenEngine
{
namespace
{
constexpr int32_t kFrontFacingFlag = 1;
} // namespace

ScriptingString* WebCamDevice::get_name()
{
    return m_Name;
}

bool WebCamDevice::get_isFrontFacing()
{
    // Tests bit 0 alone: flags of 3 give true and 2 gives false.
    return (m_Flags & kFrontFacingFlag) != 0;
}

NativeWebCamDevice ToNativeWebCamDevice(const WebCamDevice& device)
{
    // The native record owns its text and holds no script object.
    return NativeWebCamDevice{script_runtime::StringToUtf8(device.m_Name), device.m_Flags};
}

WebCamDevice FromNativeWebCamDevice(const NativeWebCamDevice& device)
{
    // Braces fill the members in declaration order, name before flags.
    return WebCamDevice{script_runtime::NewStringFromUtf8(device.name.c_str()), device.flags};
}

void RegisterWebCamDevice(script_runtime::ImageBuilder& image)
{
    image.ValueType<WebCamDevice>("OxlenEngine", "WebCamDevice")
        .Field<&WebCamDevice::m_Name>("m_Name", kFieldAttributePrivate)
        .Field<&WebCamDevice::m_Flags>("m_Flags", kFieldAttributePrivate)
        .Method<&WebCamDevice::get_name>("get_name")
        .Method<&WebCamDevice::get_isFrontFacing>("get_isFrontFacing");
}
} // namespace OxlenEngine
