#pragma once
#include <string>

// The device model identifier this machine stands in for ("iPhone7,2" and the like), from the variable
// OXLEN_DEVICE_MODEL; empty when it is not configured.
std::string ConfiguredDeviceModel();
