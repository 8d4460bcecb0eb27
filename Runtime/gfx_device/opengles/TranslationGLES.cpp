/*
 * Translates engine enumeration numbers into the values GL calls expect. Build reads the
 * capability record and fills the member tables for framebuffer targets, the 3D target, the
 * half-float type, render texture, depth and texture formats. The non-static lookups answer from
 * those tables, so Build has to run before them. The static functions read constant tables by
 * index and need no object or context. Input outside a table mostly gives kInvalidEnumGLES, but a
 * few lookups return 0, an empty record, an empty string or a default row instead, so callers must
 * check for the right one.
 */
#include "Runtime/gfx_device/opengles/TranslationGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/FormatNamesGLES.h"

#include <GLES3/gl32.h>
// The extension header builds on the core one.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
// Enumerations of desktop GL and extensions that the ES headers lack.
constexpr uint32_t kGL_COLOR_LOGIC_OP = 0x0BF2;
constexpr uint32_t kGL_DEPTH_CLAMP = 0x864F;
constexpr uint32_t kGL_LINE_SMOOTH = 0x0B20;
constexpr uint32_t kGL_MULTISAMPLE = 0x809D;
constexpr uint32_t kGL_POLYGON_OFFSET_LINE = 0x2A02;
constexpr uint32_t kGL_POLYGON_OFFSET_POINT = 0x2A01;
constexpr uint32_t kGL_POLYGON_SMOOTH = 0x0B41;
constexpr uint32_t kGL_PRIMITIVE_RESTART = 0x8F9D;
constexpr uint32_t kGL_SAMPLE_ALPHA_TO_ONE = 0x809F;
constexpr uint32_t kGL_TEXTURE_CUBE_MAP_SEAMLESS = 0x884F;
constexpr uint32_t kGL_PROGRAM_POINT_SIZE = 0x8642;
constexpr uint32_t kGL_PARAMETER_BUFFER = 0x80EE;
constexpr uint32_t kGL_QUERY_BUFFER = 0x9192;
constexpr uint32_t kGL_SRGB = 0x8C40;
constexpr uint32_t kGL_SRGB_ALPHA = 0x8C42;
constexpr uint32_t kGL_DXT1 = 0x83F0;
constexpr uint32_t kGL_DXT3 = 0x83F2;
constexpr uint32_t kGL_DXT5 = 0x83F3;
constexpr uint32_t kGL_SRGB_DXT1 = 0x8C4C;
constexpr uint32_t kGL_SRGB_ALPHA_DXT3 = 0x8C4E;
constexpr uint32_t kGL_SRGB_ALPHA_DXT5 = 0x8C4F;
constexpr uint32_t kGL_PVRTC_RGB_4BPP = 0x8C00;
constexpr uint32_t kGL_PVRTC_RGB_2BPP = 0x8C01;
constexpr uint32_t kGL_PVRTC_RGBA_4BPP = 0x8C02;
constexpr uint32_t kGL_PVRTC_RGBA_2BPP = 0x8C03;
constexpr uint32_t kGL_SRGB_PVRTC_2BPP = 0x8A54;
constexpr uint32_t kGL_SRGB_PVRTC_4BPP = 0x8A55;
constexpr uint32_t kGL_SRGB_ALPHA_PVRTC_2BPP = 0x8A56;
constexpr uint32_t kGL_SRGB_ALPHA_PVRTC_4BPP = 0x8A57;
constexpr uint32_t kGL_ETC1_RGB8 = 0x8D64;
constexpr uint32_t kGL_ATC_RGB = 0x8C92;
constexpr uint32_t kGL_ATC_RGBA_INTERPOLATED = 0x87EE;

// Bounds-checked read shared by the constant tables. N comes from the array itself, so adding an
// entry widens the accepted range without touching a separate count. The sign test comes before
// the cast, so a negative index is rejected while still signed.
template <size_t N> uint32_t Lookup(const uint32_t (&table)[N], int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : kInvalidEnumGLES;
}

// Indexed by ShaderStageGLES, so the order must follow that enum. ShaderType reads it forwards and
// StageFromShaderType searches it backwards, which keeps the two directions consistent.
constexpr uint32_t kShaderTypes[] = {GL_VERTEX_SHADER,   GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER,
                                     GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER,     GL_COMPUTE_SHADER};

