/*
 * Stands in for Metal's command buffers on the CPU: encoder calls are recorded as text, while
 * clears, resolves, copies and mipmaps are queued as closures. Draws and state changes are
 * recorded without touching pixels. Commit runs the queued work in order, calls the commit
 * observer, then completes the buffer at once or leaves that to a later Complete or
 * WaitUntilCompleted. Textures used by queued work are retained until its closures are destroyed,
 * so callers may release theirs before the commit.
 */
#include "Platform/Metal/MTLCommandBuffer.h"

#include "Platform/Metal/Metal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace
{
// Shared by all command buffers. When false, a buffer stays in the committed state, with its
// handlers waiting, until Complete is called.
bool s_CompletesAtCommit = true;
// One observer serves all command buffers; an empty function means none is called.
std::function<void(const MTLCommandBuffer&)> s_CommitObserver;

// Clamping comes before the cast, so values out of range saturate and do not wrap: 1.5 gives 255,
// and 0.5 gives 127.5, rounded to 128.
uint8_t UnormByte(double value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// IEEE half of a float (rounded toward zero; values beyond the half range become infinity).
uint16_t HalfOf(float value)
{
    uint32_t bits = 0;
    // Copying the bytes reads the float's bit pattern without breaking the aliasing rules.
    std::memcpy(&bits, &value, sizeof(bits));
    // Moves the sign from bit 31 to bit 15.
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    // Changes the exponent bias from 127 to 15. For 1.0 the stored 127 becomes 15, and the half is
    // 15 << 10, or 0x3C00.
    const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFFu) - 127 + 15;
    const uint32_t mantissa = bits & 0x7FFFFFu;
    // Below the smallest normal half only the sign is kept, so the result is a signed zero; no
    // subnormal halves are made.
    if (exponent <= 0)
        return sign;
    // 31 is the half's exponent for infinity. 65536.0 is the first power of two to reach it: 143 -
    // 127 + 15 = 31.
    if (exponent >= 31)
        return static_cast<uint16_t>(sign | 0x7C00u);
    // Keeps the top 10 of the 23 mantissa bits; dropping the rest is what rounds toward zero.
    return static_cast<uint16_t>(sign | (exponent << 10) | (mantissa >> 13));
}

// The bytes of one pixel of the clear value in the texture's format; empty for a format the layer does not
// clear.
std::vector<uint8_t> ClearPixel(MTLPixelFormat format, const double (&rgba)[4])
{
    switch (format)
    {
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatRGBA8Unorm_sRGB:
        return {UnormByte(rgba[0]), UnormByte(rgba[1]), UnormByte(rgba[2]), UnormByte(rgba[3])};
    case MTLPixelFormatBGRA8Unorm:
    case MTLPixelFormatBGRA8Unorm_sRGB:
        // Blue comes first in memory, so opaque red is stored as 0, 0, 255, 255.
        return {UnormByte(rgba[2]), UnormByte(rgba[1]), UnormByte(rgba[0]), UnormByte(rgba[3])};
    case MTLPixelFormatR8Unorm:
    case MTLPixelFormatR8Unorm_sRGB:
    case MTLPixelFormatA8Unorm:
        // One byte per pixel: the alpha format takes the fourth value, the red formats the first.
        return {UnormByte(format == MTLPixelFormatA8Unorm ? rgba[3] : rgba[0])};
    case MTLPixelFormatStencil8:
        // A stencil value is a whole number and is not scaled: a clear value of 1 is stored as 1,
        // where UnormByte would give 255.
        return {static_cast<uint8_t>(rgba[0])};
    case MTLPixelFormatRGBA16Float:
    {
        // Four channels of two bytes each.
        std::vector<uint8_t> pixel(8);
        for (int channel = 0; channel < 4; ++channel)
        {
            const uint16_t half = HalfOf(static_cast<float>(rgba[channel]));
            std::memcpy(pixel.data() + channel * 2, &half, 2);
        }
        return pixel;
    }
    case MTLPixelFormatRGBA32Float:
    case MTLPixelFormatDepth32Float:
    {
        // Depth has one channel, read from the first value, which is where the depth clear puts
        // it.
        const int channels = format == MTLPixelFormatDepth32Float ? 1 : 4;
        std::vector<uint8_t> pixel(static_cast<size_t>(channels) * 4);
        for (int channel = 0; channel < channels; ++channel)
        {
            const float value = static_cast<float>(rgba[channel]);
            std::memcpy(pixel.data() + channel * 4, &value, 4);
        }
        return pixel;
    }
    default:
        // FillSlice takes the empty result as a sign to leave the texture alone.
        return {};
    }
}

// Runs at commit time. A level or slice outside the texture is skipped before its storage is asked
// for.
void FillSlice(MTLTexture* texture, uint32_t level, uint32_t slice, const double (&rgba)[4])
{
    if (level >= texture->Descriptor().mipmapLevelCount || slice >= texture->SliceCount())
        return;
    const std::vector<uint8_t> pixel = ClearPixel(texture->PixelFormat(), rgba);
    std::vector<uint8_t>& storage = texture->Storage(level, slice);
    // The test for an empty pixel also guards the loop below, which would never advance with a
    // step of 0.
    if (pixel.empty() || storage.empty())
        return;
    // Only whole pixels are written. A 4 x 4 level at 4 bytes a pixel has 64 bytes and gets 16
    // copies.
    for (size_t offset = 0; offset + pixel.size() <= storage.size(); offset += pixel.size())
        std::memcpy(storage.data() + offset, pixel.data(), pixel.size());
}

// Runs the work with the textures kept alive until it has run (or the buffer goes without committing).
std::function<void()> HoldingTextures(std::vector<MTLTexture*> textures, std::function<void()> work)
{
    // The references are taken while encoding, when the caller still holds the textures; Holder's
    // destructor gives them back.
    for (MTLTexture* texture : textures)
        texture->Retain();
    struct Holder
    {
        std::vector<MTLTexture*> textures;
        ~Holder()
        {
            for (MTLTexture* texture : textures)
                texture->Release();
        }
    };
    // A std::function can be copied, so its copies share one holder and the textures are released
    // once, when the last copy goes.
    auto holder = std::make_shared<Holder>();
    holder->textures = std::move(textures);
    // The work itself has only raw pointers; capturing the holder beside it is what ties the
    // textures' lifetime to the closure.
    return [holder, work = std::move(work)]() { work(); };
}

// Starts with a space so that the pieces can be appended straight after "begin". The load and
// store actions are streamed as their enum values.
std::string AttachmentText(const char* name, const MTLRenderPassAttachmentDescriptor& attachment)
{
    std::ostringstream text;
    text << ' ' << name << '=' << MTLTextureName(attachment.texture) << " level " << attachment.level
         << " slice " << attachment.slice << " load " << attachment.loadAction << " store "
         << attachment.storeAction;
    if (attachment.resolveTexture != nullptr)
        text << " resolve " << MTLTextureName(attachment.resolveTexture);
    return text.str();
}

// Averages 2 x 2 pixels of a level into the next, for formats of 1 or 4 bytes of 8-bit channels.
void GenerateMips(MTLTexture* texture)
{
    const uint32_t pixelBytes = MTLPixelFormatBytesPerPixel(texture->PixelFormat());
    const bool eightBitChannels = texture->PixelFormat() == MTLPixelFormatRGBA8Unorm ||
                                  texture->PixelFormat() == MTLPixelFormatRGBA8Unorm_sRGB ||
                                  texture->PixelFormat() == MTLPixelFormatBGRA8Unorm ||
                                  texture->PixelFormat() == MTLPixelFormatBGRA8Unorm_sRGB ||
                                  texture->PixelFormat() == MTLPixelFormatR8Unorm ||
                                  texture->PixelFormat() == MTLPixelFormatA8Unorm;
    // For other formats the lower levels keep what they held. The averaging below works on single
    // bytes, so it would give nonsense for float channels.
    if (!eightBitChannels)
        return;
    // Levels go upwards because each is made from the one before: level 2 reads the level 1 just
    // written.
    for (uint32_t slice = 0; slice < texture->SliceCount(); ++slice)
        for (uint32_t level = 1; level < texture->Descriptor().mipmapLevelCount; ++level)
        {
            const std::vector<uint8_t>& above = texture->Storage(level - 1, slice);
            std::vector<uint8_t>& below = texture->Storage(level, slice);
            const uint32_t aboveWidth = texture->LevelWidth(level - 1);
            const uint32_t aboveHeight = texture->LevelHeight(level - 1);
            for (uint32_t y = 0; y < texture->LevelHeight(level); ++y)
                for (uint32_t x = 0; x < texture->LevelWidth(level); ++x)
                    for (uint32_t channel = 0; channel < pixelBytes; ++channel)
                    {
                        uint32_t sum = 0;
                        for (uint32_t dy = 0; dy < 2; ++dy)
                            for (uint32_t dx = 0; dx < 2; ++dx)
                            {
                                // Clamped to the last column and row. When the level above is 1
                                // pixel wide, x * 2 + 1 is 1 and becomes 0, so that column counts
                                // twice.
                                const uint32_t sx = std::min(x * 2 + dx, aboveWidth - 1);
                                const uint32_t sy = std::min(y * 2 + dy, aboveHeight - 1);
                                // Storage is read as tightly packed rows, with no padding between
                                // them.
                                sum += above[(sy * aboveWidth + sx) * pixelBytes + channel];
                            }
                        // Adding 2 rounds to the nearest value: 10, 10, 11 and 11 sum to 42, and
                        // 44 / 4 gives 11, where plain division would give 10.
                        below[(y * texture->LevelWidth(level) + x) * pixelBytes + channel] =
                            static_cast<uint8_t>((sum + 2) / 4);
                    }
        }
}
} // namespace

