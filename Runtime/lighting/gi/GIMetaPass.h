#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>
#include <vector>

class Light;
class Material;
class MeshRenderer;
class PixelImage;

// The albedo and emission of GI systems, drawn with the renderers' Meta passes into a temporary render
// texture laid out like the system's texture (each renderer's second texture coordinates placed by its
// scale-offset in the system), read back and post-processed (GIAlbedoPostProcess.h).

// One renderer of a system: its instance ID, the scale-offset of its second texture coordinates in the
// system's texture, and a second scale-offset (1, 1, 0, 0) mesh renderers do not use.
struct MetaPassObject
{
    int32_t instanceID = 0;
    Vector4f scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    Vector4f secondScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

// Flags of a request.
enum MetaPassFlags : int32_t
{
    kMetaPassAlbedo = 1,
    kMetaPassRealtimeEmission = 2,
    kMetaPassBakedEmission = 4,
    kMetaPassVertexControlBaked = 8,
};
enum MetaPassRenderMode : int32_t
{
    kMetaPassRenderAlbedo = 0,
    kMetaPassRenderEmission = 1,
};

// The albedo image of the objects, post-processed into the destination. Reports "Error: Global
// Illumination requires a graphics device to render albedo." and answers false without a device or on the
// null device.
bool RenderGIAlbedo(int32_t width, int32_t height, const std::vector<MetaPassObject>& objects,
                    uint8_t* destination, int32_t downsampleCount, int32_t dilationPasses, int32_t flags,
                    bool postProcess, const int32_t* chartMap);
// The same for the emission, without the device check.
bool RenderGIEmission(int32_t width, int32_t height, const std::vector<MetaPassObject>& objects,
                      uint8_t* destination, int32_t downsampleCount, int32_t dilationPasses, int32_t flags,
                      bool postProcess, const int32_t* chartMap);
// Draws the objects twice (filled, then as wireframe over it) into a cleared temporary texture of
// width x height seen through an orthographic 0..1 square, and reads it back into the image as RGBA bytes;
// false without a temporary texture or when the read fails.
bool RenderMetaPassImage(int32_t renderMode, int32_t width, int32_t height,
                         const std::vector<MetaPassObject>& objects, int32_t flags, PixelImage& image);
// Sets the Meta values ("oxlen_MetaVertexControl", "oxlen_MetaFragmentControl", "oxlen_OneOverOutputBoost",
// "oxlen_MaxOutputValue", "oxlen_UseLinearSpace") and draws each mesh renderer's sub-meshes with their
// materials' Meta passes (the default material's for a material without one); in emission mode only the
// materials the flags ask for.
void RenderObjectsWithMetaPass(int32_t flags, const std::vector<MetaPassObject>& objects, int32_t renderMode);
// The last pass of light mode Meta in the active sub-shader of the material's shader; -1 when none.
int32_t FindMetaPass(const Material& material);
// Both lightmap scale-offsets of the device's built-in values.
void SetLightmapSTOverride(const Vector4f& scaleOffset);
// The loaded object of the ID when its class is exactly the mesh renderer's (or the light's); no loading.
MeshRenderer* GetMeshRendererByInstanceID(int32_t instanceID);
Light* GetLightByInstanceID(int32_t instanceID);
// Realtime-emissive: lightmap flag bit 0 without bit 2; baked-emissive: bit 1 without bit 2.
bool IsRealtimeEmissiveMaterial(const Material& material);
bool IsBakedEmissiveMaterial(const Material& material);
