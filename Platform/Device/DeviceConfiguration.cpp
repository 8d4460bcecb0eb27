/*
 * Turns an unset variable into empty text, as std::string cannot take null.
 */
#include "Platform/Device/DeviceConfiguration.h"

#include <cstdlib>

std::string ConfiguredDeviceModel()
{
    const char* model = std::getenv("OXLEN_DEVICE_MODEL");
    return model != nullptr ? std::string(model) : std::string();
}
