#pragma once

// Facts about the device as UTF-8 texts, each found on first use and kept for the life of the process;
// a text the system does not give is answered as null and asked for again at the next call.

// This installation's identifier for its vendor, kept in the library folder across runs.
const char* GetVendorIdentifier();
// The host name, the kernel's name and its release.
const char* GetDeviceName();
const char* GetSystemName();
const char* GetSystemVersion();
// The device model identifier from the device configuration; null when none is configured.
const char* GetDeviceModel();
// Processors online; asked again while the system answers 0 or less.
int GetProcessorCount();
// The vendor identifier: this platform counts as a system of the generation that has one.
const char* GetDeviceUniqueIdentifier();
