#pragma once
#include <cstdint>
#include <set>

class FixedBlockPool;
class RenderTexture;

// Flags of a temporary render texture request.
enum TempRenderTextureFlags : uint32_t
{
    // A cube (dimension 4) instead of a 2D texture.
    kTempRenderTextureCube = 1,
    // The contents are not needed: a new texture makes its surfaces on first use, a reused one discards them.
    kTempRenderTextureContentsNotNeeded = 2,
    kTempRenderTextureRandomWrite = 4,
};

// How a temporary render texture reads and writes colours.
enum TempRenderTextureReadWrite : int32_t
{
    // sRGB in linear colour space.
    kTempReadWriteDefault = 0,
    kTempReadWriteLinear = 1,
    kTempReadWriteSRGB = 2,
};

// The engine-wide pool of render textures handed out for a few draws at a time: returned textures are reused
// by a later request that matches exactly and destroyed when nobody asked for them for longer than the
// maximum age of Update. Main thread only.
class TempRenderTexturePool
{
public:
    TempRenderTexturePool() = default;
    // Destroys every texture of the pool and its free entries.
    ~TempRenderTexturePool();
    TempRenderTexturePool(const TempRenderTexturePool&) = delete;
    TempRenderTexturePool& operator=(const TempRenderTexturePool&) = delete;

    // A render texture of the request (TempRenderTextureFlags, TempRenderTextureReadWrite), reused when a
    // returned one matches; null for a size that is not positive, antialiasing that is not a power of two in
    // 1..8, or a cube that is not square and a power of two.
    RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthFormat, int32_t colorFormat,
                                uint32_t flags, int32_t readWrite, int32_t antiAliasing);
    // Returns a texture to the pool; one that was not handed out is reported and left.
    void ReleaseTemporary(RenderTexture* texture);
    // Advances the frame counter and destroys the returned textures older than the maximum age.
    void Update(int32_t maximumAge);
    // Destroys every texture of the pool, handed out or returned.
    void Clear();

    int32_t GetFreeCount() const { return m_FreeCount; }
    int32_t GetCreatedCount() const { return m_CreatedCount; }

private:
    // A returned texture: the frame of its return and its instance ID (a destroyed texture reads as
    // missing). Entries come from a fixed-size block allocator.
    struct FreeEntry
    {
        FreeEntry* previous;
        FreeEntry* next;
        int32_t frame;
        int32_t instanceID;
    };
    static_assert(sizeof(FreeEntry) == 24);

    void RemoveEntry(FreeEntry* entry);

    // The head of the circular list of returned textures, oldest first.
    FreeEntry m_Free = {&m_Free, &m_Free, 0, 0};
    int32_t m_FreeCount = 0;
    std::set<int32_t> m_Taken;
    int32_t m_CreatedCount = 0;
    int32_t m_Frame = 0;
    FixedBlockPool* m_EntryBlocks = nullptr;
};

// The engine's pool, made on first use.
TempRenderTexturePool& GetTempRenderTexturePool();
// Clears and deletes the engine's pool (engine clean-up); the next use makes a new one.
void DeleteTempRenderTexturePool();