// The GL internal format of each render texture format, by number; 0 where none renders.
constexpr std::array<uint32_t, kRenderTextureFormatTableSize> MakeRenderTextureFormatsGLES()
{
    // Value initialization sets all entries to 0, so a format number not assigned below reads as
    // "none". RenderTextureFormatFromGL relies on that 0 to tell empty entries from real ones.
    std::array<uint32_t, kRenderTextureFormatTableSize> t{};
    t[kRTFormatARGB32] = GL_RGBA8;
    t[kRTFormatARGBHalf] = GL_RGBA16F;
    t[kRTFormatRGB565] = GL_RGB565;
    t[kRTFormatARGB4444] = GL_RGBA4;
    t[kRTFormatARGB1555] = GL_RGB5_A1;
    t[kRTFormatARGB2101010] = GL_RGB10_A2;
    t[kRTFormatARGBFloat] = GL_RGBA32F;
    t[kRTFormatRGFloat] = GL_RG32F;
    t[kRTFormatRGHalf] = GL_RG16F;
    t[kRTFormatRFloat] = GL_R32F;
    t[kRTFormatRHalf] = GL_R16F;
    t[kRTFormatR8] = GL_R8;
    t[kRTFormatARGBInt] = GL_RGBA32I;
    t[kRTFormatRGInt] = GL_RG32I;
    t[kRTFormatRInt] = GL_R32I;
    t[kRTFormatBGRA32] = GL_BGRA8_EXT;
    return t;
}
constexpr std::array<uint32_t, kRenderTextureFormatTableSize> kRenderTextureFormatsGLES =
    MakeRenderTextureFormatsGLES();
} // namespace

// The order matters at the end: BuildTextureFormats reads m_HalfFloatType, so that member has to
// be set before the call. Calling Build again overwrites the tables in place, including records
// that TextureFormat has handed out by reference.
void TranslationGLES::Build(const GfxCaps& caps)
{
    // Separate draw and read targets exist only where framebuffer blits do. Without them both
    // slots hold GL_FRAMEBUFFER, so binding slot 0 and then slot 1 replaces the same binding
    // rather than setting up a pair.
    const bool separate = caps.gles.hasMultisampleBlit;
    m_FramebufferTargets[0] = separate ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_FramebufferTargets[1] = separate ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    m_Texture3DTarget = caps.has3DTextures ? GL_TEXTURE_3D : kInvalidEnumGLES;
    // The OES extension and core ES 3 use different numeric values for the half-float type, so the
    // choice must follow the API level. Vertex component types and half-float texture uploads both
    // take it from here.
    m_HalfFloatType = IsES2(caps.gles.apiLevel) ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;

    // This table is copied without looking at the capabilities: a nonzero entry means the format
    // has a GL name, not that the device can render to it.
    std::copy(std::begin(kRenderTextureFormatsGLES), std::end(kRenderTextureFormatsGLES),
              std::begin(m_RenderTextureFormats));

    const uint32_t depth16 =
        caps.gles.hasNVDepthNonlinear ? kGL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    // Entry 0 is a valid "no depth" answer and is 0, while a number outside the table gives
    // kInvalidEnumGLES from DepthFormat.
    m_DepthFormats[0] = 0;
    m_DepthFormats[1] = depth16;
    // Tries packed depth and stencil first, then plain 24-bit depth, then the 16-bit format chosen
    // above. On a device with neither capability, depth formats 1 and 2 therefore give the same
    // value, and a request for 24 bits yields 16.
    m_DepthFormats[2] = caps.hasStencilInDepthTexture ? GL_DEPTH24_STENCIL8
                        : caps.gles.hasDepth24        ? GL_DEPTH_COMPONENT24
                                                      : depth16;
    BuildTextureFormats(caps);
}

