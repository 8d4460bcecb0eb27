#pragma once
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/player/settings/QualitySettings.h"

// The frames of a long scripted play drawn cheaply. Before the player starts: a quarter of the default
// screen's pixels at its shape (the views' layouts scale with the height, and the frames' rendering, most of
// such a play's processor time, costs a quarter). Once it has started: the quality level in force without
// multisampling, which doubled that rendering, and without anisotropic texture filtering (the level in force
// by default forces it, and the software rasterizer takes up to sixteen texture reads for each filtered one:
// most of what was left of the rendering). Both change only the colours of pixels; a test that reads no pixel
// loses nothing by them.
inline void ConfigureSmallMainScreen()
{
    UIScreen::ConfigureMainScreen({640.0, 360.0}, 1.0);
}

inline void DrawWithoutMultisamplingOrAnisotropy()
{
    QualitySettings& quality = GetQualitySettings();
    QualitySetting& level = quality.GetLevels()[static_cast<size_t>(quality.GetCurrentIndex())];
    level.antiAliasing = 0;
    level.anisotropicTextures = 0;
    quality.ApplySettings(quality.GetCurrentIndex(), false);
    quality.ReapplyScreenMode();
}
