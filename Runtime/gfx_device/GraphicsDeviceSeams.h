#pragma once

// The graphics device library's start: registers the interface rendering plug-ins use while the foundation
// runs. The first of the libraries above the player to start (StartLibrariesAbovePlayer); the stop destroys
// the device when one is left.
void StartGfxDevice();
void StopGfxDevice();

// The player's device, which the app shell's player entry creates at its graphics start and destroys at its
// shut-down: the device for the shell's selected rendering API, installed behind the player's seam
// (ServiceSlot<GraphicsDeviceServices>) once it exists; false when no device results. The destruction empties
// the seam first; nothing happens without a device.
bool CreatePlayerGfxDevice();
void DestroyPlayerGfxDevice();