// Fills one record per format in three passes of thought: defaults for the whole table, explicit
// rows, then runs of consecutive formats in loops. Some rows copy or read earlier ones, so the
// assignments cannot be reordered freely.
void TranslationGLES::BuildTextureFormats(const GfxCaps& caps)
{
    const GfxCapsGLES& gles = caps.gles;
    const int32_t level = gles.apiLevel;
    // Unextended ES 2 takes unsized internal formats such as GL_RGBA in glTexImage2D, whereas
    // glTexStorage calls accept only sized ones. Texture storage therefore forces the sized values
    // even at the lowest level.
    const bool sized = level > 1 || gles.hasTextureStorage;
    // S, C and E are the flag sets for plain, compressed and ETC-family rows. With texture storage
    // they are 4, 5 and 7; without it they are 0, 1 and 3.
    const uint32_t S = gles.hasTextureStorage ? kTextureFormatStorage : 0u;
    const uint32_t C = S | kTextureFormatCompressed;
    const uint32_t E = S | kTextureFormatCompressed | kTextureFormatETC;
    const uint32_t half = m_HalfFloatType;
    const bool swizzled = gles.bgraSupport == 2;
    // Picks between the sized and unsized spelling of one format for the upload columns. The first
    // column of a row keeps the sized name regardless.
    auto pick = [sized](uint32_t sizedValue, uint32_t unsizedValue)
    { return sized ? sizedValue : unsizedValue; };
    // Builds a compressed row with one GL value in all three internal format columns, so an sRGB
    // request gets the linear format. Format and type stay 0 because compressed uploads take
    // neither.
    auto plain = [](uint32_t value, uint32_t swizzle, uint32_t flags)
    { return TextureFormatGLES{value, value, value, 0, 0, flags, swizzle}; };
    auto srgbIf = [](bool condition, uint32_t srgb, uint32_t value) { return condition ? srgb : value; };

    TextureFormatGLES* f = m_TextureFormats;
    // Fills the whole table with the invalid marker first, so a format number that gets no row
    // below yields kInvalidEnumGLES in its GL columns, with no flags and swizzle 0.
    std::fill(f, f + kTextureFormatTableSize,
              TextureFormatGLES{kInvalidEnumGLES, kInvalidEnumGLES, kInvalidEnumGLES, kInvalidEnumGLES,
                                kInvalidEnumGLES, 0, 0});
    // Number 0 is no format: an all-zero record.
    f[0] = TextureFormatGLES{};
    // GL_ALPHA is a legacy format that core profiles dropped. In the swizzled case the byte is
    // stored in the red channel instead, and swizzle 7 returns red as alpha with the colour
    // channels at zero.
    const uint32_t alphaUpload = swizzled ? uint32_t{GL_R8} : uint32_t{GL_ALPHA};
    // The braced rows are positional: sized, upload and sRGB internal format, then format, type,
    // flags and swizzle. As the fields share one type, reordering the struct would shift values
    // without a compile error. On ES 2 this row leaves out the storage flag even when texture
    // storage is available.
    f[kTexFormatAlpha8] = {swizzled ? uint32_t{GL_R8} : kGL_ALPHA8,
                           alphaUpload,
                           alphaUpload,
                           swizzled ? uint32_t{GL_RED} : uint32_t{GL_ALPHA},
                           GL_UNSIGNED_BYTE,
                           IsES2(level) ? 0u : S,
                           7};
    const uint32_t rgba4 = pick(GL_RGBA4, GL_RGBA);
    f[kTexFormatARGB4444] = {GL_RGBA4, rgba4, rgba4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, S, 6};
    // The sRGB column has its own sized and unsized pair, as the unsized names from the sRGB
    // extension differ from the ES 3 ones. Formats without an sRGB variant repeat their upload
    // value there.
    f[kTexFormatRGB24] = {
        GL_RGB8, pick(GL_RGB8, GL_RGB), pick(GL_SRGB8, kGL_SRGB), GL_RGB, GL_UNSIGNED_BYTE, S, 4};
    f[kTexFormatRGBA32] = {GL_RGBA8, pick(GL_RGBA8, GL_RGBA), pick(GL_SRGB8_ALPHA8, kGL_SRGB_ALPHA),
                           GL_RGBA,  GL_UNSIGNED_BYTE,        S,
                           4};
    // Copies the finished row, so it has to stay below the RGBA32 assignment; only the swizzle
    // differs.
    f[kTexFormatARGB32] = f[kTexFormatRGBA32];
    f[kTexFormatARGB32].swizzle = 8;
    const uint32_t rgba32f = pick(GL_RGBA32F, GL_RGBA);
    f[kTexFormatARGBFloat] = {GL_RGBA32F, rgba32f, rgba32f, GL_RGBA, GL_FLOAT, S, 4};
    const uint32_t rgb565 = pick(GL_RGB565, GL_RGB);
    f[kTexFormatRGB565] = {GL_RGB565, rgb565, rgb565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, S, 3};
    // The bytes arrive as blue, green, red but are uploaded as GL_RGB, so blue lands in the red
    // channel. Swizzle 5 exchanges the two again when sampling and fixes alpha at one.
    f[kTexFormatBGR24] = f[kTexFormatRGB24];
    f[kTexFormatBGR24].swizzle = 5;
    // Stored as a single 16-bit red channel; swizzle 7 presents it as alpha.
    f[kTexFormatAlpha16] = {kGL_R16, kGL_R16, kGL_R16, GL_RED, GL_UNSIGNED_SHORT, S, 7};
    // Without this capability the sRGB column of the DXT rows falls back to the linear format: the
    // texture still loads, but the hardware does no sRGB decoding.
    const bool srgbCompressed = gles.hasSRGBCompressedFormats;
    f[kTexFormatDXT1] = {kGL_DXT1, kGL_DXT1, srgbIf(srgbCompressed, kGL_SRGB_DXT1, kGL_DXT1), 0, 0, C, 4};
    f[kTexFormatDXT3] = {kGL_DXT3, kGL_DXT3, srgbIf(srgbCompressed, kGL_SRGB_ALPHA_DXT3, kGL_DXT3), 0, 0,
                         C,        4};
    f[kTexFormatDXT5] = {kGL_DXT5, kGL_DXT5, srgbIf(srgbCompressed, kGL_SRGB_ALPHA_DXT5, kGL_DXT5), 0, 0,
                         C,        4};
    f[kTexFormatRGBA4444] = f[kTexFormatARGB4444];
    f[kTexFormatRGBA4444].swizzle = 4;
    // Starts from the RGBA32 upload format and replaces it only when bgraSupport is 1. On ES that
    // gives GL_BGRA8_EXT with texture storage and the unsized GL_BGRA_EXT without it; elsewhere
    // the internal format is GL_RGBA8 and only the client format names BGRA.
    uint32_t bgraUpload = f[kTexFormatRGBA32].uploadInternalFormat;
    if (gles.bgraSupport == 1)
    {
        if (IsES(level))
            bgraUpload = gles.hasTextureStorage ? uint32_t{GL_BGRA8_EXT} : uint32_t{GL_BGRA_EXT};
        else
            bgraUpload = GL_RGBA8;
    }
    f[kTexFormatBGRA32] = {GL_BGRA8_EXT,
                           bgraUpload,
                           gles.hasSRGB ? f[kTexFormatRGBA32].sRGBInternalFormat
                                        : f[kTexFormatRGBA32].uploadInternalFormat,
                           gles.bgraSupport == 1 ? uint32_t{GL_BGRA_EXT} : uint32_t{GL_RGBA},
                           GL_UNSIGNED_BYTE,
                           S,
                           6};
    // One- and two-channel rows use swizzles 1 and 2, which return zero for the absent colour
    // channels and one for alpha. The half type was chosen in Build to suit the API level.
    const uint32_t r16f = pick(GL_R16F, GL_RED);
    f[kTexFormatRHalf] = {GL_R16F, r16f, r16f, GL_RED, half, S, 1};
    const uint32_t rg16f = pick(GL_RG16F, GL_RG);
    f[kTexFormatRGHalf] = {GL_RG16F, rg16f, rg16f, GL_RG, half, S, 2};
    const uint32_t rgba16f = pick(GL_RGBA16F, GL_RGBA);
    f[kTexFormatRGBAHalf] = {GL_RGBA16F, rgba16f, rgba16f, GL_RGBA, half, S, 4};
    const uint32_t r32f = pick(GL_R32F, GL_RED);
    f[kTexFormatRFloat] = {GL_R32F, r32f, r32f, GL_RED, GL_FLOAT, S, 1};
    const uint32_t rg32f = pick(GL_RG32F, GL_RG);
    f[kTexFormatRGFloat] = {GL_RG32F, rg32f, rg32f, GL_RG, GL_FLOAT, S, 2};
    // Both names describe the same four-channel float layout here, so they share one row.
    f[kTexFormatRGBAFloat] = f[kTexFormatARGBFloat];
    const uint32_t rgb32f = pick(GL_RGB32F, GL_RGB);
    f[kTexFormatRGBFloat] = {GL_RGB32F, rgb32f, rgb32f, GL_RGB, GL_FLOAT, S, 3};
    // PVRTC has an sRGB capability of its own, separate from the one used for the DXT rows. Again
    // the linear format is the fallback.
    const bool srgbPvrtc = gles.hasPVRTCsRGB;
    f[kTexFormatPVRTC_RGB2] = {kGL_PVRTC_RGB_2BPP,
                               kGL_PVRTC_RGB_2BPP,
                               srgbIf(srgbPvrtc, kGL_SRGB_PVRTC_2BPP, kGL_PVRTC_RGB_2BPP),
                               0,
                               0,
                               C,
                               3};
    f[kTexFormatPVRTC_RGBA2] = {kGL_PVRTC_RGBA_2BPP,
                                kGL_PVRTC_RGBA_2BPP,
                                srgbIf(srgbPvrtc, kGL_SRGB_ALPHA_PVRTC_2BPP, kGL_PVRTC_RGBA_2BPP),
                                0,
                                0,
                                C,
                                4};
    f[kTexFormatPVRTC_RGB4] = {kGL_PVRTC_RGB_4BPP,
                               kGL_PVRTC_RGB_4BPP,
                               srgbIf(srgbPvrtc, kGL_SRGB_PVRTC_4BPP, kGL_PVRTC_RGB_4BPP),
                               0,
                               0,
                               C,
                               3};
    f[kTexFormatPVRTC_RGBA4] = {kGL_PVRTC_RGBA_4BPP,
                                kGL_PVRTC_RGBA_4BPP,
                                srgbIf(srgbPvrtc, kGL_SRGB_ALPHA_PVRTC_4BPP, kGL_PVRTC_RGBA_4BPP),
                                0,
                                0,
                                C,
                                4};
    // ETC2 decoders also read ETC1 data, so above ES 2 the same blocks are uploaded under the ETC2
    // name. ES 2 has only the ETC1 extension value.
    const uint32_t etc1Upload = IsES2(level) ? kGL_ETC1_RGB8 : uint32_t{GL_COMPRESSED_RGB8_ETC2};
    f[kTexFormatETC_RGB4] = {kGL_ETC1_RGB8, etc1Upload, etc1Upload, 0, 0, E, 3};
    f[kTexFormatATC_RGB4] = plain(kGL_ATC_RGB, 3, C);
    f[kTexFormatATC_RGBA8] = plain(kGL_ATC_RGBA_INTERPOLATED, 4, C);
    // These seven entries fill consecutive format numbers starting at kTexFormatCompressed41, so
    // their order is tied to the texture format enum. Index 5, for example, writes
    // kTexFormatCompressed41 + 5 with the punch-through alpha format.
    static constexpr uint32_t kEtc2[] = {
        GL_COMPRESSED_R11_EAC,       GL_COMPRESSED_SIGNED_R11_EAC,
        GL_COMPRESSED_RG11_EAC,      GL_COMPRESSED_SIGNED_RG11_EAC,
        GL_COMPRESSED_RGB8_ETC2,     GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2,
        GL_COMPRESSED_RGBA8_ETC2_EAC};
    // Runs parallel to kEtc2 and follows the channel count: one for R11, two for RG11, three for
    // RGB8 and four for the two formats with alpha.
    static constexpr uint32_t kEtc2Swizzles[] = {1, 1, 2, 2, 3, 4, 4};
    for (int32_t index = 0; index < 7; ++index)
        f[kTexFormatCompressed41 + index] = plain(kEtc2[index], kEtc2Swizzles[index], E);
    // Block sizes in the order of the engine's ASTC formats. Both ASTC runs are filled from this
    // list, so each must number its six sizes consecutively in this order.
    static constexpr uint32_t kAstc[] = {GL_COMPRESSED_RGBA_ASTC_4x4,   GL_COMPRESSED_RGBA_ASTC_5x5,
                                         GL_COMPRESSED_RGBA_ASTC_6x6,   GL_COMPRESSED_RGBA_ASTC_8x8,
                                         GL_COMPRESSED_RGBA_ASTC_10x10, GL_COMPRESSED_RGBA_ASTC_12x12};
    for (int32_t index = 0; index < 6; ++index)
    {
        // GL has no separate RGB variant of ASTC, so both engine formats share a GL value. Swizzle
        // 3 makes the RGB one read alpha as one whatever the blocks contain, while swizzle 4
        // passes alpha through.
        f[kTexFormatASTC_RGB_4x4 + index] = plain(kAstc[index], 3, C);
        f[kTexFormatASTC_RGBA_4x4 + index] = plain(kAstc[index], 4, C);
    }
}

