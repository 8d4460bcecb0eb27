#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <string>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A camera-capture device as script code sees it: its name and its flags (bit 0: it faces the user).
struct WebCamDevice
{
    ScriptingString* m_Name;
    int32_t m_Flags;

    ScriptingString* get_name();
    bool get_isFrontFacing();
};

// The record as it crosses to the native side: the name as UTF-8 text, the flags unchanged.
struct NativeWebCamDevice
{
    std::string name;
    int32_t flags;
};
NativeWebCamDevice ToNativeWebCamDevice(const WebCamDevice& device);
WebCamDevice FromNativeWebCamDevice(const NativeWebCamDevice& device);

void RegisterWebCamDevice(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
