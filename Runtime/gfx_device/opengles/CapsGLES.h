#pragma once
#include <cstdint>
#include <string>

class CallLayerGLES;
struct GfxCaps;

// Fills the capability record from the API level, GL queries, the extensions and the renderer name; run
// once per device initialisation with the context current.
void InitGfxCapsGLES(CallLayerGLES& callLayer, GfxCaps& caps, int32_t apiLevel);
// Fills the render texture format support by probing; run after the translation tables exist.
void InitRenderTextureFormatsGLES(CallLayerGLES& callLayer, GfxCaps& caps);
// Whether a 16 x 16 texture of the render texture format can be a complete colour attachment.
bool ProbeRenderTextureFormat(CallLayerGLES& callLayer, int32_t format);

// The version texts of a GL_VERSION string.
struct VersionTextsGLES
{
    int32_t versionFromString = 0;
    std::string driverVersionString = "n/a";
    std::string fullVersionString;
};
VersionTextsGLES ParseVersionStringGLES(const std::string& version);