const TextureFormatGLES& TranslationGLES::TextureFormat(int32_t format) const
{
    // A static record, so the returned reference stays valid after the call. It is all zeros,
    // unlike an in-range format without a row, which carries kInvalidEnumGLES; a caller looking
    // for unsupported formats has to expect both.
    static const TextureFormatGLES kNone;
    return format >= 0 && format < kTextureFormatTableSize ? m_TextureFormats[format] : kNone;
}

// Out of range gives 0, the same answer as a format number without a GL format, and not
// kInvalidEnumGLES.
uint32_t TranslationGLES::RenderTextureFormat(int32_t format) const
{
    return format >= 0 && format < kRenderTextureFormatTableSize ? m_RenderTextureFormats[format] : 0;
}

uint32_t TranslationGLES::RenderTextureFormatFromGL(uint32_t internalFormat) const
{
    // Unassigned table entries are 0, so without this test a 0 would match the first of them and
    // be reported as a real format number.
    if (internalFormat == 0)
        return kInvalidEnumGLES;
    // Linear search from the lowest number up; if two numbers ever shared a GL format, the lower
    // one would be returned.
    for (int32_t format = 0; format < kRenderTextureFormatTableSize; ++format)
        if (m_RenderTextureFormats[format] == internalFormat)
            return static_cast<uint32_t>(format);
    return kInvalidEnumGLES;
}

