#pragma once
#include <cstdint>
#include <string>

// What the system tells about the machine and the running program. Texts are empty and numbers 0 when
// the system does not answer.

// Processors online.
int SystemProcessorCount();
// Physical memory in bytes.
uint64_t SystemPhysicalMemoryBytes();
// The kernel's name and release (uname).
std::string SystemName();
std::string SystemVersion();
// The machine's host name.
std::string SystemHostName();
// The folder holding the running executable: the application's folder.
std::string ExecutableFolder();