// Keeps a missing texture ("none") apart from one without a label ("texture") in the recorded
// text.
std::string MTLTextureName(const MTLTexture* texture)
{
    if (texture == nullptr)
        return "none";
    return texture->Label().empty() ? "texture" : texture->Label();
}

// Replaces the earlier observer; passing an empty function removes it.
void MTLCommandBuffer::SetCommitObserver(std::function<void(const MTLCommandBuffer&)> observer)
{
    s_CommitObserver = std::move(observer);
}

// Read during Commit, so a change affects later commits and does not complete buffers committed
// before it.
void MTLSetCompletesAtCommit(bool atCommit)
{
    s_CompletesAtCommit = atCommit;
}

// The render encoder's override queues its resolves and then calls this.
void MTLCommandEncoder::EndEncoding()
{
    Record("endEncoding");
    m_Ended = true;
}

// Puts the encoder's kind in front, as in "render.endEncoding", so calls of different encoders can
// be told apart in one record.
void MTLCommandEncoder::Record(const std::string& call)
{
    m_Buffer.RecordCall(std::string(m_Kind) + "." + call);
}

// Queues the clears of the pass as soon as the encoder is made, so they run before work queued
// later on the same buffer. The whole set of attachments is recorded as one "begin" call.
MTLRenderCommandEncoder::MTLRenderCommandEncoder(MTLCommandBuffer& buffer,
                                                 const MTLRenderPassDescriptor& descriptor)
    : MTLCommandEncoder(buffer, "render"), m_Descriptor(descriptor)
{
    std::string text = "begin";
    for (int index = 0; index < MTLRenderPassDescriptor::kMaxColorAttachments; ++index)
    {
        const MTLRenderPassColorAttachmentDescriptor& color = descriptor.colorAttachments[index];
        // Empty slots are skipped but keep their number, so a pass with only the second attachment
        // records "color1".
        if (color.texture == nullptr)
            continue;
        text += AttachmentText(("color" + std::to_string(index)).c_str(), color);
        if (color.loadAction == MTLLoadActionClear)
        {
            // A local array that the closure copies, as the descriptor passed in may be gone by
            // the commit.
            const double rgba[4] = {color.clearColor.red, color.clearColor.green, color.clearColor.blue,
                                    color.clearColor.alpha};
            Buffer().QueueWork(
                HoldingTextures({color.texture},
                                [texture = color.texture, level = color.level, slice = color.slice, rgba]()
                                {
                                    const double values[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
                                    FillSlice(texture, level, slice, values);
                                }));
        }
    }
    const MTLRenderPassDepthAttachmentDescriptor& depth = descriptor.depthAttachment;
    if (depth.texture != nullptr)
    {
        text += AttachmentText("depth", depth);
        // Although depth is a reference, capturing it by value copies the attachment, so later
        // changes to the descriptor do not alter the clear.
        if (depth.loadAction == MTLLoadActionClear)
            Buffer().QueueWork(HoldingTextures({depth.texture},
                                               [depth]()
                                               {
                                                   // ClearPixel reads depth from the first element; the
                                                   // zeros only fill the array.
                                                   const double values[4] = {depth.clearDepth, 0.0, 0.0, 0.0};
                                                   FillSlice(depth.texture, depth.level, depth.slice, values);
                                               }));
    }
    const MTLRenderPassStencilAttachmentDescriptor& stencil = descriptor.stencilAttachment;
    if (stencil.texture != nullptr)
    {
        text += AttachmentText("stencil", stencil);
        if (stencil.loadAction == MTLLoadActionClear)
            Buffer().QueueWork(HoldingTextures(
                {stencil.texture},
                [stencil]()
                {
                    // The stencil value travels as a double, like the colours, and ClearPixel
                    // casts it back to a byte.
                    const double values[4] = {static_cast<double>(stencil.clearStencil), 0.0, 0.0, 0.0};
                    FillSlice(stencil.texture, stencil.level, stencil.slice, values);
                }));
    }
    Record(text);
}

MTLRenderCommandEncoder::~MTLRenderCommandEncoder() = default;

void MTLRenderCommandEncoder::SetViewport(const MTLViewport& viewport)
{
    m_Viewport = viewport;
    std::ostringstream text;
    text << "setViewport " << viewport.originX << ' ' << viewport.originY << ' ' << viewport.width << ' '
         << viewport.height << ' ' << viewport.znear << ' ' << viewport.zfar;
    Record(text.str());
}

void MTLRenderCommandEncoder::SetScissorRect(const MTLScissorRect& rect)
{
    m_Scissor = rect;
    std::ostringstream text;
    text << "setScissorRect " << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
    Record(text.str());
}

namespace
{
// Unlabelled objects get a fallback word, so the record still differs from the "none" written for
// a null pointer.
std::string LabelOr(const std::string& label, const char* fallback)
{
    return label.empty() ? fallback : label;
}
} // namespace

void MTLRenderCommandEncoder::SetRenderPipelineState(MTLRenderPipelineState* state)
{
    Record("setRenderPipelineState " + (state != nullptr ? LabelOr(state->Label(), "pipeline") : "none"));
}

void MTLRenderCommandEncoder::SetDepthStencilState(MTLDepthStencilState* state)
{
    Record("setDepthStencilState " + (state != nullptr ? LabelOr(state->Label(), "state") : "none"));
}

void MTLRenderCommandEncoder::SetStencilReferenceValue(uint32_t value)
{
    Record("setStencilReferenceValue " + std::to_string(value));
}

// The mode is recorded as its enum number, so code that compares the text has to expect the
// number.
void MTLRenderCommandEncoder::SetCullMode(MTLCullMode mode)
{
    Record("setCullMode " + std::to_string(mode));
}

void MTLRenderCommandEncoder::SetFrontFacingWinding(MTLWinding winding)
{
    Record("setFrontFacingWinding " + std::to_string(winding));
}

void MTLRenderCommandEncoder::SetDepthBias(float bias, float slopeScale, float clamp)
{
    // A stream writes 0.5 where std::to_string would write 0.500000.
    std::ostringstream text;
    text << "setDepthBias " << bias << ' ' << slopeScale << ' ' << clamp;
    Record(text.str());
}

void MTLRenderCommandEncoder::SetTriangleFillMode(MTLTriangleFillMode mode)
{
    Record("setTriangleFillMode " + std::to_string(mode));
}

// The buffer is only named in the text: no reference is taken and the pointer is not kept.
void MTLRenderCommandEncoder::SetVertexBuffer(MTLBuffer* buffer, size_t offset, uint32_t index)
{
    std::ostringstream text;
    text << "setVertexBuffer " << (buffer != nullptr ? LabelOr(buffer->Label(), "buffer") : "none") << ' '
         << offset << ' ' << index;
    Record(text.str());
}

void MTLRenderCommandEncoder::SetFragmentBuffer(MTLBuffer* buffer, size_t offset, uint32_t index)
{
    std::ostringstream text;
    text << "setFragmentBuffer " << (buffer != nullptr ? LabelOr(buffer->Label(), "buffer") : "none") << ' '
         << offset << ' ' << index;
    Record(text.str());
}

void MTLRenderCommandEncoder::SetVertexTexture(MTLTexture* texture, uint32_t index)
{
    Record("setVertexTexture " + MTLTextureName(texture) + " " + std::to_string(index));
}

void MTLRenderCommandEncoder::SetFragmentTexture(MTLTexture* texture, uint32_t index)
{
    Record("setFragmentTexture " + MTLTextureName(texture) + " " + std::to_string(index));
}

void MTLRenderCommandEncoder::SetVertexSamplerState(MTLSamplerState* sampler, uint32_t index)
{
    Record("setVertexSamplerState " + (sampler != nullptr ? sampler->Label() : "none") + " " +
           std::to_string(index));
}

void MTLRenderCommandEncoder::SetFragmentSamplerState(MTLSamplerState* sampler, uint32_t index)
{
    Record("setFragmentSamplerState " + (sampler != nullptr ? sampler->Label() : "none") + " " +
           std::to_string(index));
}

// Nothing is queued for a draw, so the attachments hold only what clears, resolves and blits write
// to them.
void MTLRenderCommandEncoder::DrawPrimitives(MTLPrimitiveType type, uint32_t vertexStart,
                                             uint32_t vertexCount)
{
    Record("drawPrimitives " + std::to_string(type) + " " + std::to_string(vertexStart) + " " +
           std::to_string(vertexCount));
}

void MTLRenderCommandEncoder::DrawIndexedPrimitives(MTLPrimitiveType type, uint32_t indexCount,
                                                    MTLIndexType indexType, MTLBuffer* indexBuffer,
                                                    size_t indexBufferOffset)
{
    std::ostringstream text;
    text << "drawIndexedPrimitives " << type << ' ' << indexCount << ' ' << indexType << ' '
         << (indexBuffer != nullptr ? LabelOr(indexBuffer->Label(), "buffer") : "none") << ' '
         << indexBufferOffset;
    Record(text.str());
}

// Resolves are queued when the pass ends, which places them after its clears.
void MTLRenderCommandEncoder::EndEncoding()
{
    for (const MTLRenderPassColorAttachmentDescriptor& color : m_Descriptor.colorAttachments)
    {
        // A resolve needs all three: a source, the resolve store action and a target to write to.
        if (color.texture == nullptr || color.storeAction != MTLStoreActionMultisampleResolve ||
            color.resolveTexture == nullptr)
            continue;
        Buffer().QueueWork(HoldingTextures(
            {color.texture, color.resolveTexture},
            [color]()
            {
                // Checked when the work runs. On a mismatch the target keeps its old contents.
                if (color.texture->PixelFormat() != color.resolveTexture->PixelFormat() ||
                    color.level >= color.texture->Descriptor().mipmapLevelCount ||
                    color.resolveLevel >= color.resolveTexture->Descriptor().mipmapLevelCount)
                    return;
                const std::vector<uint8_t>& samples = color.texture->Storage(color.level, color.slice);
                std::vector<uint8_t>& resolved =
                    color.resolveTexture->Storage(color.resolveLevel, color.resolveSlice);
                // The resolve copies the level byte for byte, with no averaging, so it needs
                // storage of the same size on both sides.
                if (samples.size() == resolved.size())
                    resolved = samples;
            }));
    }
    // Called last, so the encoder is marked as ended once its resolves are in the queue.
    MTLCommandEncoder::EndEncoding();
}

// The mipmaps are made at commit, from what level 0 holds by then, including the results of work
// queued earlier in this buffer.
void MTLBlitCommandEncoder::GenerateMipmapsForTexture(MTLTexture* texture)
{
    Record("generateMipmapsForTexture " + MTLTextureName(texture));
    Buffer().QueueWork(HoldingTextures({texture}, [texture]() { GenerateMips(texture); }));
}

void MTLBlitCommandEncoder::CopyFromTexture(MTLTexture* source, uint32_t sourceSlice, uint32_t sourceLevel,
                                            const MTLOrigin& sourceOrigin, const MTLSize& sourceSize,
                                            MTLTexture* destination, uint32_t destinationSlice,
                                            uint32_t destinationLevel, const MTLOrigin& destinationOrigin)
{
    std::ostringstream text;
    text << "copyFromTexture " << MTLTextureName(source) << " slice " << sourceSlice << " level "
         << sourceLevel << " origin " << sourceOrigin.x << ' ' << sourceOrigin.y << ' ' << sourceOrigin.z
         << " size " << sourceSize.width << ' ' << sourceSize.height << ' ' << sourceSize.depth << " to "
         << MTLTextureName(destination) << " slice " << destinationSlice << " level " << destinationLevel
         << " origin " << destinationOrigin.x << ' ' << destinationOrigin.y << ' ' << destinationOrigin.z;
    Record(text.str());
    // The closure copies the origins, the size and the pointers, because the references passed in
    // may not outlive this call.
    Buffer().QueueWork(HoldingTextures(
        {source, destination},
        [=]()
        {
            // Bytes are moved without conversion, so both formats must be the same.
            if (source->PixelFormat() != destination->PixelFormat())
                return;
            const uint32_t pixelBytes = MTLPixelFormatBytesPerPixel(source->PixelFormat());
            const MTLRegion sourceRegion{sourceOrigin, {sourceSize.width, sourceSize.height, 1}};
            const MTLRegion destinationRegion{destinationOrigin, {sourceSize.width, sourceSize.height, 1}};
            // Rejects a format without a pixel size and a level or slice the source lacks before
            // any storage is read.
            if (pixelBytes == 0 || sourceSlice >= source->SliceCount() ||
                sourceLevel >= source->Descriptor().mipmapLevelCount)
                return;
            const size_t rowBytes = static_cast<size_t>(sourceSize.width) * pixelBytes;
            // The region goes through a packed copy of its own, so source and destination may be
            // the same texture, even with overlapping regions.
            std::vector<uint8_t> pixels(rowBytes * sourceSize.height);
            const uint32_t right = sourceOrigin.x + sourceSize.width;
            const uint32_t bottom = sourceOrigin.y + sourceSize.height;
            // A region that reaches past the source level is dropped whole, not cut to fit.
            if (right > source->LevelWidth(sourceLevel) || bottom > source->LevelHeight(sourceLevel))
                return;
            const std::vector<uint8_t>& storage = source->Storage(sourceLevel, sourceSlice);
            // The two row sizes differ: for a region 2 wide in a level 8 wide, at 4 bytes a pixel,
            // rowBytes is 8 and levelRow is 32. A row at x 3, y 1 then starts at 32 + 12 = 44.
            const size_t levelRow = static_cast<size_t>(source->LevelWidth(sourceLevel)) * pixelBytes;
            for (uint32_t row = 0; row < sourceSize.height; ++row)
                std::memcpy(pixels.data() + row * rowBytes,
                            storage.data() + (sourceRegion.origin.y + row) * levelRow +
                                sourceRegion.origin.x * pixelBytes,
                            rowBytes);
            // The stride passed is that of the packed copy, not of the texture's level.
            destination->ReplaceRegion(destinationRegion, destinationLevel, destinationSlice, pixels.data(),
                                       rowBytes, 0);
        }));
}

// Gives back the references taken by PresentDrawable, so a drawable lives at least as long as the
// buffers that present it.
MTLCommandBuffer::~MTLCommandBuffer()
{
    for (CAMetalDrawable* drawable : m_Presented)
        drawable->Release();
}

// The command buffer owns the encoder; the returned pointer is valid only as long as the buffer
// lives and must not be deleted.
MTLRenderCommandEncoder*
MTLCommandBuffer::RenderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& descriptor)
{
    auto encoder = std::make_unique<MTLRenderCommandEncoder>(*this, descriptor);
    MTLRenderCommandEncoder* result = encoder.get();
    m_Encoders.push_back(std::move(encoder));
    return result;
}

