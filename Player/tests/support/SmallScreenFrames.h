#pragma once
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/player/settings/QualitySettings.h"

// The frames of a long scripted play drawn cheaply. Before the player starts: a quarter of the default
// screen's pixels at its shape (the views' layouts scale with the height, and the frames' rendering, most of
// such a play's processor time, costs a quarter). Once it has started: no multisampling, which doubled that
// rendering; a test that reads no pixel loses nothing by it.
inline void ConfigureSmallMainScreen()
{
    UIScreen::ConfigureMainScreen({640.0, 360.0}, 1.0);
}

inline void DrawWithoutMultisampling()
{
    QualitySettings& quality = GetQualitySettings();
    quality.GetLevels()[static_cast<size_t>(quality.GetCurrentIndex())].antiAliasing = 0;
    quality.ReapplyScreenMode();
}
