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
        m_Switched = m_Previous == nullptr || m_Previous->Sharegroup() != cacheContext->Sharegroup();
        if (m_Switched)
            EAGLContext::SetCurrentContext(cacheContext);
    }
    ~CacheContextScope()
    {
        if (m_Switched)
            EAGLContext::SetCurrentContext(m_Previous);
    }

private:
    EAGLContext* m_Previous;
    bool m_Switched;
};

bool ContextOffersBGRA()
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") != nullptr;
}

void UploadPixels(const CVPixelBuffer& buffer)
{
    const GLsizei width = static_cast<GLsizei>(buffer.Width());
    const GLsizei height = static_cast<GLsizei>(buffer.Height());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (ContextOffersBGRA())
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     buffer.BaseAddress());
        return;
    }
    std::vector<uint8_t> rgba(buffer.BaseAddress(),
                              buffer.BaseAddress() + buffer.BytesPerRow() * buffer.Height());
    for (size_t offset = 0; offset < rgba.size(); offset += 4)
        std::swap(rgba[offset], rgba[offset + 2]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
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
    m_Cache->TextureReleased(m_Name);
    m_Buffer->Release();
    m_Cache->Release();
}

CVOpenGLESTextureCache::CVOpenGLESTextureCache(EAGLContext* context) : m_Context(context) {}

CVOpenGLESTextureCache::~CVOpenGLESTextureCache()
{
    Flush();
}

void CVOpenGLESTextureCache::TextureMade()
{
    ++m_Statistics.texturesMade;
    ++m_Statistics.texturesLive;
    m_Statistics.texturesLivePeak = std::max(m_Statistics.texturesLivePeak, m_Statistics.texturesLive);
}

void CVOpenGLESTextureCache::TextureReleased(uint32_t name)
{
    --m_Statistics.texturesLive;
    m_Released.push_back(name);
}

void CVOpenGLESTextureCache::Flush()
{
    ++m_Statistics.flushes;
    if (m_Released.empty())
        return;
    CacheContextScope scope(m_Context);
    glDeleteTextures(static_cast<GLsizei>(m_Released.size()), m_Released.data());
    m_Released.clear();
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
    if (internalFormat != GL_RGBA || format != GL_BGRA_EXT || type != GL_UNSIGNED_BYTE)
        return kCVReturnInvalidPixelFormat;
    if (!buffer->Attributes().openGLESCompatible)
        return kCVReturnPixelBufferNotOpenGLCompatible;
    CacheContextScope scope(cache->Context());
    GLint previousBinding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousBinding);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    UploadPixels(*buffer);
    const GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousBinding));
    if (error != GL_NO_ERROR)
    {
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
