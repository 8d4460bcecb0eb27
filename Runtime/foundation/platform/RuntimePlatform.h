#pragma once
#include <cstdint>

// The identifier of the platform this player runs on, as the scripts' Application.platform and the
// hardware statistics report give it.
constexpr int32_t kRuntimePlatformIPhonePlayer = 8;

constexpr int32_t GetRuntimePlatform()
{
    return kRuntimePlatformIPhonePlayer;
}
