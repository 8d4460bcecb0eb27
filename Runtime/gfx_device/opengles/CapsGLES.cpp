/*
 * Turns an API level, driver strings, GL queries and extension names into a capability record, so
 * other code can test plain flags. The main pass works through numbered steps on one GfxCaps, and
 * later steps read flags set by earlier ones, so their order matters. A second pass finds out
 * which render texture formats work, mostly by attaching a small texture to a temporary
 * framebuffer, and then derives sample counts. It reads the API level, the clamp flag and the
 * depth, shadow and multisample results of the first pass, so it must run after it on the same
 * record.
 */
#include "Runtime/gfx_device/opengles/CapsGLES.h"

#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/image/RenderTextureFormat.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"
#include "Runtime/gfx_device/opengles/TextureFormatsGLES.h"
#include "Runtime/platform_ios/DeviceFactsText.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace
{
constexpr uint32_t kGL_MAX_TEXTURE_MAX_ANISOTROPY_EXT = 0x84FF;
constexpr uint32_t kGL_MAX_SAMPLES_IMG = 0x9135;
constexpr uint32_t kGL_STEREO = 0x0C33;
constexpr uint32_t kGL_MAX_TRANSFORM_FEEDBACK_BUFFERS = 0x8E70;

// Wraps the raw API level so that the steps below can ask short questions of it. It holds no state
// besides the number, and both passes build their own copy from the same level.
struct Levels
{
    int32_t level;
    bool Is(GlesApiLevel named) const { return level == static_cast<int32_t>(named); }
    bool ES2() const { return Is(GlesApiLevel::kES20); }
    bool ES3() const { return IsES3(level); }
    // True for 3.1 with or without the extension pack, so a feature that needs the pack itself
    // must test AEP() instead.
    bool ES31() const { return Is(GlesApiLevel::kES31) || Is(GlesApiLevel::kES31AEP); }
    bool AEP() const { return Is(GlesApiLevel::kES31AEP); }
    bool ES() const { return IsES(level); }
    bool GL() const { return IsDesktop(level); }
    // The desktop test comes first so that an ES level can't pass on its number alone. The
    // comparison uses raw enum values, so it relies on the desktop levels being numbered in
    // version order.
    bool GLAtLeast(int32_t minimum) const { return GL() && level >= minimum; }
};

// Integer forms of the desktop levels, because GLAtLeast compares plain numbers and the enum class
// doesn't convert to them implicitly.
constexpr int32_t kGL33 = static_cast<int32_t>(GlesApiLevel::kGLCore33);
constexpr int32_t kGL40 = static_cast<int32_t>(GlesApiLevel::kGLCore40);
constexpr int32_t kGL41 = static_cast<int32_t>(GlesApiLevel::kGLCore41);
constexpr int32_t kGL42 = static_cast<int32_t>(GlesApiLevel::kGLCore42);
constexpr int32_t kGL43 = static_cast<int32_t>(GlesApiLevel::kGLCore43);
constexpr int32_t kGL44 = static_cast<int32_t>(GlesApiLevel::kGLCore44);
constexpr int32_t kGL45 = static_cast<int32_t>(GlesApiLevel::kGLCore45);

// Doubles from 1 until the value is reached, so exact powers stay as they are and 0 stays 0. The
// video memory step divides the result by 4: 3000 MB of physical memory rounds up to 4096 and is
// recorded as 1024.
uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    // The second test ends the loop at the highest 32-bit power. Without it, a value above
    // 0x80000000 would shift the bit out, leave power at 0 and loop forever.
    while (power < value && power != 0x80000000u)
        power <<= 1;
    return value == 0 ? 0 : power;
}

// The major version of a version word such as "3.0": the number before its first '.', 0 when that is none.
int32_t MajorVersion(std::string_view word)
{
    return ParseInteger<int32_t>(word.substr(0, word.find('.'))).value_or(0);
}
} // namespace

