// The OpenGL ES device's texture life cycle: uploads of 2D, cube and volume textures level by level (as they
// are, converted to the format the device samples, or decompressed), sub-rectangle uploads, deletion, native
// textures and debug labels.
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/image/ImageServices.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/TextureIdMap.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfx_device/opengles/TextureFormatsGLES.h"
#include "Runtime/player/pvrtc/TextureImageDecompression.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// Uploads, updates, deletes and labels textures, with records that map a texture id to a GL name.
// The 2D, cube and volume uploads each describe their data as a TextureLevelRequest.
// UploadCheckedTexture checks it against the data before any GL work, and UploadTextureLevels then
// allocates storage and sends each level, converted or decompressed where needed. Uploads bind
// their texture to unit 0. DeleteTexture ends both record and GL texture, while
// UnregisterNativeTexture ends just the record.
constexpr int32_t kDimension2D = 2;
constexpr int32_t kDimension3D = 3;
constexpr int32_t kDimensionCube = 4;
constexpr int32_t kCubeFaceCount = 6;
constexpr int32_t kLabelBuffer = 0;
constexpr int32_t kLabelProgram = 2;
constexpr int32_t kLabelTexture = 8;
constexpr int32_t kLabelRenderbuffer = 9;

bool AsksForSRGB(int32_t colorSpace)
{
    // Both values choose the sRGB internal format in the uploads; any other value chooses the
    // plain one.
    return colorSpace == 1 || colorSpace == 2;
}

bool NeedsSwizzleForBgra(int32_t format)
{
    return format == 1 || format == 8 || format == 9 || format == 14;
}

// The levels of an e x e x depth texture: 1 + log2 of the largest edge.
int32_t LevelsOfSmallestTexture(int32_t edge, int32_t depth)
{
    // An edge of 4 with depth 1 gives a bit width of 3, for the levels 4, 2 and 1. The 1 in the
    // maximum keeps a zero size from giving zero levels.
    return static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(std::max({edge, depth, 1}))));
}

// Immutable storage holds no level below the format's smallest edge: n levels become n - k + 1 (k the levels
// of a texture of that edge), at least 1; fewer than 2 stay.
int32_t LevelsKeptInStorage(int32_t levels, int32_t smallestEdge, int32_t depth)
{
    if (levels < 2)
        return levels;
    // A 256 x 256 texture with 9 levels and a smallest edge of 4 has k = 3, so 9 - 3 + 1 = 7
    // levels stay, from 256 down to 4. With 2 levels, fewer than k, one stays.
    const int32_t smallest = LevelsOfSmallestTexture(smallestEdge, depth);
    return levels >= smallest ? levels - smallest + 1 : 1;
}

void ReportShortTextureData(size_t available, size_t needed)
{
    // The message names the needed size first, so the arguments are passed in the reverse of the
    // parameter order.
    ErrorString(
        Format("Texture upload refused: its levels need %zu bytes but the data holds %zu", needed, available)
            .c_str());
}

void ReportUndecodableFormat(int32_t format)
{
    ErrorString(
        Format("Texture format %d cannot be decompressed here; its levels are uploaded as zeros", format)
            .c_str());
}

// Converts one width x height image between two uncompressed formats.
void ConvertImage(int32_t format, const uint8_t* source, int32_t uploadFormat, uint8_t* destination,
                  int32_t width, int32_t height)
{
    ImageView to;
    // Both images are taken as tightly packed, with row sizes that follow from width and format
    // alone.
    to.Init(width, height, GetRowBytesFromWidthAndFormat(width, uploadFormat),
            static_cast<uint32_t>(uploadFormat), destination);
    ImageView from;
    from.Init(width, height, GetRowBytesFromWidthAndFormat(width, format), static_cast<uint32_t>(format),
              const_cast<uint8_t*>(source));
    BlitImageViews(to, from, 0);
}

void ReverseEachPixel(uint8_t* pixels, size_t size)
{
    // The bytes 1 2 3 4 of a pixel become 4 3 2 1. A tail shorter than four bytes is left alone.
    for (size_t offset = 0; offset + 4 <= size; offset += 4)
        std::reverse(pixels + offset, pixels + offset + 4);
}
} // namespace

