#pragma once
#include <cstdint>

// What the player asks of the textures subsystem, installed by it when it starts (ServiceSlot); while none
// is installed the player skips these steps.
class TextureServices
{
public:
    // The anisotropic filtering mode of every texture: 0 off, 1 per texture, 2 forced.
    virtual void SetAnisoLimit(int32_t mode) = 0;
    // How many of the largest mip levels texture uploads skip; with reload, loaded textures are uploaded
    // again when the limit changed.
    virtual void SetMasterTextureLimit(int32_t limit, bool reload) = 0;
    // Frees the temporary render textures of the pool unused for more than the given number of frames.
    virtual void ReleaseTemporaryRenderTextures(int32_t maximumAge) = 0;
    // Destroys every temporary render texture and the pool itself (engine clean-up).
    virtual void DeleteTemporaryRenderTextures() = 0;
    // Waits until the screenshot writer has stored its picture (at once when none runs).
    virtual void StopScreenshotWriter() = 0;
    // The graphics start's built-in textures, made after the graphics-time class functions; the graphics stop
    // forgets them so that the next start makes them anew.
    virtual void CreateBuiltinTextures() = 0;
    virtual void ForgetBuiltinTextures() = 0;

protected:
    ~TextureServices() = default;
};
