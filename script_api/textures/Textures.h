#pragma once
#include "script_api/math/Color.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A render texture format, passed to the engine as its number.
enum class RenderTextureFormat : int32_t
{
};

// A texture format, passed to the engine as its number.
enum class TextureFormat : int32_t
{
};

// The handle of an engine texture, the base of the texture classes. Its size is read through the engine;
// setting it raises System.Exception with kSizeSetterMessage and changes nothing.
struct Texture : Object
{
    static constexpr const char* kSizeSetterMessage =
        "The size of this texture cannot be changed from scripts.";

    void Construct() { Object::Construct(); }
    int32_t get_width();
    void set_width(int32_t value);
    int32_t get_height();
    void set_height(int32_t value);

    // Bindings.
    static int32_t Internal_GetWidth(Texture* t);
    static int32_t Internal_GetHeight(Texture* t);
    void* GetNativeTexturePtr();
    int32_t GetNativeTextureID();
};

// The handle of an engine 2D texture.
struct Texture2D : Texture
{
    // The format of a texture made from scripts by size: 32-bit colour.
    static constexpr int32_t kCreatedFormat = 5;

    // A texture of the size with mip maps, sRGB data, made by the engine.
    void ConstructWithSize(int32_t width, int32_t height);

    // Bindings.
    // A failure raises OxlenException "Failed to create texture because of invalid parameters." and leaves
    // the handle unbound.
    static void Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format,
                                bool mipmap, bool linear, void* nativeTex);
    // Level 0 sampled bilinearly; a texture that is not readable raises OxlenException.
    Color GetPixelBilinear(float u, float v);
    // The engine's built-in 4 x 4 white texture; null while the built-in textures are not made.
    static Texture2D* get_whiteTexture();
};

// The handle of an engine render texture.
struct RenderTexture : Texture
{
    // Creates the engine render texture (no surfaces yet), then sets the size, the depth bits and the format,
    // and reads and writes sRGB exactly when the active colour space is linear.
    void ConstructWithSize(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format);
    int32_t get_width();
    void set_width(int32_t value);
    int32_t get_height();
    void set_height(int32_t value);
    // Makes the device surfaces; true when they exist.
    bool Create();
    bool IsCreated();

    // Bindings.
    static void Internal_CreateRenderTexture(RenderTexture* rt);
    static int32_t Internal_GetWidth(RenderTexture* mono);
    static int32_t Internal_GetHeight(RenderTexture* mono);
    static void Internal_SetWidth(RenderTexture* mono, int32_t width);
    static void Internal_SetHeight(RenderTexture* mono, int32_t height);
    static void Internal_SetSRGBReadWrite(RenderTexture* mono, bool sRGB);
    void set_depth(int32_t value);
    void set_format(RenderTextureFormat value);
    void set_antiAliasing(int32_t value);
    static bool INTERNAL_CALL_Create(RenderTexture* self);
    static bool INTERNAL_CALL_IsCreated(RenderTexture* self);
};

void RegisterTextures(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
