/*
 * Hands out render textures for short use and takes them back for reuse, tracking them by instance
 * ID so that one destroyed elsewhere reads as missing. A texture is either in the set of taken IDs
 * or in an entry of a circular list of returned ones, and moves between the two. A request
 * searches that list for an exact match and creates a texture only when none fits. A release
 * appends at the tail with the current frame, and Update advances that frame and destroys what has
 * waited too long.
 */
#include "Runtime/textures/TempRenderTexturePool.h"

#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TextureEdges.h"

#include <cstdio>

namespace
{
constexpr uint32_t kEntryBubbleSize = 32768;
constexpr uint32_t kEntryAlignment = 16;
// Hidden and not saved, as the engine's own objects are.
constexpr uint32_t kPoolHideFlags = 61;

TempRenderTexturePool* s_Pool = nullptr;

void DestroyTexture(int32_t instanceID)
{
    if (RenderTexture* texture = DereferencePPtr<RenderTexture>(instanceID))
        DestroyObjectInternal(texture);
}
} // namespace

TempRenderTexturePool::~TempRenderTexturePool()
{
    // Gives the entries back to the block allocator, so it has to run before the allocator is
    // deleted.
    Clear();
    OXLEN_DELETE(m_EntryBlocks, kMemPoolAlloc);
}