uint32_t TranslationGLES::DepthFormat(int32_t depthFormat) const
{
    return depthFormat >= 0 && depthFormat < 3 ? m_DepthFormats[depthFormat] : kInvalidEnumGLES;
}

uint32_t TranslationGLES::VertexComponentType(int32_t type) const
{
    // Built on each call because one entry is a member that depends on the API level. The bound of
    // 5 below must change together with this list.
    const uint32_t types[] = {GL_FLOAT, m_HalfFloatType, GL_UNSIGNED_BYTE, GL_BYTE, GL_UNSIGNED_INT};
    return type >= 0 && type < 5 ? types[type] : kInvalidEnumGLES;
}

uint32_t TranslationGLES::TextureTarget(int32_t dimension) const
{
    switch (dimension)
    {
    case 2:
        return GL_TEXTURE_2D;
    case 3:
        // Holds kInvalidEnumGLES on devices without 3D textures, so this case can fail just as an
        // unknown dimension does.
        return m_Texture3DTarget;
    case 4:
        return GL_TEXTURE_CUBE_MAP;
    default:
        return kInvalidEnumGLES;
    }
}

uint32_t TranslationGLES::BufferTarget(int32_t target)
{
    // A returned value does not mean the context supports the target: the parameter and query
    // buffer entries, for instance, are not part of core ES.
    static constexpr uint32_t kTargets[] = {GL_ELEMENT_ARRAY_BUFFER,     GL_ARRAY_BUFFER,
                                            GL_COPY_WRITE_BUFFER,        GL_COPY_READ_BUFFER,
                                            GL_PIXEL_PACK_BUFFER,        GL_PIXEL_UNPACK_BUFFER,
                                            GL_DISPATCH_INDIRECT_BUFFER, GL_DRAW_INDIRECT_BUFFER,
                                            kGL_PARAMETER_BUFFER,        kGL_QUERY_BUFFER,
                                            GL_UNIFORM_BUFFER,           GL_TRANSFORM_FEEDBACK_BUFFER,
                                            GL_SHADER_STORAGE_BUFFER,    GL_ATOMIC_COUNTER_BUFFER};
    return Lookup(kTargets, target);
}