TextureRecordGLES& GfxDeviceGLES::TextureRecordWithName(int32_t textureID, int32_t dimension)
{
    TextureRecordGLES& record = FindOrCreateTextureRecordGLES(textureID);
    // A name of 0 marks a record without a GL texture yet. The dimension is stored just then, so a
    // later call with another dimension gets the record back unchanged.
    if (record.name == 0)
    {
        record.name = m_CallLayer.GenTexture(dimension);
        record.dimension = dimension;
    }
    return record;
}

void GfxDeviceGLES::UploadTextureLevels(const TextureRecordGLES& record, int32_t dimension,
                                        const TextureLevelRequest& request, const TextureLevelWalk& walk,
                                        const uint8_t* data, int32_t colorSpace)
{
    const GfxCaps& caps = GetGfxCaps();
    const int32_t format = request.format;
    // The GL calls below name a target and not a texture, so they act on whatever is bound there;
    // the bind has to come first.
    BindTexture(record.name, dimension, 0, kSamplerKindTexture);
    const TranslationGLES& translation = m_CallLayer.Translation();
    const int32_t uploadFormat = GetUploadFormatGLES(format);
    // The swizzle reorders the texels of the format as they are; texels converted to another format already
    // have that format's order, and swizzling them again would swap their channels back.
    if (caps.gles.bgraSupport == kBgraThroughSwizzle && NeedsSwizzleForBgra(format) && uploadFormat == format)
        m_CallLayer.SetTextureSwizzle(dimension, translation.TextureFormat(format).swizzle);

    // The warning comes twice for such a format: once for the upload format, once here, where the levels are
    // flagged for decompression.
    const bool decompress = WarnUnsupportedCompressedFormat(format);
    // Storage and levels hold the upload format, so its record, not the source format's, supplies
    // the internal format and flags.
    const TextureFormatGLES& uploadRecord = translation.TextureFormat(uploadFormat);
    const bool sRGB = AsksForSRGB(colorSpace);
    const uint32_t internalFormat =
        sRGB ? uploadRecord.sRGBInternalFormat : uploadRecord.uploadInternalFormat;
    const GLenum target = translation.TextureTarget(dimension);
    const EntryPointsGLES& gl = m_CallLayer.GL();

    int32_t levels = request.levelCount;
    // Immutable storage needs both device support and a format flagged for it. Otherwise the
    // requested level count stays and each level is defined by its own upload.
    if (caps.gles.hasTextureStorage && (uploadRecord.flags & kTextureFormatStorage) != 0)
    {
        const int32_t smallestEdge = GetMinMipSizeGLES(dimension, uploadRecord.sizedInternalFormat);
        levels = LevelsKeptInStorage(levels, smallestEdge, request.depth);
        GLint immutable = 0;
        // Immutable storage can be allocated just once per texture, and GL rejects a second
        // attempt. On a repeated upload this query finds the existing storage, and the levels are
        // written into it.
        gl.glGetTexParameteriv(target, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
        if (immutable != 1 && levels > 0)
        {
            // Cube textures take the 2D call, which allocates the six faces together.
            if (dimension == kDimension3D)
                gl.glTexStorage3D(target, levels, internalFormat, request.width, request.height,
                                  request.depth);
            else
                gl.glTexStorage2D(target, levels, internalFormat, request.width, request.height);
            // Sampling must stop at the last level that storage holds: with 7 levels kept, the
            // maximum level is 6.
            if (caps.hasMipMaxLevel)
                gl.glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, levels - 1);
        }
    }

    // One buffer serves every converted or decompressed level and face: the largest level, at least the
    // format's smallest stored edge across.
    dynamic_array<uint8_t> converted(kMemTempAlloc);
    if (decompress || uploadFormat != format)
    {
        // If the smallest edge is 4, a 2 x 2 texture still gets room for 4 x 4 texels.
        const int32_t edge = GetMinimumMipSize(format);
        converted.resize(
            TextureImageBytes(uploadFormat, std::max(request.width, edge), std::max(request.height, edge)) *
            static_cast<size_t>(std::max(request.depth, 1)));
    }
    // The flag lives outside both loops, so an upload with many undecodable levels logs one error.
    bool reportedUndecodable = false;
    for (int32_t face = 0; face < request.faceCount; ++face)
    {
        // GL numbers the cube faces in sequence: positive X, negative X, positive Y and so on.
        // Face 2 is therefore positive Y, and the source data must follow that order.
        const GLenum faceTarget =
            dimension == kDimensionCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target;
        // This is the count after trimming for storage, so the smallest source levels may be left
        // out.
        for (int32_t level = 0; level < levels; ++level)
        {
            const TextureLevelImage image = walk.Image(face, level);
            const uint8_t* source = data + image.offset;
            const uint8_t* pixels = source;
            size_t size = image.size;
            if (decompress)
            {
                // Decompressed texels take 4 bytes each, so a 16 x 16 slice fills 1024 bytes.
                // Slices are decoded one behind the other, up to the first failure.
                const size_t slice = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
                bool decoded = true;
                for (int32_t z = 0; z < image.depth && decoded; ++z)
                    decoded = DecompressTextureImage(format, image.width, image.height,
                                                     source + z * image.sliceSize, image.width, image.height,
                                                     converted.data() + z * slice);
                size = slice * static_cast<size_t>(image.depth);
                if (!decoded)
                {
                    // The whole level is zeroed, including slices that did decode, because the
                    // shared buffer may still hold texels of a former level. The zeros are
                    // uploaded, so the level is still defined.
                    std::memset(converted.data(), 0, size);
                    if (!reportedUndecodable)
                        ReportUndecodableFormat(format);
                    reportedUndecodable = true;
                }
                else if (format == kTexFormatDXT3 || format == kTexFormatDXT5)
                    ReverseEachPixel(converted.data(), size);
                pixels = converted.data();
            }
            else if (uploadFormat != format)
            {
                // The source advances by its own slice size and the destination by the upload
                // format's, as the two formats can differ in bytes per texel.
                const size_t slice = TextureImageBytes(uploadFormat, image.width, image.height);
                for (int32_t z = 0; z < image.depth; ++z)
                    ConvertImage(format, source + z * image.sliceSize, uploadFormat,
                                 converted.data() + z * slice, image.width, image.height);
                size = slice * static_cast<size_t>(image.depth);
                pixels = converted.data();
            }
            // On a device without 3D textures the levels of a volume are not sent.
            if (dimension != kDimension3D || caps.has3DTextures)
                m_CallLayer.UploadTextureImage(faceTarget, dimension, level, uploadFormat, sRGB, image.width,
                                               image.height, image.depth, size, pixels);
        }
    }
}