RenderTexture* TempRenderTexturePool::GetTemporary(int32_t width, int32_t height, int32_t depthFormat,
                                                   int32_t colorFormat, uint32_t flags, int32_t readWrite,
                                                   int32_t antiAliasing)
{
    if (!IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    // The default formats are resolved first, so that the search below compares real formats and a
    // default request can match a texture made with the explicit one.
    if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = device.GetDefaultHDRRenderTextureFormat();
    else if (colorFormat == kRTFormatDefault)
        colorFormat = device.GetDefaultRenderTextureFormat();
    // The default mode means sRGB only in linear colour space, and the device's HDR format never
    // gets sRGB, whatever was asked.
    const bool sRGB = (readWrite == kTempReadWriteSRGB ||
                       (readWrite == kTempReadWriteDefault && GetActiveColorSpace() == kLinearColorSpace)) &&
                      colorFormat != device.GetDefaultHDRRenderTextureFormat();
    const bool cube = (flags & kTempRenderTextureCube) != 0;
    // A size that is not positive asks for the current camera's size: -n for a fraction of it.
    if (width <= 0 || height <= 0)
    {
        RenderCameraList* cameras = GetRenderCameraList();
        const Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
        if (cube || camera == nullptr)
            return nullptr;
        const RectInt pixels = camera->GetPixelRectRounded();
        // With a camera 1920 pixels wide, 0 gives 1920 and -2 gives 1920 / 2 = 960; -4000 divides
        // down to 0 and is refused below.
        width = width < 0 ? pixels.width / -width : pixels.width;
        height = height < 0 ? pixels.height / -height : pixels.height;
        if (width <= 0 || height <= 0)
            return nullptr;
    }
    if (antiAliasing < 1 || antiAliasing > 8 || !IsPowerOfTwoEdge(antiAliasing))
        return nullptr;
    if (cube && (width != height || !IsPowerOfTwoEdge(width)))
        return nullptr;
    const int32_t dimension = cube ? kTexDimCube : kTexDim2D;
    const bool randomWrite = (flags & kTempRenderTextureRandomWrite) != 0;
    const bool contentsNotNeeded = (flags & kTempRenderTextureContentsNotNeeded) != 0;

    for (FreeEntry* entry = m_Free.next; entry != &m_Free; entry = entry->next)
    {
        RenderTexture* texture = DereferencePPtr<RenderTexture>(entry->instanceID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat ||
            texture->GetColorFormat() != colorFormat || texture->GetDimension() != dimension ||
            texture->GetSRGB() != sRGB || texture->GetAntiAliasing() != antiAliasing ||
            texture->GetRandomWrite() != randomWrite || texture->GetWidth() != width ||
            texture->GetHeight() != height)
            continue;
        m_Taken.insert(entry->instanceID);
        // The entry's block is given back here, so the entry must not be read after this line; the
        // loop is left by returning.
        RemoveEntry(entry);
        // The last user may have changed the sampler, so it goes back to clamping, no anisotropy
        // and the defaults of the settings type.
        GLTextureSettings settings;
        settings.m_WrapMode = GLTextureSettings::kWrapClamp;
        settings.m_Aniso = 0;
        texture->ApplySamplerSettings(settings);
        texture->SetContentsNotNeeded(contentsNotNeeded);
        if (contentsNotNeeded)
            RenderTexture::DiscardContents(texture, true, true);
        return texture;
    }

    // Counted before the object is made, so a failed creation uses up a number too.
    ++m_CreatedCount;
    auto* texture = static_cast<RenderTexture*>(
        ProduceObject(ClassID::RenderTexture, 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kPoolHideFlags);
    char name[64];
    std::snprintf(name, sizeof(name), "TempBuffer %d %ix%i", m_CreatedCount, width, height);
    texture->SetName(name);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGB(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetRandomWrite(randomWrite);
    texture->SetContentsNotNeeded(contentsNotNeeded);
    texture->AwakeFromLoad(kAwakeCloned);
    if (!contentsNotNeeded)
        texture->Create();
    m_Taken.insert(texture->GetInstanceID());
    return texture;
}

void TempRenderTexturePool::ReleaseTemporary(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const int32_t instanceID = texture->GetInstanceID();
    // Erasing the ID is also the test: a second release of the same texture finds nothing and
    // cannot list it twice.
    if (m_Taken.erase(instanceID) == 0)
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer",
                          instanceID);
        return;
    }
    if (m_EntryBlocks == nullptr)
        m_EntryBlocks = OXLEN_NEW(FixedBlockPool, kMemPoolAlloc, "mempoolalloc", sizeof(FreeEntry),
                                  kEntryBubbleSize, kMemPoolAlloc, kEntryAlignment);
    auto* entry = static_cast<FreeEntry*>(m_EntryBlocks->Allocate());
    // The ID has already left the taken set, so without an entry the pool would lose track of the
    // texture; it is destroyed at once.
    if (entry == nullptr)
    {
        DestroyTexture(instanceID);
        return;
    }
    *entry = {m_Free.previous, &m_Free, m_Frame, instanceID};
    m_Free.previous->next = entry;
    m_Free.previous = entry;
    ++m_FreeCount;
}

void TempRenderTexturePool::Update(int32_t maximumAge)
{
    ++m_Frame;
    for (FreeEntry* entry = m_Free.next; entry != &m_Free;)
    {
        FreeEntry* next = entry->next;
        const int32_t age = m_Frame - entry->frame;
        // With a maximum age of 2, a texture returned in frame 10 stays through frame 12 and goes
        // in frame 13, at age 3. A negative age, from a frame ahead of the counter, removes it
        // too.
        if (age > maximumAge || age < 0)
        {
            DestroyTexture(entry->instanceID);
            RemoveEntry(entry);
        }
        entry = next;
    }
}

void TempRenderTexturePool::Clear()
{
    for (int32_t instanceID : m_Taken)
        DestroyTexture(instanceID);
    m_Taken.clear();
    while (m_Free.next != &m_Free)
    {
        DestroyTexture(m_Free.next->instanceID);
        RemoveEntry(m_Free.next);
    }
}

// Needs no special case for the ends, because the head is itself a node. The entry must be linked
// and come from m_EntryBlocks. The texture is left alone: the caller destroys it or hands it out.
void TempRenderTexturePool::RemoveEntry(FreeEntry* entry)
{
    entry->previous->next = entry->next;
    entry->next->previous = entry->previous;
    m_EntryBlocks->Deallocate(entry);
    --m_FreeCount;
}

TempRenderTexturePool& GetTempRenderTexturePool()
{
    if (s_Pool == nullptr)
        s_Pool = OXLEN_NEW(TempRenderTexturePool, kMemTexture);
    return *s_Pool;
}

void DeleteTempRenderTexturePool()
{
    OXLEN_DELETE(s_Pool, kMemTexture);
    s_Pool = nullptr;
}
