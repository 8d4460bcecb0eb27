#pragma once
#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/objects/registry/PPtr.h"

#include <atomic>
#include <cstdint>
#include <map>

class RadiosityData;
class Texture2D;
struct EnlightenSceneMapping;

// One output atlas of the realtime GI systems: the irradiance texture (0), the directional texture (1) and
// the radiosity normals (2), each square of the atlas size with four bytes per texel; an upload pending byte
// per texture; and the number of system outputs placed in it (changed only by atomic adds: the systems'
// destructors subtract theirs).
struct SystemAtlas
{
    static constexpr int32_t kIrradiance = 0;
    static constexpr int32_t kDirectional = 1;
    static constexpr int32_t kNormals = 2;
    static constexpr int32_t kTextureCount = 3;

    PPtr<Texture2D> textures[kTextureCount];
    uint8_t uploadPending[kTextureCount] = {};
    std::atomic<int32_t> references{1};
};

// The table of output atlases by atlas hash, which the GI runtime owns: it places the systems' outputs in
// the atlases the scene mapping gives them, creates the textures on first use and releases atlases no output
// uses any more. Main thread only.
class GIOutputAtlases
{
public:
    // Both are read at every placement; they outlive the table (or, for the mapping, until SetMapping).
    GIOutputAtlases(const EnlightenSceneMapping& mapping, RadiosityData& radiosityData);
    // The mapping placements read from now on: the active scene's, which changes with single scene loads.
    void SetMapping(const EnlightenSceneMapping& mapping) { m_Mapping = &mapping; }
    // Releases every atlas.
    ~GIOutputAtlases();
    GIOutputAtlases(const GIOutputAtlases&) = delete;
    GIOutputAtlases& operator=(const GIOutputAtlases&) = delete;

    // The first texel of the system's window in its atlas texture for the output (the directional texture
    // for output 1, the irradiance texture for any other), with its atlas; the atlas gains a reference and
    // the texture is made when missing. Placing output 1 also copies the system's radiosity normals into
    // the normal texture at the system's offset. Null (and a null atlas) when the scene mapping has no
    // system of the GUID or no atlas for it, the texture cannot be made, or the output's window (of the
    // system's output size) does not lie inside the atlas.
    uint8_t* PlaceOutput(const Geo::GeoGuid& systemGuid, int32_t outputIndex, int32_t outputWidth,
                         int32_t outputHeight, SystemAtlas*& atlas);
    // The row length in bytes of the system's atlas textures; 0 when the mapping has none.
    int32_t GetAtlasRowBytes(const Geo::GeoGuid& systemGuid) const;
    // The texture of the atlas that holds the system of the radiosity hash; null when none.
    Texture2D* GetSystemAtlasTexture(const Hash128& radiositySystemHash, int32_t textureIndex) const;
    SystemAtlas* FindAtlas(const Hash128& atlasHash) const;
    size_t GetAtlasCount() const { return m_Atlases.size(); }

    // Uploads every texture whose upload is pending and clears the marks; true when any was pending.
    bool UploadPendingTextures();
    // An atlas still holding references is reported and kept (textures and record: its systems still write
    // into it); otherwise its textures are destroyed and the record removed. False when kept or unknown.
    bool ReleaseSystemAtlas(const Hash128& atlasHash);
    // Releases every atlas whose references reached 0.
    void ReleaseUnusedAtlases();
    // Releases every atlas; those still in use are reported and kept, as by ReleaseSystemAtlas.
    void ReleaseAllAtlases();

private:
    struct HashOrder
    {
        bool operator()(const Hash128& a, const Hash128& b) const { return Hash128Less(a, b); }
    };

    SystemAtlas* AddReference(const Hash128& atlasHash);
    // The texture of the index, made (and marked for upload) when missing; null when it cannot be made.
    Texture2D* GetOrCreateTexture(SystemAtlas& atlas, int32_t textureIndex, int32_t atlasSize);
    void CopyNormals(SystemAtlas& atlas, const Hash128& radiositySystemHash, int32_t atlasSize,
                     int32_t offsetX, int32_t offsetY);

    const EnlightenSceneMapping* m_Mapping;
    RadiosityData& m_RadiosityData;
    std::map<Hash128, SystemAtlas*, HashOrder> m_Atlases;
};