void GfxDeviceGLES::UploadCheckedTexture(int32_t textureID, int32_t dimension,
                                         const TextureLevelRequest& request, const uint8_t* data,
                                         size_t reportedSize, int32_t colorSpace)
{
    const TextureLevelWalk walk(request);
    // The check comes before the record lookup, so refused data creates neither a record nor a GL
    // texture. Null data passes only if the levels need no bytes.
    if (!walk.Fits() || (data == nullptr && walk.NeededBytes() > 0))
        return ReportShortTextureData(data == nullptr ? 0 : reportedSize, walk.NeededBytes());
    const TextureRecordGLES& record = TextureRecordWithName(textureID, dimension);
    // If shaders wrote this texture as an image, those writes must be ordered before the upload,
    // so a barrier is noted first.
    m_State.barriers.AddPendingIfWritten(kBarrierTextureUpdate, record.imageWriteStamp);
    UploadTextureLevels(record, dimension, request, walk, data, colorSpace);
}

void GfxDeviceGLES::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data,
                                    size_t dataSize, int32_t width, int32_t height, int32_t format,
                                    int32_t mipCount, uint32_t, int32_t colorSpace)
{
    // The request describes one face with no face stride and a depth of 1, and the whole data size
    // as the limit.
    UploadCheckedTexture(textureID, dimension, {format, 1, 0, width, height, 1, mipCount, dataSize}, data,
                         dataSize, colorSpace);
}

