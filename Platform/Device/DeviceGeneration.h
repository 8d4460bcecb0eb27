#pragma once
#include <cstdint>

// Device generation codes from the model identifier; 0 for an unknown model, 10001 to 10003 for later
// iPhone, iPad and iPod models.
int32_t DeviceGenerationForModel(const char* model);
// Screen dots per inch of a generation; -1 when unknown.
float ScreenDpiForGeneration(int32_t generation);
// The rendering size the player settings' targetResolution asks for on a screen of the given size in
// pixels; (0, 0) means the native resolution.
void TargetResolutionFor(int32_t targetResolution, int32_t generation, int32_t screenWidth,
                         int32_t screenHeight, int32_t& width, int32_t& height);

// The same for this device (the configured model). The generation is kept once it is not 0, the dots
// per inch once they are not -1.
int32_t GetDeviceGeneration();
float GetScreenDpi();
void GetTargetResolution(int32_t targetResolution, int32_t screenWidth, int32_t screenHeight, int32_t& width,
                         int32_t& height);
