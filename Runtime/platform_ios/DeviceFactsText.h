#pragma once
#include <cstdint>
#include <string>

// Device facts the engine and the hardware statistics report ask for.

// "<system name> <system version>".
std::string GetOperatingSystemText();
// The machine's processor architecture name, or "UNKNOWN" when the system gives none.
std::string GetProcessorTypeText();
// The physical memory in megabytes (rounded down); a found size is kept, a failed look-up (0) is asked again.
uint32_t GetPhysicalMemoryMB();

enum MediaType : int32_t
{
    kMediaTypeVideo = 1,
    kMediaTypeAudio = 2,
};
// 0 not determined, 1 authorised, 2 denied (or restricted), as the capture layer answers for video and audio;
// any other media type is denied.
int32_t GetMediaAuthorization(int32_t mediaType);
