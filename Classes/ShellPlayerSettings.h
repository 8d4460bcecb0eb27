#pragma once
#include <cstdint>

// The player settings fields the shell reads from the player, each answering its default before the settings
// exist.
bool GetDisableDepthAndStencilBuffers();
bool GetUseOSAutorotation();
int32_t GetTargetResolutionSetting();
int32_t GetIosAppInBackgroundBehavior();
