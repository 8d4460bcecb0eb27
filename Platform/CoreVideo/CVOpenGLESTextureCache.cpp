/*
 * Uploads pixel buffers into GL textures and recycles the storage of finished ones. A create call
 * enters a context of the cache's share group, takes a kept texture of the same size or generates
 * a new name, uploads the pixels and wraps the name in an object that retains cache and buffer.
 * When that object dies, its name joins the released list. Only a flush moves released names to
 * the recyclable list, where the oldest beyond the limit are deleted, so without flushes no
 * texture is reused.
 */
#include "Platform/CoreVideo/CVOpenGLESTextureCache.h"

#include "Platform/EAGL/EAGLContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

namespace
{
// Makes a context of the cache's share group current for the cache's GL work and puts the caller's context
// back afterwards.
class CacheContextScope
{
public:
    explicit CacheContextScope(EAGLContext* cacheContext) : m_Previous(EAGLContext::CurrentContext())
    {
        // Contexts of one share group see the same texture names, so a current context of that
        // group can stay in place.
        m_Switched = m_Previous == nullptr || m_Previous->Sharegroup() != cacheContext->Sharegroup();
        if (m_Switched)
            EAGLContext::SetCurrentContext(cacheContext);
    }
    ~CacheContextScope()
    {
        // The previous context may be null, in which case none is current again afterwards.
        if (m_Switched)
            EAGLContext::SetCurrentContext(m_Previous);
    }

private:
    EAGLContext* m_Previous;
    bool m_Switched;
};

// Released textures kept for the frames that follow.
constexpr size_t kRecyclableTextures = 4;

// Uploads into the bound texture: into its existing storage when it is recycled, else with new storage.
void UploadPixels(const CVPixelBuffer& buffer, bool bgra, bool recycled)
{
    const GLsizei width = static_cast<GLsizei>(buffer.Width());
    const GLsizei height = static_cast<GLsizei>(buffer.Height());
    // Four-byte pixels make every row a multiple of 4 bytes, which suits this alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLenum format = bgra ? GL_BGRA_EXT : GL_RGBA;
    const uint8_t* pixels = buffer.BaseAddress();
    std::vector<uint8_t> rgba;
    if (!bgra)
    {
        // The swap of red and blue happens in a copy, because the pixel buffer must stay BGRA for
        // its other users: bytes 10, 20, 30, 255 become 30, 20, 10, 255.
        rgba.assign(pixels, pixels + buffer.BytesPerRow() * buffer.Height());
        for (size_t offset = 0; offset < rgba.size(); offset += 4)
            std::swap(rgba[offset], rgba[offset + 2]);
        pixels = rgba.data();
    }
    // Replacing the contents in place needs storage of the same size and format. TakeRecycled
    // matches the size, and the format is the same for every upload because OffersBGRA keeps its
    // first answer.
    if (recycled)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
}
} // namespace

CVOpenGLESTexture::CVOpenGLESTexture(CVOpenGLESTextureCache* cache, uint32_t name, CVPixelBuffer* buffer)
    : m_Cache(cache), m_Name(name), m_Buffer(buffer)
{
    m_Cache->Retain();
    m_Buffer->Retain();
    m_Cache->TextureMade();
}

CVOpenGLESTexture::~CVOpenGLESTexture()
{
    // The size is read from the buffer, so this must come before the buffer's release. The name is
    // only handed back, with no GL call, so no context is needed for it.
    m_Cache->TextureReleased(m_Name, m_Buffer->Width(), m_Buffer->Height());
    m_Buffer->Release();
    // This may destroy the cache, so nothing may use it afterwards.
    m_Cache->Release();
}

CVOpenGLESTextureCache::CVOpenGLESTextureCache(EAGLContext* context) : m_Context(context) {}

CVOpenGLESTextureCache::~CVOpenGLESTextureCache()
{
    // Each live texture holds a reference to the cache, so by now every wrapped name has come back
    // into one of these two lists.
    std::vector<GLuint> names;
    for (const KeptTexture& texture : m_Released)
        names.push_back(texture.name);
    for (const KeptTexture& texture : m_Recyclable)
        names.push_back(texture.name);
    if (names.empty())
        return;
    CacheContextScope scope(m_Context);
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
}

bool CVOpenGLESTextureCache::OffersBGRA()
{
    // A negative value means not asked yet. The query needs a current context, so the first call
    // has to come from inside a CacheContextScope.
    if (m_OffersBGRA < 0)
    {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        m_OffersBGRA =
            extensions != nullptr && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") != nullptr;
    }
    return m_OffersBGRA == 1;
}