// Splits the string into three words plus a remainder. "OpenGL ES 3.0 Driver 1.2" gives version 3,
// driver text "Driver 1.2" and an unchanged full string. "4.1 Driver" gives version 0, keeps the
// driver text "n/a" and gets the full string "OpenGL 4.1 Driver".
VersionTextsGLES ParseVersionStringGLES(const std::string& version)
{
    VersionTextsGLES texts;
    std::vector<std::string> parts;
    size_t position = 0;
    while (parts.size() < 3)
    {
        // Skipping spaces before each word means repeated spaces never produce empty parts. A
        // string with fewer than three words leaves the loop here.
        const size_t start = version.find_first_not_of(' ', position);
        if (start == std::string::npos)
            break;
        const size_t end = version.find(' ', start);
        parts.push_back(version.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // After the last word the position moves to the end of the string, so the next search
        // finds nothing and the loop stops instead of reading the same word again.
        position = end == std::string::npos ? version.size() : end;
    }
    // The remainder is taken as one piece, so spaces inside the driver text survive. It becomes a
    // fourth part only when three words came before it and something other than spaces follows.
    const size_t restStart = version.find_first_not_of(' ', position);
    if (parts.size() == 3 && restStart != std::string::npos)
        parts.push_back(version.substr(restStart));
    // Both words must match exactly. A desktop string therefore keeps the defaults, version 0 and
    // "n/a", even when it has a driver text.
    if (parts.size() >= 3 && parts[0] == "OpenGL" && parts[1] == "ES")
    {
        texts.versionFromString = MajorVersion(parts[2]);
        if (parts.size() == 4)
            texts.driverVersionString = parts[3];
    }
    // The prefix is added only when the first word isn't already "OpenGL". An empty input has no
    // parts and yields just the prefix.
    texts.fullVersionString = !parts.empty() && parts[0] == "OpenGL" ? version : "OpenGL " + version;
    return texts;
}

// Most features follow one pattern: a high enough API level grants them outright, the
// force-clamped argument otherwise denies them, and only then do extensions decide. Some extension
// checks ignore the clamp, so look at each condition before assuming that a clamped run excludes a
// feature. Several limits are written only when their feature is present and otherwise keep the
// value the record had on entry.
void InitGfxCapsGLES(CallLayerGLES& callLayer, GfxCaps& caps, int32_t apiLevel)
{
    const Levels v{apiLevel};
    GfxCapsGLES& gles = caps.gles;
    // True when at least one listed name is present, so a list means alternatives. Features that
    // need several extensions together chain separate calls with &&, as the compute test does. The
    // search stops at the first hit.
    auto ext = [&callLayer](std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            if (callLayer.QueryExtension(name))
                return true;
        return false;
    };

    // 1. Versions and shader level.
    gles.apiLevel = apiLevel;
    // The two version queries don't exist in ES 2.0 and would raise a GL error there, so that
    // level gets its fixed 2 and 0.
    gles.glMajorVersion = v.ES2() ? 2 : callLayer.GetInteger(GL_MAJOR_VERSION);
    gles.glMinorVersion = v.ES2() ? 0 : callLayer.GetInteger(GL_MINOR_VERSION);
    caps.defaultStreamChannelMask = 4;
    // Gives 30 for ES 2.0, 50 for ES 3.1 and desktop 4.3 or later, and 40 for the rest. Desktop
    // 4.2, for example, gets 40.
    if (v.ES2())
        caps.shaderLevel = 30;
    else if (v.ES31() || v.GLAtLeast(kGL43))
        caps.shaderLevel = 50;
    else
        caps.shaderLevel = 40;

    // 2. Strings.
    caps.vendorString = callLayer.GetString(0);
    caps.rendererString = callLayer.GetString(1);
    caps.versionString = callLayer.GetString(2);
    // Stored in the record as well as in a local, because the render texture format pass reads it
    // from there and must follow the same choice.
    gles.forceClamped = HasCommandLineArgument("force-clamped");
    const bool clamped = gles.forceClamped;
    const VersionTextsGLES texts = ParseVersionStringGLES(caps.versionString);
    gles.versionFromString = texts.versionFromString;
    caps.driverVersionString = texts.driverVersionString;
    caps.fullVersionString = texts.fullVersionString;

    // 3. Texture origin and the default render texture format.
    caps.uvOriginAtBottom = true;
    gles.defaultRenderTextureFormat = kRTFormatARGB32;
    if (v.ES())
    {
        // Only ES levels look at the framebuffer's colour bits. Exactly 5, 6 and 5 bits select
        // RGB565, while 8, 8 and 8 keep the ARGB32 default set above.
        const FramebufferBitsGLES bits = callLayer.GetFramebufferBits();
        if (bits.red == 5 && bits.green == 6 && bits.blue == 5)
            gles.defaultRenderTextureFormat = kRTFormatRGB565;
    }

    // 4. GPU family.
    const std::string& renderer = caps.rendererString;
    // A case-sensitive substring search, so the flags below don't exclude one another.
    auto contains = [&renderer](const char* word) { return renderer.find(word) != std::string::npos; };
    gles.isPowerVR = contains("PowerVR");
    gles.isMali = contains("Mali");
    gles.isAdreno = contains("Adreno");
    gles.isTegra = contains("Tegra");
    gles.isIntel = contains("Intel");
    gles.isAMD = contains("AMD") || contains("ATI");
    gles.isVivante = contains("Vivante");
    caps.clearRespectsViewport = false;
    // Set after the name search and regardless of its result, so the two combined PowerVR flags
    // below are true for any renderer string. The Mali, Adreno and other family flags still depend
    // on the name.
    gles.isPowerVR = true;
    caps.defaultStoreSurfaces = true;
    caps.hasDeferredRenderLoop = true;
    caps.skipsOpaqueDistanceSort = true;
    gles.adrenoWorkarounds = gles.isAdreno;
    gles.isPowerVROrMali = gles.isPowerVR || gles.isMali;
    gles.hasRenderToMipLevels = true;
    gles.isPowerVROrAdreno = gles.isPowerVR || gles.isAdreno;

    // 5. Video memory.
    caps.videoMemoryMB = static_cast<float>(NextPowerOfTwo(GetPhysicalMemoryMB()) / 4);

    // 6. Stereo and debugging.
    caps.hasStereo = v.GL() && callLayer.GetInteger(kGL_STEREO) == 1;
    gles.hasKHRDebug = gles.hasDebugOutput = false;
    gles.hasDebugLabel = ext({"GL_EXT_debug_label"});
    gles.hasNVDepthNonlinear = !clamped && ext({"GL_NV_depth_nonlinear"});
    gles.hasNVCoverageSample = !clamped && ext({"GL_NV_coverage_sample"});

    // 7. Compute.
    if (v.GLAtLeast(kGL43) || v.ES31())
        caps.hasComputeShaders = true;
    else
        caps.hasComputeShaders = !clamped && ext({"GL_ARB_compute_shader"}) &&
                                 ext({"GL_ARB_shader_image_load_store"}) &&
                                 ext({"GL_ARB_shader_storage_buffer_object"});
    // The limits are queried only when compute is available, since the enums belong to that
    // feature. Without it both fields keep their earlier values, so readers should test
    // hasComputeShaders first.
    if (caps.hasComputeShaders)
    {
        // The driver's number is cut to 24: a report of 96 is stored as 24, and a report of 16
        // stays 16.
        gles.maxShaderStorageBufferBindings =
            std::min(callLayer.GetInteger(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS), 24);
        gles.maxAtomicCounterBufferBindings =
            std::min(callLayer.GetInteger(GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS), 8);
    }

    // 8. Draw features.
    gles.hasDrawIndirect =
        v.GLAtLeast(kGL40) ? true : (v.ES31() || clamped ? v.ES31() : ext({"GL_ARB_draw_indirect"}));
    // Desktop levels have this even when clamped. An ES level of any version needs one of the
    // extensions and therefore loses the feature when clamped.
    if (v.GL())
        gles.hasDrawBaseVertex = true;
    else if (clamped)
        gles.hasDrawBaseVertex = false;
    else
        gles.hasDrawBaseVertex = ext({"GL_EXT_draw_elements_base_vertex", "GL_OES_draw_elements_base_vertex",
                                      "GL_ARB_draw_elements_base_vertex"});
    gles.hasMultiDrawIndirect =
        v.GLAtLeast(kGL43) || (!clamped && ext({"GL_EXT_multi_draw_indirect", "GL_ARB_multi_draw_indirect"}));
    // The || binds tighter than the ?:, so this reads as three cases: desktop has it; an ES 3
    // level or a clamped run takes the answer of ES3(); otherwise extensions decide. A clamped ES
    // 2.0 run thus gets false without querying anything. The same shape recurs in many later
    // steps.
    caps.hasInstancing =
        v.GL() ? true
               : (v.ES3() || clamped
                      ? v.ES3()
                      : ext({"GL_NV_draw_instanced", "GL_EXT_draw_instanced", "GL_ARB_draw_instanced"}));

    // 9. What the device runs on.
    PrintToConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintToConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintToConsole("Version:  %s\n", caps.versionString.c_str());
    PrintToConsole("GLES:     %d\n", gles.versionFromString);
    const std::string extensions = callLayer.GetExtensionString();
    // An empty list is only logged. Initialisation carries on, and the individual extension checks
    // don't depend on this text.
    if (extensions.empty())
        PrintToConsole("glGetString(GL_EXTENSIONS) - failure");
    else
        PrintLongText(extensions.c_str());

    // 10. Direct state access, enumerations and buffer copies.
    if (v.GLAtLeast(kGL45))
        gles.directStateAccess = 2;
    else if (clamped)
        gles.directStateAccess = 0;
    else if (ext({"GL_ARB_direct_state_access"}))
        gles.directStateAccess = 2;
    else
        gles.directStateAccess = ext({"GL_EXT_direct_state_access"}) ? 1 : 0;
    // The ES 2.0 extension and core GL use different numeric values for the half-float type, so
    // the right one has to be picked once here and passed to uploads.
    gles.halfFloatType = v.ES2() ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;
    gles.sRGBInternalFormat = v.ES2() ? GL_SRGB_ALPHA_EXT : GL_SRGB8_ALPHA8;
    // The IMG extension has its own enum for the sample limit. It is chosen here because the end
    // of the multisampling step queries whichever enum is stored.
    gles.maxSamplesQuery =
        ext({"GL_IMG_multisampled_render_to_texture"}) ? kGL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES;
    // The whole || chain is the condition of the ?:, so desktop, ES 3 or an unclamped
    // GL_ARB_copy_buffer gives 2 and anything else gives 1.
    gles.bufferCopyMode = v.GL() || v.ES3() || (!clamped && ext({"GL_ARB_copy_buffer"})) ? 2 : 1;

    // 11. Multisampling.
    caps.hasMultisampledRenderToTexture =
        !clamped && ext({"GL_EXT_multisampled_render_to_texture", "GL_IMG_multisampled_render_to_texture"});
    // The order runs from core support to weaker evidence. GL_NV_framebuffer_multisample counts
    // only together with the blit extension, because multisampled contents need a blit to be
    // resolved into an ordinary target.
    if (v.ES3() || v.GL())
        caps.hasMultisampleRenderTargets = true;
    else if (caps.hasMultisampledRenderToTexture)
        caps.hasMultisampleRenderTargets = true;
    else if (clamped)
        caps.hasMultisampleRenderTargets = false;
    else if (ext({"GL_ARB_framebuffer_object", "GL_APPLE_framebuffer_multisample"}))
        caps.hasMultisampleRenderTargets = true;
    else if (ext({"GL_NV_framebuffer_multisample"}))
        caps.hasMultisampleRenderTargets = ext({"GL_NV_framebuffer_blit"});
    else
        caps.hasMultisampleRenderTargets = false;
    // Queried only when multisampling exists. The format pass reads maxSamples under the same
    // multisample flag, so it doesn't use a value that was never queried.
    if (caps.hasMultisampleRenderTargets || caps.hasMultisampledRenderToTexture)
        gles.maxSamples = callLayer.GetInteger(gles.maxSamplesQuery);

    // 12. sRGB.
    gles.hasSRGB =
        v.GL() ? true : (v.ES3() || clamped ? v.ES3() : ext({"GL_EXT_sRGB", "GL_EXT_texture_sRGB"}));
    gles.hasSRGBDecode = !clamped && ext({"GL_EXT_texture_sRGB_decode"});
    caps.hasS3TCCompression =
        !clamped && ext({"GL_EXT_texture_compression_s3tc", "WEBGL_compressed_texture_s3tc",
                         "WEBKIT_WEBGL_compressed_texture_s3tc"});
    // Depends on the S3TC flag just set, which is false when clamped. A clamped desktop run can
    // then get this only through GL_NV_sRGB_formats.
    gles.hasSRGBCompressedFormats = (v.GL() && caps.hasS3TCCompression) || ext({"GL_NV_sRGB_formats"});
    gles.hasPVRTCsRGB = v.ES() && ext({"GL_EXT_pvrtc_sRGB"});

    // 13. Texture features.
    caps.hasMipLodBias = v.GL();
    caps.hasMipMaxLevel = !v.ES2() || ext({"GL_APPLE_texture_max_level"});
    gles.isGLES3OrLater = !v.ES2();
    // ES 2.0 core restricts non-power-of-two textures to clamp-to-edge wrapping without mipmaps;
    // that level gets 1 unless an extension lifts the limits. The render texture value in step 22
    // copies this result.
    if (v.GL() || v.ES3())
        caps.npotSupport = 2;
    else if (clamped)
        caps.npotSupport = 1;
    else
        caps.npotSupport = ext({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) ? 2 : 1;
    gles.hasTextureStorage =
        v.GLAtLeast(kGL42)
            ? true
            : (v.ES3() || clamped ? v.ES3() : ext({"GL_ARB_texture_storage", "GL_EXT_texture_storage"}));
    gles.hasMultisampleTextures =
        v.GL() ? true : (v.ES31() || clamped ? v.ES31() : ext({"GL_ARB_texture_multisample"}));
    gles.hasTextureStorageAlpha =
        v.ES2() && !clamped && ext({"GL_ARB_texture_storage", "GL_EXT_texture_storage"});

    // 14. BGRA.
    if (v.ES3() || v.GL())
        gles.bgraSupport = 2;
    else if (clamped)
        gles.bgraSupport = 0;
    else if (ext({"GL_ARB_texture_swizzle", "GL_EXT_texture_swizzle"}))
        gles.bgraSupport = 2;
    else if (ext({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888",
                  "GL_IMG_texture_format_BGRA8888"}))
        gles.bgraSupport = 1;
    else
        gles.bgraSupport = 0;
    gles.isGLES = !v.GL();

    // 15. 3D and float textures, desktop context.
    caps.has3DTextures = !v.ES2() || ext({"GL_OES_texture_3D"});
    gles.hasHalfFloatFilter = !v.ES2() || ext({"GL_OES_texture_half_float_linear", "GL_ARB_texture_float"});
    // Unlike half floats, linear filtering of full floats isn't part of core ES 3.x either, so
    // every ES level has to show an extension here.
    gles.hasFloatFilter = v.GL() || ext({"GL_OES_texture_float_linear", "GL_ARB_texture_float"});
    gles.desktopContext = v.GL() || HasCommandLineArgument("force-desktop-glcontext");

    // 16. Stencil texturing, samplers, format queries.
    gles.hasStencilTexturing =
        v.GLAtLeast(kGL43) || v.ES31() || (!clamped && ext({"GL_ARB_stencil_texturing"}));
    gles.hasSamplerObjects =
        v.GLAtLeast(kGL33) ? true : (v.ES3() || clamped ? v.ES3() : ext({"GL_ARB_sampler_objects"}));
    gles.hasInternalFormatQuery = v.GLAtLeast(kGL43) || (!clamped && ext({"GL_ARB_internalformat_query2"}));

    // 17. Texture limits.
    caps.maxTextureUnits = std::min(callLayer.GetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 32);
    caps.maxTextureImageUnits = caps.maxTextureUnits;
    caps.maxTextureCoords = caps.maxTextureUnits;
    // ES 2.0 allows a driver to report zero vertex texture units, so the count has to be checked
    // instead of assumed.
    gles.hasVertexTextures = callLayer.GetInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0;
    caps.maxTextureSize = callLayer.GetInteger(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = callLayer.GetInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    // The enum comes from the extension, so it is queried only when one of the names is present.
    // Otherwise the level is 1, which makes hasAnisoFilter false on the next line. The clamp
    // blocks only the first name.
    caps.maxAnisoLevel = (!clamped && ext({"GL_EXT_texture_filter_anisotropic"})) ||
                                 ext({"WEBKIT_EXT_texture_filter_anisotropic"})
                             ? callLayer.GetInteger(kGL_MAX_TEXTURE_MAX_ANISOTROPY_EXT)
                             : 1;
    caps.hasAnisoFilter = caps.maxAnisoLevel > 1;

    // 18. Render textures.
    caps.hasRenderTextures = true;
    caps.hasGrabPass = true;
    caps.hasRenderTextureMipMaps = true;
    caps.hasRenderToCubemap = true;
    // Combines the results of steps 7 and 15, so it has to stay after both.
    caps.hasRenderTo3DTextures = caps.has3DTextures && caps.hasComputeShaders;

    // 19. Depth and stencil.
    const bool packedExtension = ext({"GL_OES_packed_depth_stencil", "GL_EXT_packed_depth_stencil"});
    // On ES 2.0 the packed format alone isn't enough for Adreno, which must also offer
    // GL_OES_depth_texture_cube_map. Step 25 uses the result to decide on depth-stencil textures.
    if (v.ES3() || v.GL())
        caps.hasStencilInDepthTexture = true;
    else
        caps.hasStencilInDepthTexture =
            packedExtension && (!gles.isAdreno || ext({"GL_OES_depth_texture_cube_map"}));
    caps.hasPackedDepthStencil = !v.ES2() || packedExtension;
    caps.hasPackedDepthStencilRenderbuffer = caps.hasPackedDepthStencil;

    // 20. Framebuffer features.
    gles.hasInvalidateFramebuffer =
        v.GLAtLeast(kGL43)
            ? true
            : (v.ES3() || clamped ? v.ES3()
                                  : ext({"GL_ARB_invalidate_subdata", "GL_EXT_discard_framebuffer"}));
    // Records that a branch has already decided on multisample blits, so the fallback after the
    // chain doesn't overwrite it. ES 3 leaves it unset and gets true through hasFramebufferBlit,
    // while a clamped ES 2.0 run can still get multisample blits from the Apple extension.
    bool multisampleBlitSet = false;
    if (v.GL())
    {
        gles.hasFramebufferBlit = gles.hasMultisampleBlit = multisampleBlitSet = true;
    }
    else if (v.ES3() || clamped)
        gles.hasFramebufferBlit = v.ES3();
    else if (ext({"GL_NV_framebuffer_blit"}) && ext({"GL_NV_read_buffer"}))
        gles.hasFramebufferBlit = gles.hasMultisampleBlit = multisampleBlitSet = true;
    else
        gles.hasFramebufferBlit = ext({"GL_ARB_framebuffer_blit"});
    if (!multisampleBlitSet)
        gles.hasMultisampleBlit = gles.hasFramebufferBlit || ext({"GL_APPLE_framebuffer_multisample"});
    gles.hasBlitScaled = !clamped && ext({"GL_EXT_framebuffer_multisample_blit_scaled"});

    // 21. Draw buffers and depth.
    gles.lacksES2Compatibility = v.GL() && (!ext({"GL_ARB_ES2_compatibility"}) || gles.isIntel || gles.isAMD);
    // On ES 2.0 the NV route needs both extensions, one for writing to several buffers and one for
    // the extra attachment points. The result also controls step 22: without draw buffers the
    // attachment limit is fixed at 1 and not queried.
    if (IsES3(apiLevel) || IsDesktop(apiLevel))
        gles.hasDrawBuffers = true;
    else if (v.ES2())
        gles.hasDrawBuffers = ext({"WEBGL_draw_buffers"}) ||
                              (ext({"GL_NV_draw_buffers"}) && ext({"GL_NV_fbo_color_attachments"}));
    gles.hasDepth24 = !v.ES2() || ext({"GL_OES_depth24"});
    caps.hasRenderTo3DSlices = !v.ES2();

    // 22. Colour attachments.
    caps.maxColorAttachments =
        gles.hasDrawBuffers ? std::clamp(callLayer.GetInteger(GL_MAX_COLOR_ATTACHMENTS), 1, 8) : 1;
    caps.npotRenderTextureSupport = caps.npotSupport;
    caps.isGLES20 = IsES2(apiLevel);
    caps.desktopRenderFeatures = v.GL();

    // 23. Read-back and sRGB writes.
    gles.hasImplementationColorRead =
        v.ES() || ((v.GLAtLeast(kGL41) || (!clamped && ext({"GL_ARB_ES2_compatibility"}))) && !gles.isIntel);
    // The condition is "clamped or desktop", so a clamped ES run gets false at any version. An
    // unclamped ES run needs an extension even at level 3.
    gles.hasSRGBWriteControl =
        clamped || v.GL() ? v.GL() : ext({"GL_EXT_sRGB_write_control", "GL_ARB_framebuffer_sRGB"});
    gles.hasES2CompatibilityFeatures =
        v.GLAtLeast(kGL41) || v.ES() || (!clamped && ext({"GL_ARB_ES2_compatibility"}));

    // 24. Render buffers.
    caps.maxRenderBufferSize = callLayer.GetInteger(GL_MAX_RENDERBUFFER_SIZE);

    // 25. Depth textures and shadows.
    if (!v.ES2())
        caps.hasDepthTextures = true;
    else
        caps.hasDepthTextures = ext({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture", "WEBGL_depth_texture",
                                     "GL_WEBGL_depth_texture", "GL_ARB_depth_texture"});
    // Needs the depth texture flag from the lines above and the stencil flag from step 19; either
    // one missing rules it out.
    caps.hasDepthStencilTextures = caps.hasDepthTextures && caps.hasStencilInDepthTexture;
    caps.hasShadowSamplers = caps.hasNativeShadowMaps = !v.ES2() || ext({"GL_EXT_shadow_samplers"});
    caps.desktopShadowFeatures = v.GL();

    // 26. Buffers.
    gles.hasMapBuffer = v.GL() || (!clamped && ext({"GL_OES_mapbuffer", "GL_ARB_vertex_buffer_object"}));
    // The three-case rule described at hasInstancing, written once for the buffer features below:
    // desktop yes, ES 3 or clamped by level, otherwise by extension.
    auto es3OrExtension = [&](std::initializer_list<const char*> names)
    { return v.GL() ? true : (v.ES3() || clamped ? v.ES3() : ext(names)); };
    gles.hasMapBufferRange = es3OrExtension({"GL_EXT_map_buffer_range", "GL_ARB_map_buffer_range"});
    gles.hasCopyBuffer = es3OrExtension({"GL_ARB_copy_buffer"});
    caps.hasHalfFloatVertex = es3OrExtension({"GL_OES_vertex_half_float"});
    gles.isGLES31OrDesktop = v.ES31() || v.GL();
    gles.hasIndirectParameters = !clamped && ext({"GL_ARB_indirect_parameters"});
    gles.hasQueryBufferObject =
        v.GLAtLeast(kGL44) || (!clamped && ext({"GL_ARB_query_buffer_object", "GL_AMD_query_buffer_object"}));

    // 27. ES compatibility and precision.
    gles.hasES2Compatibility = v.GL() && ext({"GL_ARB_ES2_compatibility"});
    gles.hasES3Compatibility = v.GL() && ext({"GL_ARB_ES3_compatibility"});
    gles.hasES31Compatibility = v.GL() && ext({"GL_ARB_ES3_1_compatibility"});
    // Fragment shaders in ES 2.0 need not support highp, so at that level only two GPU families
    // turn this on.
    gles.useHighpDefaultPrecision = !v.ES2() || gles.isTegra || gles.isAdreno;
    caps.isGLESFamily = v.ES();

    // 28. Program-text platform tags.
    gles.shaderPlatformTagCount = 0;
    // Tags are appended in order with the level's own tag first, and each ends in a space. A
    // desktop context with both compatibility extensions yields three tags, "glcore ", "gles " and
    // "gles3 "; an ES context yields exactly one. The array must have room for three.
    if (v.GL())
    {
        gles.shaderPlatformTags[gles.shaderPlatformTagCount++] = "glcore ";
        if (ext({"GL_ARB_ES2_compatibility"}))
            gles.shaderPlatformTags[gles.shaderPlatformTagCount++] = "gles ";
        if (ext({"GL_ARB_ES3_compatibility"}))
            gles.shaderPlatformTags[gles.shaderPlatformTagCount++] = "gles3 ";
    }
    else
        gles.shaderPlatformTags[gles.shaderPlatformTagCount++] = v.ES2() ? "gles " : "gles3 ";
    gles.hasProgramBinary = false;

    // 29. Geometry and tessellation.
    const bool clampedNotAEP = clamped && !v.AEP();
    // The extension pack level includes geometry and tessellation shaders, so the clamp doesn't
    // block the extension check there. Other clamped ES levels get false.
    gles.hasGeometryShaders =
        v.GL() || (!clampedNotAEP &&
                   ext({"GL_ARB_geometry_shader4", "GL_OES_geometry_shader", "GL_EXT_geometry_shader"}));
    gles.hasTessellation = v.GLAtLeast(kGL40) ||
                           (!clampedNotAEP && ext({"GL_ARB_tessellation_shader", "GL_OES_tessellation_shader",
                                                   "GL_EXT_tessellation_shader"}));

    // 30. Transform feedback.
    if (v.ES2())
        gles.maxTransformFeedbackBuffers = 0;
    else if (v.GLAtLeast(kGL40))
        gles.maxTransformFeedbackBuffers =
            std::min(callLayer.GetInteger(kGL_MAX_TRANSFORM_FEEDBACK_BUFFERS), 4);
    else
        gles.maxTransformFeedbackBuffers = 1;
    // The count is 0 on ES 2.0, at most 4 on desktop 4.0 and later, and 1 on the remaining levels,
    // so this flag needs no test of its own.
    caps.hasTransformFeedback = gles.maxTransformFeedbackBuffers > 0;

    // 31. Vertex uniforms.
    gles.maxVertexUniformComponents = v.ES2() ? callLayer.GetInteger(GL_MAX_VERTEX_UNIFORM_VECTORS) * 4
                                              : callLayer.GetInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS);

    // 32. Uniform buffers.
    gles.hasUniformBuffers = v.ES3() ? true : (clamped ? false : ext({"GL_ARB_uniform_buffer_object"}));
    // Without uniform buffers both limits keep their values from entry, so check the flag before
    // reading them. The binding count is cut to 64.
    if (gles.hasUniformBuffers)
    {
        gles.maxUniformBlockSize = callLayer.GetInteger(GL_MAX_UNIFORM_BLOCK_SIZE);
        gles.maxUniformBufferBindings = std::min(callLayer.GetInteger(GL_MAX_UNIFORM_BUFFER_BINDINGS), 64);
    }
    gles.useUniformBufferSkinning = gles.hasUniformBuffers && !gles.isAdreno;

    // 33. Vertex attributes.
    gles.maxVertexAttribs = std::min(callLayer.GetInteger(GL_MAX_VERTEX_ATTRIBS), 11);
    gles.maliWorkarounds = gles.isMali;

    // 34. Blending and timers.
    caps.hasFullBlendFactors = caps.hasSeparateAlphaBlend = caps.hasBlendSubtract = true;
    caps.hasBlendMinMax = !v.ES2() || ext({"GL_EXT_blend_minmax"});
    caps.hasAdvancedBlend =
        !clampedNotAEP && ext({"GL_KHR_blend_equation_advanced", "GL_NV_blend_equation_advanced"});
    // When clamped, only the API level counts: timer queries are core from desktop 3.3, and the
    // coherent and disjoint variants, known only through extensions, are off.
    if (clamped)
    {
        caps.hasAdvancedBlendCoherent = false;
        caps.hasTimerQuery = v.GLAtLeast(kGL33);
        gles.hasDisjointTimerQuery = false;
    }
    else
    {
        caps.hasAdvancedBlendCoherent =
            ext({"GL_KHR_blend_equation_advanced_coherent", "GL_NV_blend_equation_advanced_coherent"});
        caps.hasTimerQuery =
            v.GLAtLeast(kGL33) || ext({"GL_ARB_timer_query", "GL_NV_timer_query",
                                       "GL_EXT_disjoint_timer_query", "GL_INTEL_timer_query"});
        gles.hasDisjointTimerQuery = ext({"GL_EXT_disjoint_timer_query"});
    }
    caps.hasBlendLogicOps = false;
    gles.isDesktopGL = v.GL();

    // 35. Texture formats.
    bool* formats = caps.textureFormatSupport;
    const bool pvrtc =
        !clamped && ext({"GL_IMG_texture_compression_pvrtc", "WEBGL_compressed_texture_pvrtc"});
    // The end of std::fill is exclusive, hence the + 1. The fill sets every format numbered
    // between the two names, so inserting an unrelated format into that enum range would give it
    // this support flag too. The ASTC and ETC2 fills rely on the same layout.
    std::fill(formats + kTexFormatPVRTC_RGB2, formats + kTexFormatPVRTC_RGBA4 + 1, pvrtc);
    const bool atc = !clamped && ext({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc",
                                      "WEBGL_compressed_texture_atc"});
    formats[kTexFormatATC_RGB4] = formats[kTexFormatATC_RGBA8] = atc;
    // The extension pack includes ASTC, so a clamped run at that level may still check for it.
    const bool astc = (!clamped || v.AEP()) &&
                      ext({"GL_KHR_texture_compression_astc_ldr", "WEBGL_compressed_texture_astc_ldr"});
    std::fill(formats + kTexFormatASTC_RGB_4x4, formats + kTexFormatASTC_RGBA_12x12 + 1, astc);
    bool etc2 = false;
    // AMD comes first because it overrides the API level: a desktop 4.3 AMD context reports no
    // ETC2. A clamped run below the required levels matches no branch and keeps the initial false.
    if (gles.isAMD)
        etc2 = false;
    else if (v.GLAtLeast(kGL43) || v.ES3())
        etc2 = true;
    else if (!clamped)
        etc2 = ext({"GL_ARB_ES3_compatibility", "WEBGL_compressed_texture_es3"});
    std::fill(formats + kTexFormatCompressed41, formats + kTexFormatETC2_RGBA8 + 1, etc2);
    // ETC2 decoders also read ETC1 data, so ETC2 support is enough without an ETC1 extension.
    formats[kTexFormatETC_RGB4] =
        etc2 || (!clamped && ext({"GL_OES_compressed_ETC1_RGB8_texture", "WEBGL_compressed_texture_etc1"}));
    // The S3TC extension covers the three DXT formats at once. The other names each add a single
    // format, so a driver may end up with DXT1 but not DXT5.
    formats[kTexFormatDXT1] =
        !clamped && (caps.hasS3TCCompression ||
                     ext({"GL_EXT_texture_compression_dxt1", "GL_ANGLE_texture_compression_dxt1"}));
    formats[kTexFormatDXT3] =
        !clamped && (caps.hasS3TCCompression ||
                     ext({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"}));
    formats[kTexFormatDXT5] =
        !clamped && (caps.hasS3TCCompression ||
                     ext({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"}));
    bool floatTextures = false;
    bool halfTextures = false;
    bool rgTextures = false;
    if (v.GL())
        floatTextures = halfTextures = rgTextures = true;
    else if (v.ES3() || clamped)
        floatTextures = halfTextures = rgTextures = v.ES3();
    else
    {
        floatTextures = ext({"GL_OES_texture_float", "GL_ARB_texture_float"});
        halfTextures = ext({"GL_OES_texture_half_float", "GL_ARB_texture_float"});
        rgTextures = ext({"GL_EXT_texture_rg", "GL_ARB_texture_rg"});
    }
    // One- and two-channel formats need both the float type and the RG layouts, while the
    // four-channel formats need only the type. An ES 2.0 driver with half floats but no RG
    // extension supports RGBAHalf but not RHalf.
    formats[kTexFormatRHalf] = formats[kTexFormatRGHalf] = rgTextures && halfTextures;
    formats[kTexFormatRGBAHalf] = halfTextures;
    formats[kTexFormatRFloat] = formats[kTexFormatRGFloat] = rgTextures && floatTextures;
    formats[kTexFormatRGBAFloat] = floatTextures;
    // Uses the result of step 14: only level 2 qualifies, and ES must also have 16-bit normalised
    // textures. BGRA32 below accepts level 1 as well.
    formats[kTexFormatAlpha16] = gles.bgraSupport == 2 && (v.ES() ? ext({"GL_EXT_texture_norm16"}) : true);
    formats[kTexFormatBGRA32] = gles.bgraSupport != 0;
    formats[kTexFormatARGB4444] = formats[kTexFormatARGB32] = formats[kTexFormatARGBFloat] = false;
    formats[kTexFormatBGR24] = v.GL();

    // 36. Random-write formats.
    std::fill(std::begin(caps.randomWriteFormatSupport), std::end(caps.randomWriteFormatSupport), false);
    // Indexed by render texture format, not texture format. The first six are formats that ES 3.1
    // accepts for shader image access; the narrower and two-channel ones are added only on
    // desktop. Without compute the table stays false throughout.
    if (caps.hasComputeShaders)
    {
        for (int32_t format : {kRTFormatARGB32, kRTFormatARGBHalf, kRTFormatARGBFloat, kRTFormatRFloat,
                               kRTFormatARGBInt, kRTFormatRInt})
            caps.randomWriteFormatSupport[format] = true;
        if (v.GL())
            for (int32_t format : {kRTFormatARGB2101010, kRTFormatRGFloat, kRTFormatRGHalf, kRTFormatRHalf,
                                   kRTFormatR8, kRTFormatRGInt})
                caps.randomWriteFormatSupport[format] = true;
    }
}

// Asks the driver directly by building a one-texture framebuffer and checking its completeness. It
// creates and deletes its own objects and rebinds the framebuffer that was bound before. The loop
// at the end empties the GL error queue, including errors raised before the call.
bool ProbeRenderTextureFormat(CallLayerGLES& callLayer, int32_t format)
{
    const uint32_t sizedFormat = callLayer.Translation().RenderTextureFormat(format);
    // A format without a translation counts as unsupported, and returning here happens before any
    // GL object exists, so nothing needs cleaning up.
    if (sizedFormat == 0)
        return false;
    const EntryPointsGLES& gl = callLayer.GL();
    GLuint framebuffer = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    // Must be read before the next line replaces the binding, otherwise there would be nothing to
    // restore.
    const uint32_t previousFramebuffer = callLayer.GetFramebufferBinding(0);
    callLayer.BindFramebuffer(0, framebuffer);
    uint32_t texture = callLayer.GenTexture(2);
    callLayer.BindTexture(texture, 2);
    // The default minification filter expects mipmaps, which this single-level texture doesn't
    // have.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null data pointer allocates storage without uploading pixels. The probe needs only the
    // format and size, never the contents.
    gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GetGLInternalFormatForUpload(sizedFormat)), 16, 16,
                    0, GetGLFormatForInternalFormat(sizedFormat), GetGLTypeForInternalFormat(sizedFormat),
                    nullptr);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = callLayer.CheckFramebufferStatus(framebuffer, 0);
    // The status is already stored, so cleanup can start. Rebinding comes before the deletion
    // because GL resets the binding to 0 when a bound framebuffer is deleted, which would lose the
    // caller's framebuffer.
    callLayer.BindFramebuffer(0, previousFramebuffer);
    callLayer.DeleteTexture(texture);
    uint32_t name = framebuffer;
    callLayer.DeleteFramebuffer(name);
    // Failed uploads of unsupported formats leave an error behind; it belongs to the probe.
    while (gl.glGetError() != GL_NO_ERROR)
    {
    }
    return complete;
}

// Combines a cheap level or extension test with a real probe for most formats, then turns support
// into sample masks. The record must already have been through InitGfxCapsGLES, whose flags and
// sample limit are read here.
void InitRenderTextureFormatsGLES(CallLayerGLES& callLayer, GfxCaps& caps)
{
    const Levels v{caps.gles.apiLevel};
    const bool clamped = caps.gles.forceClamped;
    auto ext = [&callLayer](std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            if (callLayer.QueryExtension(name))
                return true;
        return false;
    };
    const bool rg =
        v.GL() ? true : (v.ES3() || clamped ? v.ES3() : ext({"GL_EXT_texture_rg", "GL_ARB_texture_rg"}));
    // These flags only say whether a probe is worth trying. Core ES 3.0 doesn't guarantee
    // rendering to float formats, so a true value at that level still has to be confirmed by the
    // driver.
    bool floatBuffers = false;
    bool halfBuffers = false;
    if (v.GL())
        floatBuffers = halfBuffers = true;
    else if (v.ES3() || clamped)
        floatBuffers = halfBuffers = v.ES3();
    else
    {
        floatBuffers = ext({"GL_EXT_color_buffer_float", "GL_ARB_texture_float", "WEBGL_color_buffer_float"});
        halfBuffers = ext({"GL_EXT_color_buffer_half_float", "GL_ARB_texture_float"});
    }
    const bool tenTenTenTwo = v.ES2() ? ext({"GL_EXT_texture_type_2_10_10_10_REV"}) : true;
    auto probe = [&callLayer](int32_t format) { return ProbeRenderTextureFormat(callLayer, format); };

    bool* support = caps.renderTextureFormatSupport;
    // ARGB32 is taken as given, and the depth and shadow map entries repeat earlier capability
    // flags, so none of the three is probed.
    support[kRTFormatARGB32] = true;
    support[kRTFormatDepth] = caps.hasDepthTextures;
    support[kRTFormatShadowMap] = caps.hasShadowSamplers;
    for (int32_t format : {kRTFormatRGB565, kRTFormatARGB4444, kRTFormatARGB1555})
        support[format] = probe(format);
    // The && skips the probe when a flag is false, so ruled-out formats create no GL objects and
    // cause no errors.
    support[kRTFormatARGBFloat] = floatBuffers && probe(kRTFormatARGBFloat);
    support[kRTFormatRGFloat] = rg && floatBuffers && probe(kRTFormatRGFloat);
    support[kRTFormatRFloat] = rg && floatBuffers && probe(kRTFormatRFloat);
    support[kRTFormatRGHalf] = rg && halfBuffers && probe(kRTFormatRGHalf);
    support[kRTFormatRHalf] = rg && halfBuffers && probe(kRTFormatRHalf);
    support[kRTFormatARGBHalf] = halfBuffers && probe(kRTFormatARGBHalf);
    support[kRTFormatARGB2101010] = tenTenTenTwo && probe(kRTFormatARGB2101010);
    support[kRTFormatR8] = rg;
    // Integer textures don't exist in ES 2.0, so the level test stops the probe there.
    for (int32_t format : {kRTFormatARGBInt, kRTFormatRGInt, kRTFormatRInt})
        support[format] = !v.ES2() && probe(format);
    support[kRTFormatARGB64] = false;

    // Sample counts: one sample for every supported format; with multisampled render targets also 2, 4 and 8
    // up to the sample limit, except for the integer formats and the depth texture formats, which OpenGL ES
    // does not multisample. sRGB surfaces take the counts of their linear format; every depth buffer format
    // takes all of them.
    uint32_t multisampled = 1u << 1;
    // Bit n of the mask stands for n samples. With maxSamples 4 the loop adds bits 2 and 4 to bit
    // 1, giving 0x16; with 8 it also adds bit 8, giving 0x116. A limit of 6 gives the same mask as
    // 4.
    if (caps.hasMultisampleRenderTargets)
        for (int32_t samples = 2; samples <= 8 && samples <= caps.gles.maxSamples; samples *= 2)
            multisampled |= 1u << samples;
    for (int32_t format = 0; format < kRenderTextureFormatCount; ++format)
    {
        // The integer formats are recognised by range, so ARGBInt, RGInt and RInt must stay next
        // to one another in the enum, with no multisampled format between them.
        const bool singleSampled = format == kRTFormatDepth || format == kRTFormatShadowMap ||
                                   (format >= kRTFormatARGBInt && format <= kRTFormatRInt);
        // A mask of 0 marks an unsupported format, so callers can test the mask alone. A supported
        // format has at least the single-sample bit.
        const uint32_t mask = !support[format] ? 0u : singleSampled ? 1u << 1 : multisampled;
        caps.renderTextureSampleMasks[format] = mask;
        caps.renderTextureSRGBSampleMasks[format] = mask;
    }
    // Taken by reference, so the loop writes into the record itself. Depth formats aren't probed
    // here; they get the mask even if no depth texture is supported.
    for (uint32_t& mask : caps.depthFormatSampleMasks)
        mask = multisampled;
}
