#pragma once

// The graphics device library's start: installs the graphics device behind the player entry's seam
// (ServiceSlot<GraphicsDeviceService>): device creation, frame statistics, render targets, display surfaces,
// extension queries, back-buffer preparation and camera frames' native textures; and registers the interface
// rendering plug-ins use while the foundation runs. Once the device exists it also installs itself behind the
// player's seam (ServiceSlot<GraphicsDeviceServices>), which answers the capability facts as well. The first
// of the libraries above the player to start (StartLibrariesAbovePlayer); the stop removes both and destroys
// the device.
void StartGfxDevice();
void StopGfxDevice();