uint32_t CVOpenGLESTextureCache::TakeRecycled(uint32_t width, uint32_t height)
{
    for (auto kept = m_Recyclable.begin(); kept != m_Recyclable.end(); ++kept)
        if (kept->width == width && kept->height == height)
        {
            const uint32_t name = kept->name;
            // Taken off the list, so that one name never serves two live textures.
            m_Recyclable.erase(kept);
            return name;
        }
    // GL never generates the name 0, so it can stand for no match.
    return 0;
}

void CVOpenGLESTextureCache::TextureMade()
{
    ++m_Statistics.texturesMade;
    ++m_Statistics.texturesLive;
    m_Statistics.texturesLivePeak = std::max(m_Statistics.texturesLivePeak, m_Statistics.texturesLive);
}

void CVOpenGLESTextureCache::TextureReleased(uint32_t name, uint32_t width, uint32_t height)
{
    --m_Statistics.texturesLive;
    // A name waits here until the next flush; a request of the same size before that gets another
    // texture.
    m_Released.push_back(KeptTexture{name, width, height});
}

void CVOpenGLESTextureCache::Flush()
{
    ++m_Statistics.flushes;
    // The most recently released are kept; the oldest beyond the few kept are deleted.
    m_Recyclable.insert(m_Recyclable.end(), m_Released.begin(), m_Released.end());
    m_Released.clear();
    if (m_Recyclable.size() <= kRecyclableTextures)
        return;
    // With 3 recyclable and 3 just released there are 6, so the 2 at the front, the oldest, are
    // deleted.
    const size_t excess = m_Recyclable.size() - kRecyclableTextures;
    std::vector<GLuint> names;
    for (size_t index = 0; index < excess; ++index)
        names.push_back(m_Recyclable[index].name);
    m_Recyclable.erase(m_Recyclable.begin(), m_Recyclable.begin() + static_cast<std::ptrdiff_t>(excess));
    CacheContextScope scope(m_Context);
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
}

CVReturn CVOpenGLESTextureCacheCreate(EAGLContext* context, CVOpenGLESTextureCache** cache)
{
    *cache = nullptr;
    if (context == nullptr)
        return kCVReturnInvalidArgument;
    *cache = new CVOpenGLESTextureCache(context);
    return kCVReturnSuccess;
}

CVReturn CVOpenGLESTextureCacheCreateTextureFromImage(CVOpenGLESTextureCache* cache, CVPixelBuffer* buffer,
                                                      uint32_t target, int32_t internalFormat, int32_t width,
                                                      int32_t height, uint32_t format, uint32_t type,
                                                      size_t planeIndex, CVOpenGLESTexture** texture)
{
    *texture = nullptr;
    if (cache == nullptr || buffer == nullptr || target != GL_TEXTURE_2D || planeIndex != 0 ||
        width != static_cast<int32_t>(buffer->Width()) || height != static_cast<int32_t>(buffer->Height()))
        return kCVReturnInvalidArgument;
    // This is the one accepted combination. It describes the caller's request; the upload picks
    // its own format by what the GL offers.
    if (internalFormat != GL_RGBA || format != GL_BGRA_EXT || type != GL_UNSIGNED_BYTE)
        return kCVReturnInvalidPixelFormat;
    if (!buffer->Attributes().openGLESCompatible)
        return kCVReturnPixelBufferNotOpenGLCompatible;
    CacheContextScope scope(cache->Context());
    // The caller's own context may still be current, so its texture binding is saved and put back
    // after the upload.
    GLint previousBinding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousBinding);
    GLuint name = cache->TakeRecycled(buffer->Width(), buffer->Height());
    const bool recycled = name != 0;
    if (!recycled)
        glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    UploadPixels(*buffer, cache->OffersBGRA(), recycled);
    // Read before the old binding is restored, so that the result does not cover that call.
    const GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousBinding));
    if (error != GL_NO_ERROR)
    {
        // A recycled name has already left the recyclable list, so deleting it leaves no stale
        // entry. The scope still holds the right context here.
        glDeleteTextures(1, &name);
        return kCVReturnAllocationFailed;
    }
    *texture = new CVOpenGLESTexture(cache, name, buffer);
    return kCVReturnSuccess;
}

uint32_t CVOpenGLESTextureGetName(const CVOpenGLESTexture* texture)
{
    return texture != nullptr ? texture->Name() : 0;
}

void CVOpenGLESTextureCacheFlush(CVOpenGLESTextureCache* cache, uint64_t)
{
    if (cache != nullptr)
        cache->Flush();
}
