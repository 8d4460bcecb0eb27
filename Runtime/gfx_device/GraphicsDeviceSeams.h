#pragma once

// The graphics device library's start: installs the graphics device behind the player entry's seam
// (ServiceSlot<GraphicsDeviceService>): device creation, frame statistics, render targets, display surfaces,
// extension queries, back-buffer preparation and the capability facts; and registers, as a start-up callback,
// the interface rendering plug-ins use. Once the device exists it also installs itself behind the player's
// seam (ServiceSlot<GraphicsDeviceServices>). The player's main starts it before the shell starts; the stop
// removes both and destroys the device.
void StartGfxDevice();
void StopGfxDevice();
