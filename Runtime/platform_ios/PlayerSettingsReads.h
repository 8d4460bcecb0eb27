#pragma once
#include <cstdint>

// The player settings fields the shell reads, each answering its default while no player is installed.
bool GetDisableDepthAndStencilBuffers();
bool GetUseOSAutorotation();
int32_t GetTargetResolutionSetting();
float GetAccelerometerFrequency();
int32_t GetIosAppInBackgroundBehavior();