void GfxDeviceGLES::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t faceDataSize,
                                      int32_t size, int32_t format, int32_t mipCount, uint32_t,
                                      int32_t colorSpace)
{
    // Faces lie faceDataSize bytes apart, so 1000 bytes per face put face 2 at offset 2000 and
    // make the total 6000. One size serves as both width and height.
    UploadCheckedTexture(
        textureID, kDimensionCube,
        {format, kCubeFaceCount, faceDataSize, size, size, 1, mipCount, faceDataSize * kCubeFaceCount}, data,
        faceDataSize, colorSpace);
}

void GfxDeviceGLES::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                    int32_t height, int32_t depth, int32_t format, int32_t mipCount, uint32_t,
                                    int32_t colorSpace)
{
    // A volume counts as a single face; its slices come through the depth, and each level is sent
    // with its slices together.
    UploadCheckedTexture(textureID, kDimension3D, {format, 1, 0, width, height, depth, mipCount, dataSize},
                         data, dataSize, colorSpace);
}

void GfxDeviceGLES::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize,
                                           int32_t mipLevel, int32_t x, int32_t y, int32_t width,
                                           int32_t height, int32_t format, int32_t colorSpace)
{
    const size_t needed = TextureImageBytes(format, width, height);
    // Empty and negative rectangles are refused here too, before a record is looked up or created.
    if (data == nullptr || needed > dataSize || width <= 0 || height <= 0)
        return ReportShortTextureData(data == nullptr ? 0 : dataSize, needed);
    const TextureRecordGLES& record = TextureRecordWithName(textureID, kDimension2D);
    m_State.barriers.AddPendingIfWritten(kBarrierTextureUpdate, record.imageWriteStamp);
    BindTexture(record.name, kDimension2D, 0, kSamplerKindTexture);
    const bool sRGB = AsksForSRGB(colorSpace);
    const int32_t uploadFormat = GetUploadFormatGLES(format);
    // Data already in the upload format goes to GL straight from the caller's memory, without a
    // temporary copy.
    if (uploadFormat == format)
        return m_CallLayer.UploadTextureSubImage(record.name, kDimension2D, mipLevel, format, sRGB, x, y, 0,
                                                 width, height, 1, needed, data);

    const int32_t edge = GetMinimumMipSize(format);
    // The buffer is rounded up to the format's smallest edge: with an edge of 4, a 2 x 8 rectangle
    // gets room for 4 x 8 texels. The rectangle sent to GL keeps its own size.
    const int32_t bufferWidth = std::max(width, edge);
    const int32_t bufferHeight = std::max(height, edge);
    dynamic_array<uint8_t> converted(kMemTempAlloc);
    converted.resize(TextureImageBytes(uploadFormat, bufferWidth, bufferHeight));
    if (IsCompressedTextureFormat(format))
    {
        if (!DecompressTextureImage(format, width, height, data, width, height, converted.data()))
        {
            // As with whole levels, a failed decode uploads zeros and not half-decoded texels.
            std::memset(converted.data(), 0, converted.size());
            ReportUndecodableFormat(format);
        }
    }
    else
        ConvertImage(format, data, uploadFormat, converted.data(), width, height);
    // The byte count follows from the real width and height, since the buffer may be larger than
    // the rectangle.
    m_CallLayer.UploadTextureSubImage(record.name, kDimension2D, mipLevel, uploadFormat, sRGB, x, y, 0, width,
                                      height, 1, TextureImageBytes(uploadFormat, width, height),
                                      converted.data());
}

void GfxDeviceGLES::DeleteTexture(int32_t textureID)
{
    TextureRecordGLES* record = FindTextureRecordGLES(textureID);
    if (record == nullptr)
        return;
    // The loop stays within both the units the device has and the entries the cache holds.
    const int32_t units = std::min(GetGfxCaps().maxTextureCoords, kTextureUnitCacheSize);
    // GL may hand out a deleted name again. A unit still remembered under it would make a new
    // texture of that name look already bound, so these entries are forgotten before the name
    // goes.
    for (int32_t unit = 0; unit < units; ++unit)
        if (m_State.textureUnits.UnitAt(unit).name == record->name)
            m_State.textureUnits.ForgetUnit(unit);
    // The id leaves the map before the record is freed, so no lookup can return a dangling record.
    // The GL texture is deleted in between because its name is read from the record.
    TextureIdMap::Erase(textureID);
    m_CallLayer.DeleteTexture(record->name);
    OXLEN_DELETE(record, kMemGfxDevice);
}

