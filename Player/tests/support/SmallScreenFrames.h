#pragma once
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/player/settings/QualitySettings.h"

#include <cstddef>
#include <cstdint>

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

inline QualitySetting& LevelInForce()
{
    QualitySettings& quality = GetQualitySettings();
    return quality.GetLevels()[static_cast<size_t>(quality.GetCurrentIndex())];
}

inline void DrawWithoutMultisamplingOrAnisotropy()
{
    QualitySettings& quality = GetQualitySettings();
    QualitySetting& level = LevelInForce();
    level.antiAliasing = 0;
    level.anisotropicTextures = 0;
    quality.ApplySettings(quality.GetCurrentIndex(), false);
    quality.ReapplyScreenMode();
}

// The anisotropy of the level in force while it is held back from the frames no test reads (-1: not held
// back).
inline int32_t& HeldBackAnisotropy()
{
    static int32_t held = -1;
    return held;
}

// The level's anisotropy set again; every live texture takes it at once, so the next frame draws with it.
inline void SetAnisotropyOfTheLevelInForce(int32_t anisotropy)
{
    QualitySettings& quality = GetQualitySettings();
    LevelInForce().anisotropicTextures = anisotropy;
    quality.ApplySettings(quality.GetCurrentIndex(), false);
}

// For a pixel test whose frames each depend on nothing drawn before them (no render texture filled earlier,
// no effect carried over frames): from here on its frames are drawn without anisotropic filtering, except the
// frames a PresentedFrame reads. Multisampling stays as the level has it: a change of it is a new screen
// mode, taken on at a later frame.
inline void FilterAnisotropicallyOnlyTheReadFrames()
{
    if (HeldBackAnisotropy() < 0)
        HeldBackAnisotropy() = LevelInForce().anisotropicTextures;
    SetAnisotropyOfTheLevelInForce(0);
}

// While a read frame is drawn: the level's own anisotropy, if it is held back.
class ReadFrameAnisotropy
{
public:
    ReadFrameAnisotropy()
    {
        if (HeldBackAnisotropy() >= 0)
            SetAnisotropyOfTheLevelInForce(HeldBackAnisotropy());
    }
    ~ReadFrameAnisotropy()
    {
        if (HeldBackAnisotropy() >= 0)
            SetAnisotropyOfTheLevelInForce(0);
    }
    ReadFrameAnisotropy(const ReadFrameAnisotropy&) = delete;
    ReadFrameAnisotropy& operator=(const ReadFrameAnisotropy&) = delete;
};