uint32_t TranslationGLES::EnableCapability(int32_t capability)
{
    static constexpr uint32_t kCapabilities[] = {GL_BLEND,
                                                 kGL_COLOR_LOGIC_OP,
                                                 GL_CULL_FACE,
                                                 GL_DEBUG_OUTPUT,
                                                 GL_DEBUG_OUTPUT_SYNCHRONOUS,
                                                 kGL_DEPTH_CLAMP,
                                                 GL_DEPTH_TEST,
                                                 GL_DITHER,
                                                 GL_FRAMEBUFFER_SRGB_EXT,
                                                 kGL_LINE_SMOOTH,
                                                 kGL_MULTISAMPLE,
                                                 GL_POLYGON_OFFSET_FILL,
                                                 kGL_POLYGON_OFFSET_LINE,
                                                 kGL_POLYGON_OFFSET_POINT,
                                                 kGL_POLYGON_SMOOTH,
                                                 kGL_PRIMITIVE_RESTART,
                                                 GL_PRIMITIVE_RESTART_FIXED_INDEX,
                                                 GL_RASTERIZER_DISCARD,
                                                 GL_SAMPLE_ALPHA_TO_COVERAGE,
                                                 kGL_SAMPLE_ALPHA_TO_ONE,
                                                 GL_SAMPLE_COVERAGE,
                                                 GL_SAMPLE_SHADING,
                                                 GL_SAMPLE_MASK,
                                                 GL_SCISSOR_TEST,
                                                 GL_STENCIL_TEST,
                                                 kGL_TEXTURE_CUBE_MAP_SEAMLESS,
                                                 kGL_PROGRAM_POINT_SIZE};
    // Catches a missing or extra entry but not a swapped one, so the order still has to be matched
    // by hand with EnableCapabilityGLES: 23, for example, must stay GL_SCISSOR_TEST.
    static_assert(std::size(kCapabilities) == kGLEnableCapabilityCount);
    return Lookup(kCapabilities, capability);
}