MTLBlitCommandEncoder* MTLCommandBuffer::BlitCommandEncoder()
{
    auto encoder = std::make_unique<MTLBlitCommandEncoder>(*this);
    MTLBlitCommandEncoder* result = encoder.get();
    m_Encoders.push_back(std::move(encoder));
    // Recorded here because no descriptor is involved; a render encoder records its own beginning
    // in its constructor.
    RecordCall("blit.begin");
    return result;
}

void MTLCommandBuffer::PresentDrawable(CAMetalDrawable* drawable)
{
    // The caller may release its drawable right after this call.
    drawable->Retain();
    m_Presented.push_back(drawable);
    RecordCall("presentDrawable");
}

// Handlers run in the order they were added, when the buffer completes.
void MTLCommandBuffer::AddCompletedHandler(std::function<void(MTLCommandBuffer*)> handler)
{
    m_CompletedHandlers.push_back(std::move(handler));
}

void MTLCommandBuffer::Commit()
{
    if (m_Status != MTLCommandBufferStatusNotEnqueued)
        return;
    // Set before the work runs, so a second Commit, even one made from the observer, returns at
    // once and no work runs twice.
    m_Status = MTLCommandBufferStatusCommitted;
    for (const std::function<void()>& work : m_Work)
        work();
    // Destroying the closures releases the textures they held, before the observer is called.
    m_Work.clear();
    // The observer sees the pixels already written, while the status is still committed and no
    // completion handler has run.
    if (s_CommitObserver)
        s_CommitObserver(*this);
    if (s_CompletesAtCommit)
        Complete();
}

// There is nothing to wait for, as the work has run inside Commit; this only completes the buffer.
// Before a commit it does nothing.
void MTLCommandBuffer::WaitUntilCompleted()
{
    Complete();
}

void MTLCommandBuffer::Complete()
{
    // Lets only a committed buffer through, so the handlers run once even when Complete is called
    // again.
    if (m_Status != MTLCommandBufferStatusCommitted)
        return;
    // Changed before the handlers run, so they find the buffer completed and may call
    // WaitUntilCompleted without starting them again.
    m_Status = MTLCommandBufferStatusCompleted;
    for (const std::function<void(MTLCommandBuffer*)>& handler : m_CompletedHandlers)
        handler(this);
    // Also frees whatever the handlers captured, without waiting for the buffer itself to go.
    m_CompletedHandlers.clear();
}
