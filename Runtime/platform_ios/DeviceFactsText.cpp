/*
 * Small queries turn the system's answers into text and numbers, with a fixed fallback where an
 * answer is missing.
 */
#include "Runtime/platform_ios/DeviceFactsText.h"

#include "Platform/AVFoundation/AVCapture.h"

#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/SystemFacts.h"

#include <sys/utsname.h>

std::string GetOperatingSystemText()
{
    // A fact the system does not give reads as empty.
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    // The space is always there, so with both facts missing the text is a single space.
    return std::string(name != nullptr ? name : "") + " " + (version != nullptr ? version : "");
}

std::string GetProcessorTypeText()
{
    utsname names{};
    if (uname(&names) != 0 || names.machine[0] == '\0')
        return "UNKNOWN";
    return names.machine;
}

uint32_t GetPhysicalMemoryMB()
{
    static uint32_t s_CachedMB = 0;
    // Zero doubles as the mark for not yet known. The division comes before the narrowing:
    // 1073741824 bytes give 1024.
    if (s_CachedMB == 0)
        s_CachedMB = static_cast<uint32_t>(SystemPhysicalMemoryBytes() / (1024u * 1024u));
    return s_CachedMB;
}

int32_t GetMediaAuthorization(int32_t mediaType)
{
    // Checked before the cast, so only the two listed values reach the capture layer.
    if (mediaType != kMediaTypeVideo && mediaType != kMediaTypeAudio)
        return 2;
    switch (AVCaptureDevice::AuthorizationStatusForMediaType(static_cast<AVMediaType>(mediaType)))
    {
    case AVAuthorizationStatusNotDetermined:
        return 0;
    case AVAuthorizationStatusAuthorized:
        return 1;
    default:
        return 2;
    }
}