void GfxDeviceGLES::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension)
{
    TextureRecordGLES& record = FindOrCreateTextureRecordGLES(textureID);
    // The GL name comes from the caller and is not generated. Once it is non-zero,
    // TextureRecordWithName returns this record as it is, so binds and uploads treat the texture
    // like the device's own.
    record.name = static_cast<uint32_t>(nativeTexture);
    record.dimension = dimension;
}

void GfxDeviceGLES::UnregisterNativeTexture(int32_t textureID)
{
    TextureRecordGLES* record = FindTextureRecordGLES(textureID);
    if (record == nullptr)
        return;
    // Only the id and the record go. The GL texture stays alive, as its name was supplied from
    // outside.
    TextureIdMap::Erase(textureID);
    OXLEN_DELETE(record, kMemGfxDevice);
}

intptr_t GfxDeviceGLES::GetNativeTexturePointer(int32_t textureID)
{
    const TextureRecordGLES* record = FindTextureRecordGLES(textureID);
    // An unknown id gives 0, which GL never uses as the name of a generated texture.
    return record != nullptr ? static_cast<intptr_t>(record->name) : 0;
}

void GfxDeviceGLES::SetTextureName(int32_t textureID, const char* name)
{
    if (const TextureRecordGLES* record = FindTextureRecordGLES(textureID))
        m_CallLayer.SetObjectLabel(kLabelTexture, record->name, -1, name);
}

void GfxDeviceGLES::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (surface == nullptr || !GetGfxCaps().gles.hasDebugLabel)
        return;
    const auto* surfaceGLES = static_cast<const RenderSurfaceGLES*>(surface);
    // A surface backed by a texture is labelled through its record. If it has none, its
    // renderbuffer gets the label, and with neither the call does nothing.
    const TextureRecordGLES* record =
        surface->textureID != 0 ? FindTextureRecordGLES(surface->textureID) : nullptr;
    if (record != nullptr)
        m_CallLayer.SetObjectLabel(kLabelTexture, record->name, -1, name);
    else if (surfaceGLES->renderbuffer != 0)
        m_CallLayer.SetObjectLabel(kLabelRenderbuffer, surfaceGLES->renderbuffer, -1, name);
}

void GfxDeviceGLES::SetIndexBufferName(IndexBuffer* buffer, const char* name)
{
    if (buffer == nullptr)
        return;
    // A buffer object may have no data buffer, and then there is no GL name to label.
    if (const DataBufferGLES* data = static_cast<IndexBufferGLES*>(buffer)->GetDataBuffer())
        m_CallLayer.SetObjectLabel(kLabelBuffer, data->GetName(), -1, name);
}

void GfxDeviceGLES::SetVertexBufferName(VertexBuffer* buffer, const char* name)
{
    if (buffer == nullptr)
        return;
    if (const DataBufferGLES* data = static_cast<VertexBufferGLES*>(buffer)->GetDataBuffer())
        m_CallLayer.SetObjectLabel(kLabelBuffer, data->GetName(), -1, name);
}

void GfxDeviceGLES::SetGpuProgramName(GpuProgram* program, const char* name)
{
    // The kind is checked before the cast, since a program of another kind is not a
    // GlslGpuProgramGLES.
    if (program == nullptr || program->programKind != GlslGpuProgramGLES::kProgramKind)
        return;
    const uint32_t glProgram = static_cast<GlslGpuProgramGLES*>(program)->GLProgram();
    // Zero means there is no GL program object to attach the label to.
    if (glProgram != 0)
        m_CallLayer.SetObjectLabel(kLabelProgram, glProgram, -1, name);
}