uint32_t TranslationGLES::ShaderType(int32_t stage)
{
    return Lookup(kShaderTypes, stage);
}

const char* TranslationGLES::ShaderStageName(int32_t stage)
{
    static constexpr const char* kNames[] = {"vertex shader",
                                             "tessellation control shader",
                                             "tessellation evaluation shader",
                                             "geometry evaluation shader",
                                             "fragment evaluation shader",
                                             "compute evaluation shader"};
    // Returns an empty string rather than null for an unknown stage, so the result can go straight
    // into a message.
    return stage >= 0 && stage < kStageCount ? kNames[stage] : "";
}

uint32_t TranslationGLES::StageFromShaderType(uint32_t shaderType)
{
    // Inverse of ShaderType: GL_FRAGMENT_SHADER is found at index 4, which is kStageFragment.
    for (uint32_t stage = 0; stage < std::size(kShaderTypes); ++stage)
        if (kShaderTypes[stage] == shaderType)
            return stage;
    return kInvalidEnumGLES;
}

uint32_t TranslationGLES::CompareFunction(int32_t function)
{
    // Numbers 0 and 8 both map to GL_ALWAYS, so this mapping cannot be inverted uniquely.
    static constexpr uint32_t kFunctions[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                              GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return Lookup(kFunctions, function);
}

uint32_t TranslationGLES::StencilOperation(int32_t operation)
{
    // Entries 3 and 4 clamp at the ends of the stencil range, while 6 and 7 wrap around.
    static constexpr uint32_t kOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                               GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return Lookup(kOperations, operation);
}

uint32_t TranslationGLES::BlendFactor(int32_t factor)
{
    // The order is the engine's, not GL's. Ordinary alpha blending, for example, is source factor
    // 5 (GL_SRC_ALPHA) with destination factor 10 (GL_ONE_MINUS_SRC_ALPHA).
    static constexpr uint32_t kFactors[] = {GL_ZERO,
                                            GL_ONE,
                                            GL_DST_COLOR,
                                            GL_SRC_COLOR,
                                            GL_ONE_MINUS_DST_COLOR,
                                            GL_SRC_ALPHA,
                                            GL_ONE_MINUS_SRC_COLOR,
                                            GL_DST_ALPHA,
                                            GL_ONE_MINUS_DST_ALPHA,
                                            GL_SRC_ALPHA_SATURATE,
                                            GL_ONE_MINUS_SRC_ALPHA};
    return Lookup(kFactors, factor);
}

uint32_t TranslationGLES::BlendEquation(int32_t equation)
{
    static constexpr uint32_t kBasic[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                                          GL_MAX};
    static constexpr uint32_t kAdvanced[] = {
        GL_MULTIPLY_KHR,   GL_SCREEN_KHR,    GL_OVERLAY_KHR,        GL_DARKEN_KHR,    GL_LIGHTEN_KHR,
        GL_COLORDODGE_KHR, GL_COLORBURN_KHR, GL_HARDLIGHT_KHR,      GL_SOFTLIGHT_KHR, GL_DIFFERENCE_KHR,
        GL_EXCLUSION_KHR,  GL_HSL_HUE_KHR,   GL_HSL_SATURATION_KHR, GL_HSL_COLOR_KHR, GL_HSL_LUMINOSITY_KHR};
    // The numbering has a gap: 0 to 4 are the basic equations, 5 to 20 are invalid, and the
    // advanced ones start at 21. So 21 gives GL_MULTIPLY_KHR, 35 gives GL_HSL_LUMINOSITY_KHR and
    // 36 is invalid. Negative numbers reach the basic table and are rejected there.
    if (equation >= 21)
        return Lookup(kAdvanced, equation - 21);
    return Lookup(kBasic, equation);
}

uint32_t TranslationGLES::PrimitiveType(int32_t kind)
{
    // Kind 2 has no GL primitive here; the marker keeps the later kinds at their own index.
    static constexpr uint32_t kTypes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, kInvalidEnumGLES,
                                          GL_LINES,     GL_LINE_STRIP,     GL_POINTS};
    return Lookup(kTypes, kind);
}

uint32_t TranslationGLES::DrawBuffer(int32_t index)
{
    // Colour attachment n sits at index n + 3, so index 10 is attachment 7 and the last one
    // accepted. Index 1 is a hole.
    static constexpr uint32_t kBuffers[] = {GL_NONE,
                                            kInvalidEnumGLES,
                                            GL_BACK,
                                            GL_COLOR_ATTACHMENT0,
                                            GL_COLOR_ATTACHMENT1,
                                            GL_COLOR_ATTACHMENT2,
                                            GL_COLOR_ATTACHMENT3,
                                            GL_COLOR_ATTACHMENT4,
                                            GL_COLOR_ATTACHMENT5,
                                            GL_COLOR_ATTACHMENT6,
                                            GL_COLOR_ATTACHMENT7};
    return Lookup(kBuffers, index);
}

uint32_t TranslationGLES::MinFilter(int32_t filter, bool hasMipmaps)
{
    // Filter 2 blends between mip levels, so it has no equivalent without mipmaps and yields the
    // invalid marker; callers must lower it to 1 themselves.
    static constexpr uint32_t kWithout[] = {GL_NEAREST, GL_LINEAR, kInvalidEnumGLES};
    static constexpr uint32_t kWith[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                         GL_LINEAR_MIPMAP_LINEAR};
    return hasMipmaps ? Lookup(kWith, filter) : Lookup(kWithout, filter);
}

uint32_t TranslationGLES::MagFilter(int32_t filter)
{
    // Magnification does not use mip levels, so filter 2 becomes plain linear here instead of
    // failing.
    static constexpr uint32_t kFilters[] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
    return Lookup(kFilters, filter);
}

uint32_t TranslationGLES::WrapMode(int32_t wrap)
{
    static constexpr uint32_t kModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
    return Lookup(kModes, wrap);
}

const uint32_t* TranslationGLES::Swizzle(uint32_t index)
{
    static constexpr uint32_t kSwizzles[9][4] = {
        {GL_ZERO, GL_ZERO, GL_ZERO, GL_ONE},   {GL_RED, GL_ZERO, GL_ZERO, GL_ONE},
        {GL_RED, GL_GREEN, GL_ZERO, GL_ONE},   {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
        {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, {GL_BLUE, GL_GREEN, GL_RED, GL_ONE},
        {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA}, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED},
        {GL_ALPHA, GL_RED, GL_GREEN, GL_BLUE}};
    // An index past the table selects row 4, which passes the four channels through unchanged. The
    // pointer refers to static storage and covers exactly four values.
    return kSwizzles[index < 9 ? index : 4];
}

uint32_t TranslationGLES::VertexFormatKey(int32_t kind, int32_t components, int32_t componentType)
{
    // Each component type gets its own multiple of 16, above the four bits used by kind and
    // component count. An unknown type adds 0 and so shares its keys with float.
    static constexpr uint32_t kTypeParts[] = {0, 16, 48, 32, 64};
    const uint32_t typePart = componentType >= 0 && componentType < 5 ? kTypeParts[componentType] : 0;
    // Kind takes bits 0 and 1, and components - 1 takes bits 2 and 3, so components must be 1 to 4
    // for the parts not to overlap. Four normalized unsigned bytes give 1 + 12 + 48 = 61.
    return static_cast<uint32_t>(kind) + static_cast<uint32_t>(components - 1) * 4 + typePart;
}

uint32_t TranslationGLES::ObjectLabelIdentifier(int32_t kind)
{
    // The first six kinds need the identifiers of the debug label extension; the rest are labelled
    // with their ordinary GL enumerations.
    static constexpr uint32_t kIdentifiers[] = {GL_BUFFER_OBJECT_EXT,
                                                GL_SHADER_OBJECT_EXT,
                                                GL_PROGRAM_OBJECT_EXT,
                                                GL_VERTEX_ARRAY_OBJECT_EXT,
                                                GL_QUERY_OBJECT_EXT,
                                                GL_PROGRAM_PIPELINE_OBJECT_EXT,
                                                GL_TRANSFORM_FEEDBACK,
                                                GL_SAMPLER,
                                                GL_TEXTURE,
                                                GL_RENDERBUFFER,
                                                GL_FRAMEBUFFER};
    return Lookup(kIdentifiers, kind);
}

uint32_t TranslationGLES::BlitMask(int32_t kind)
{
    // Kind 3 combines colour and depth but leaves stencil out. GL requires nearest filtering for a
    // blit whose mask includes depth or stencil.
    static constexpr uint32_t kMasks[] = {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
                                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT};
    return Lookup(kMasks, kind);
}
