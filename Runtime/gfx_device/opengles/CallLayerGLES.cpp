// The GL ES call layer, in this order:
//   start and the reset of the cached state; extensions, strings and integers queried;
//   capabilities, culling, stencil, program use and clears;
//   framebuffers: binding, blits and their bits; textures and texture units;
//   vertex arrays; shaders and programs, compiled, linked and checked; framebuffer status;
//   texture parameters, swizzles, mipmaps and samplers; renderbuffers and multisample resolves;
//   buffers: binding, indexed bindings, creation, data, mapping; vertex attributes;
//   draws (arrays, elements, indirect, transform feedback), draw buffers, polygon mode, object labels.

#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/ApiLevelGLES.h"
#include "Runtime/gfx_device/opengles/CapsGLES.h"
#include "Runtime/gfx_device/opengles/ContextMapGLES.h"
#include "Runtime/gfx_device/opengles/DeviceStateGLES.h"
#include "Runtime/platform_ios/GlesDeviceHooks.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
// Not owned. It is null until Initialise registers a layer through SetActiveCallLayerGLES, and
// whoever destroys the registered layer has to replace or clear the pointer first.
CallLayerGLES* s_ActiveCallLayer = nullptr;

// Desktop GL's texture level-of-detail bias parameter.
constexpr GLenum kGL_TEXTURE_LOD_BIAS = 0x8501;
// EXT_framebuffer_multisample_blit_scaled's filter.
constexpr GLenum kGL_SCALED_RESOLVE_FASTEST = 0x90BA;

// GL gives 0 a meaning of its own (no object, or the default framebuffer), and kInvalidNameGLES is
// what the Delete methods write back into the caller's variable. Refusing both makes a second
// delete through the same variable do nothing.
bool IsDeletable(uint32_t name)
{
    return name != 0 && name != kInvalidNameGLES;
}

const char* FramebufferStatusName(uint32_t status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "INCOMPLETE_DIMENSIONS";
    case 0x8CDA: // GL_FRAMEBUFFER_INCOMPLETE_FORMATS
        return "INCOMPLETE_FORMATS";
    case 0x8CDB: // GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER
        return "INCOMPLETE_DRAW_BUFFER";
    case 0x8CDC: // GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER
        return "INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    default:
        return "unknown error";
    }
}

// Any type other than a renderbuffer or a texture is printed as GL_NONE, not just an empty
// attachment point.
const char* AttachmentTypeName(int32_t type)
{
    if (type == GL_RENDERBUFFER)
        return "GL_RENDERBUFFER";
    if (type == GL_TEXTURE)
        return "GL_TEXTURE";
    return "GL_NONE";
}
} // namespace

CallLayerGLES* GetActiveCallLayerGLES()
{
    return s_ActiveCallLayer;
}

void SetActiveCallLayerGLES(CallLayerGLES* callLayer)
{
    s_ActiveCallLayer = callLayer;
}

// The order matters. The API level is stored first because QueryExtension and GetExtensionString
// branch on it; the entry points are loaded before the capabilities, which are worked out through
// this layer's own queries; the translation tables and render texture formats are then built from
// the finished capabilities. No cached GL state is set up here: that is the work of ResetState.
void CallLayerGLES::Initialise(ContextMapGLES*, int32_t apiLevel)
{
    m_CurrentContext = GlesCurrentContext();
    SetActiveCallLayerGLES(this);
    m_ApiLevel = apiLevel;
    GfxCaps& caps = GetGfxCaps();
    caps.gles.apiLevel = apiLevel;
    LoadEntryPointsGLES(m_GL, *this, apiLevel);
    InitGfxCapsGLES(*this, caps, apiLevel);
    m_Translation.Build(caps);
    InitRenderTextureFormatsGLES(*this, caps);
}

// Brings GL and the cached copies to one known state. Filtering is off for the whole body, so each
// setter called here reaches GL whatever its cache holds, and it is turned on again as the last
// step. It reads the capabilities and the entry points, so Initialise has to come first.
void CallLayerGLES::ResetState(ContextMapGLES* contextMap)
{
    const GfxCaps& caps = GetGfxCaps();
    const GfxCapsGLES& gles = caps.gles;

    m_CurrentContext = GlesCurrentContext();
    m_Filtering = false;
    // A zero mask records every capability as off. Those not set explicitly below are simply taken
    // to be off.
    m_EnabledMask = 0;
    // ApplyStencil compares with these two values and does not look at m_Filtering. Clearing the
    // pointer is what makes the next real stencil state go through after the direct stencil calls
    // below.
    m_LastStencil = nullptr;
    m_LastStencilReference = 0;

    // The mask already says these are off, so with filtering on each Disable would return early
    // and GL would keep whatever it had.
    Disable(kGLDepthTest);
    Disable(kGLBlend);
    Disable(kGLStencilTest);
    Disable(kGLPolygonOffsetFill);
    Disable(kGLScissorTest);
    if (gles.hasSRGBWriteControl)
        Disable(kGLFramebufferSRGB);
    Enable(kGLDither);
    if (IsDesktop(m_ApiLevel) && caps.hasMultisampleRenderTargets)
        Enable(kGLMultisample);
    if (gles.desktopContext)
        Enable(kGLTextureCubeMapSeamless);

    // These calls go straight to GL and update no cached value here. Depth writes are left off,
    // and since glClear obeys the write masks, a depth clear has no effect until the depth mask is
    // turned on again.
    m_GL.glDepthFunc(GL_NEVER);
    m_GL.glDepthMask(GL_FALSE);
    m_GL.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_GL.glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    m_GL.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    for (GLenum face : {GL_FRONT, GL_BACK})
    {
        m_GL.glStencilFuncSeparate(face, GL_ALWAYS, 0, 255);
        m_GL.glStencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
    }
    m_GL.glStencilMask(255);

    // -1 matches no real mode. Mode 2 then culls back faces and switches culling on.
    m_CullMode = -1;
    SetCullMode(2);
    // Clockwise triangles count as front faces, the reverse of GL's default, so the face chosen in
    // SetCullMode depends on this line.
    m_GL.glFrontFace(GL_CW);
    m_Wireframe = -1;
    if (gles.isDesktopGL)
        SetPolygonMode(false);

    // The invalid name equals no sampler, so a unit that the loop below does not reach still gets
    // its first BindSampler call sent to GL.
    std::fill(std::begin(m_Samplers), std::end(m_Samplers), kInvalidNameGLES);
    if (gles.hasSamplerObjects)
        for (int32_t unit = 0; unit < std::min(caps.maxTextureUnits, kMaxTextureUnitsGLES); ++unit)
        {
            m_Samplers[unit] = 0;
            m_GL.glBindSampler(static_cast<GLuint>(unit), 0);
        }

    // Every target starts as unknown. Only the element array and array entries are set to 0 below;
    // the indirect and copy targets are unbound in GL but stay unknown in the cache, which costs
    // one extra bind at their first use and can't skip a needed one.
    std::fill(std::begin(m_Buffers), std::end(m_Buffers), kInvalidNameGLES);
    m_Buffers[kBufferElementArray] = 0;
    m_GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    MarkActiveDeviceStateDirty();
    m_Buffers[kBufferArray] = 0;
    m_GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (gles.hasDrawIndirect)
        m_GL.glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    if (gles.hasCopyBuffer)
    {
        m_GL.glBindBuffer(GL_COPY_READ_BUFFER, 0);
        m_GL.glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    // The loop stops at the smaller of the driver's limit and the number of slots tracked here.
    // With 84 bindings reported, slots 0 to 63 are reset; with 36, slots 0 to 35. The other
    // indexed targets below follow the same pattern with their own limits.
    if (gles.hasUniformBuffers)
        for (int32_t slot = 0; slot < std::min(gles.maxUniformBufferBindings, 64); ++slot)
        {
            m_UniformBuffers[slot] = 0;
            m_GL.glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(slot), 0);
        }
    if (caps.hasTransformFeedback)
        for (int32_t slot = 0; slot < std::min(gles.maxTransformFeedbackBuffers, 4); ++slot)
        {
            m_TransformFeedbackBuffers[slot] = 0;
            m_GL.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLuint>(slot), 0);
        }
    if (caps.hasComputeShaders)
    {
        for (int32_t slot = 0; slot < std::min(gles.maxShaderStorageBufferBindings, 24); ++slot)
        {
            m_ShaderStorageBuffers[slot] = 0;
            m_GL.glBindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(slot), 0);
        }
        for (int32_t slot = 0; slot < std::min(gles.maxAtomicCounterBufferBindings, 8); ++slot)
        {
            m_AtomicCounterBuffers[slot] = 0;
            m_GL.glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(slot), 0);
        }
        m_GL.glBindBuffer(GL_DISPATCH_INDIRECT_BUFFER, 0);
    }

    m_Program = 0;
    m_ProgramTessellation = false;
    m_GL.glUseProgram(0);
    // No patch size is sent here; -1 makes the first SetPatchVertices reach GL.
    m_PatchVertices = -1;

    m_ActiveUnit = -1;
    // Counting down leaves unit 0 as the active one when the loop ends, both in GL and in
    // m_ActiveUnit.
    for (int32_t unit = std::min(caps.maxTextureUnits, kMaxTextureUnitsGLES) - 1; unit >= 0; --unit)
    {
        m_TextureNames[unit] = 0;
        BindTextureOnUnit(unit, 0, 2);
    }

    // Rows of pixel data are taken as tightly packed. With GL's default alignment of 4, a row of
    // three RGB texels of one byte per channel would be read as 12 bytes instead of 9.
    m_GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // The framebuffer bindings are read from GL, not reset, so whatever framebuffer the context
    // has bound stays bound and the cache agrees with it. Without separate read and draw bindings
    // both entries hold the same name.
    m_Framebuffers[0] = static_cast<uint32_t>(GetInteger(GL_FRAMEBUFFER_BINDING));
    m_Framebuffers[1] = gles.hasMultisampleBlit
                            ? static_cast<uint32_t>(GetInteger(GL_READ_FRAMEBUFFER_BINDING))
                            : m_Framebuffers[0];

    // With no map, or no current entry in it, the vertex array falls back to 0.
    const ContextDataGLES* context = contextMap != nullptr ? contextMap->Current() : nullptr;
    m_ContextVertexArray = context != nullptr ? context->vertexArray : 0;
    if (gles.isGLES31OrDesktop)
    {
        m_VertexArray = m_ContextVertexArray;
        m_GL.glBindVertexArray(m_VertexArray);
    }

    // The enabled arrays belong to the bound vertex array object, so this has to come after the
    // bind above. Mask and setups are cleared together with them, so that the next
    // SetVertexAttribute sends everything.
    for (int32_t index = 0; index < gles.maxVertexAttribs; ++index)
        m_GL.glDisableVertexAttribArray(static_cast<GLuint>(index));
    m_AttributeEnabledMask = 0;
    std::fill(std::begin(m_Attributes), std::end(m_Attributes), AttributeSetup());

    // From here on the caches match GL, and a setter may drop a call whose value is already set.
    // GL state changed past this layer would break that until the next ResetState.
    m_Filtering = true;
}

// With the no-extensions argument every query answers false, so features that depend on an
// extension look absent.
bool CallLayerGLES::QueryExtension(const char* name) const
{
    if (HasCommandLineArgument("no-extensions"))
        return false;
    // ES 2 offers only one space-separated string of all extensions. Later contexts are asked name
    // by name through glGetStringi, where an exact comparison is enough.
    if (IsES2(m_ApiLevel))
    {
        const char* extensions = m_GL.glGetString != nullptr
                                     ? reinterpret_cast<const char*>(m_GL.glGetString(GL_EXTENSIONS))
                                     : nullptr;
        if (extensions == nullptr)
            return false;
        const char* found = std::strstr(extensions, name);
        if (found == nullptr)
            return false;
        const char after = found[std::strlen(name)];
        return after == ' ' || after == '\0';
    }
    if (m_GL.glGetStringi == nullptr)
        return false;
    const int32_t count = GetInteger(GL_NUM_EXTENSIONS);
    for (int32_t index = 0; index < count; ++index)
    {
        const char* extension =
            reinterpret_cast<const char*>(m_GL.glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
        if (extension != nullptr && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

// On ES 2 this is the driver's string as it stands. Otherwise it is put together from the indexed
// names, each with a space in front, so the text begins with a space when there is at least one
// extension. It is empty if glGetStringi is not loaded.
std::string CallLayerGLES::GetExtensionString() const
{
    if (IsES2(m_ApiLevel))
        return GetString(3);
    std::string text;
    if (m_GL.glGetStringi == nullptr)
        return text;
    const int32_t count = GetInteger(GL_NUM_EXTENSIONS);
    for (int32_t index = 0; index < count; ++index)
    {
        const char* extension =
            reinterpret_cast<const char*>(m_GL.glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
        text += ' ';
        text += extension != nullptr ? extension : "";
    }
    return text;
}

// The index counts up from GL_VENDOR, as the four enums are consecutive: 0 is the vendor, 1 the
// renderer, 2 the version and 3 the extensions (0x1F00 + 3 = 0x1F03). Other indices, and a null
// answer from the driver, give an empty string.
std::string CallLayerGLES::GetString(int32_t index) const
{
    if (m_GL.glGetString == nullptr || index < 0 || index > 3)
        return {};
    const auto* text =
        reinterpret_cast<const char*>(m_GL.glGetString(static_cast<GLenum>(GL_VENDOR + index)));
    return text != nullptr ? text : "";
}

// Only for parameters that return a single integer, as GL writes straight into one local variable.
// A parameter the context rejects writes nothing, so the result is then 0, as it is before the
// entry points are loaded.
int32_t CallLayerGLES::GetInteger(uint32_t parameter) const
{
    GLint value = 0;
    if (m_GL.glGetIntegerv != nullptr)
        m_GL.glGetIntegerv(parameter, &value);
    return value;
}

// The capability is one of the engine's own indices, not a GL enum, and must lie between 0 and 63
// because it selects a bit of a 64-bit mask. Index 3, for example, is bit 8. The mask is updated
// even while filtering is off, which is how ResetState fills it.
void CallLayerGLES::SetEnabled(int32_t capability, bool enabled)
{
    const uint64_t bit = 1ull << capability;
    if (m_Filtering && ((m_EnabledMask & bit) != 0) == enabled)
        return;
    m_EnabledMask = enabled ? (m_EnabledMask | bit) : (m_EnabledMask & ~bit);
    const GLenum glCapability = TranslationGLES::EnableCapability(capability);
    if (enabled)
        m_GL.glEnable(glCapability);
    else
        m_GL.glDisable(glCapability);
}

void CallLayerGLES::Enable(int32_t capability)
{
    SetEnabled(capability, true);
}

void CallLayerGLES::Disable(int32_t capability)
{
    SetEnabled(capability, false);
}

// 0 turns culling off, 1 culls front faces and any other value culls back faces.
void CallLayerGLES::SetCullMode(int32_t cullMode)
{
    if (m_Filtering && cullMode == m_CullMode)
        return;
    m_CullMode = cullMode;
    // The face last given to glCullFace is left alone, since GL ignores it while culling is off.
    // Going back to 1 or 2 sends the face again.
    if (cullMode == 0)
    {
        Disable(kGLCullFace);
        return;
    }
    m_GL.glCullFace(cullMode == 1 ? GL_FRONT : GL_BACK);
    Enable(kGLCullFace);
}

// Sends the test, the operations and the write mask together when either the state object or the
// reference differs from the last call. A change of the reference alone sends all of it again,
// because GL takes the reference in the same call as the comparison and the read mask.
void CallLayerGLES::ApplyStencil(const StencilStateGLES* state, int32_t reference)
{
    // States are told apart by address, not by contents, so an object must not be altered while it
    // is the last one applied. This check works even when filtering is off.
    if (state == m_LastStencil && reference == m_LastStencilReference)
        return;
    m_LastStencil = state;
    m_LastStencilReference = reference;
    const StencilStateDesc& description = state->description;
    SetEnabled(kGLStencilTest, description.enabled != 0);
    const StencilStateGLES values = MakeStencilStateGLES(description);
    // Each face has four values: 0 is the comparison, 1 the operation on pass, 2 on stencil fail
    // and 3 on depth fail. GL wants stencil fail, depth fail, pass, hence the order 2, 3, 1. The
    // back face's four values start at index 4.
    auto applyFace = [&](GLenum face, const uint16_t* faceValues)
    {
        m_GL.glStencilFuncSeparate(face, faceValues[0], reference, description.readMask);
        m_GL.glStencilOpSeparate(face, faceValues[2], faceValues[3], faceValues[1]);
    };
    if (GetGfxCaps().hasPackedDepthStencil)
    {
        applyFace(GL_FRONT, values.glValues);
        applyFace(GL_BACK, values.glValues + 4);
    }
    else
    {
        // Without packed depth-stencil the front face's values serve both faces.
        m_GL.glStencilFunc(values.glValues[0], reference, description.readMask);
        m_GL.glStencilOp(values.glValues[2], values.glValues[3], values.glValues[1]);
    }
    m_GL.glStencilMask(description.writeMask);
}

// The tessellation flag is kept for the draw methods, which replace the primitive type by
// GL_PATCHES when it is set. The early return looks at the program name only, so a given program
// must be passed with the same flag each time.
void CallLayerGLES::UseProgram(uint32_t program, bool tessellation)
{
    if (m_Filtering && program == m_Program)
        return;
    m_Program = program;
    m_ProgramTessellation = tessellation;
    m_GL.glUseProgram(program);
}

// The clear values are sent only for the buffers named in the mask, so color may be null when the
// color bit is not set. As always with glClear, the write masks and the scissor test in force
// limit what is cleared.
void CallLayerGLES::Clear(uint32_t glClearBits, const float color[4], float depth, int32_t stencil)
{
    if ((glClearBits & GL_COLOR_BUFFER_BIT) != 0)
        m_GL.glClearColor(color[0], color[1], color[2], color[3]);
    if ((glClearBits & GL_DEPTH_BUFFER_BIT) != 0)
    {
        // Where glClearDepthf is not available, desktop GL's own function is used. It takes a
        // double, so the pointer is cast to that signature and the float is widened in the call.
        if (GetGfxCaps().gles.hasES2CompatibilityFeatures)
            m_GL.glClearDepthf(depth);
        else if (m_GL.glClearDepth != nullptr)
            reinterpret_cast<void (*)(double)>(m_GL.glClearDepth)(depth);
    }
    if ((glClearBits & GL_STENCIL_BUFFER_BIT) != 0)
        m_GL.glClearStencil(stencil);
    m_GL.glClear(glClearBits);
}

// Slot 0 is the draw binding and slot 1 the read binding; only the lowest bit of the argument
// counts. The comparison applies even with filtering off. The result tells whether a bind was
// really sent.
bool CallLayerGLES::BindFramebuffer(int32_t slot, uint32_t framebuffer)
{
    slot &= 1;
    if (m_Framebuffers[slot] == framebuffer)
        return false;
    const GLenum target = m_Translation.FramebufferTarget(slot);
    // GL_FRAMEBUFFER sets both bindings at once, so both entries have to follow. If only one were
    // updated, a later bind of the other slot could be skipped while GL has a different
    // framebuffer there.
    if (target == GL_FRAMEBUFFER)
        m_Framebuffers[0] = m_Framebuffers[1] = framebuffer;
    else
        m_Framebuffers[slot] = framebuffer;
    m_GL.glBindFramebuffer(target, framebuffer);
    return true;
}

void CallLayerGLES::DeleteFramebuffer(uint32_t& framebuffer)
{
    if (!IsDeletable(framebuffer))
        return;
    // GL falls back to framebuffer 0 when a bound one is deleted, and it may hand out the same
    // name again. Unbinding through BindFramebuffer keeps the cache in step, so a new framebuffer
    // with a reused name is not mistaken for one already bound.
    for (int32_t slot = 0; slot < 2; ++slot)
        if (m_Framebuffers[slot] == framebuffer)
            BindFramebuffer(slot, 0);
    m_GL.glDeleteFramebuffers(1, &framebuffer);
    framebuffer = kInvalidNameGLES;
}

// Copies a rectangle between two framebuffers and then restores the draw and read bindings it
// found. The intermediate framebuffer is used only by the two-step path below and may be 0
// otherwise. Without glBlitFramebuffer nothing is copied.
void CallLayerGLES::BlitFramebuffer(uint32_t source, int32_t readBufferIndex, uint32_t destination,
                                    uint32_t intermediate, const RectInt& sourceRect,
                                    const RectInt& destinationRect, int32_t maskKind)
{
    if (m_GL.glBlitFramebuffer == nullptr)
        return;
    const uint32_t previousDraw = m_Framebuffers[0];
    const uint32_t previousRead = m_Framebuffers[1];
    const bool sizesDiffer =
        sourceRect.width != destinationRect.width || sourceRect.height != destinationRect.height;
    // GL_SAMPLES describes the draw framebuffer, so the source is bound there for a moment just to
    // be asked.
    BindFramebuffer(0, source);
    const bool multisampled = GetInteger(GL_SAMPLES) > 0;
    GLenum filter = GL_NEAREST;
    if (sizesDiffer)
        filter = multisampled ? kGL_SCALED_RESOLVE_FASTEST : GL_LINEAR;
    // GL does not allow a multisampled source to be resolved and scaled in one blit unless the
    // scaled-resolve extension is present. From 4 samples at 200x100 to 100x50, the source is
    // first resolved at 200x100 into the intermediate, then scaled with linear filtering. With
    // equal sizes, one nearest blit is enough.
    const bool twoStep = sizesDiffer && multisampled && !GetGfxCaps().gles.hasBlitScaled;
    const GLbitfield mask = TranslationGLES::BlitMask(maskKind);
    auto blit = [this, mask](const RectInt& from, const RectInt& to, GLenum blitFilter)
    {
        m_GL.glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y,
                               to.x + to.width, to.y + to.height, mask, blitFilter);
    };

    const int32_t previousReadBuffer = GetInteger(GL_READ_BUFFER);
    BindFramebuffer(1, source);
    // Index 1 means the source's read buffer is used as it is. For the default framebuffer the
    // index is not translated, because color attachment names are not valid there and GL_BACK is.
    const bool changesReadBuffer = readBufferIndex != 1 && m_GL.glReadBuffer != nullptr;
    if (changesReadBuffer)
        m_GL.glReadBuffer(source == 0 ? GL_BACK : TranslationGLES::DrawBuffer(readBufferIndex));
    if (twoStep)
    {
        // The first blit writes to the intermediate at the source's own coordinates, so the
        // intermediate must be single-sampled and reach at least to the right and bottom edges of
        // sourceRect, not merely match its size.
        BindFramebuffer(0, intermediate);
        blit(sourceRect, sourceRect, GL_NEAREST);
        BindFramebuffer(1, intermediate);
        BindFramebuffer(0, destination);
        blit(sourceRect, destinationRect, GL_LINEAR);
    }
    else
    {
        BindFramebuffer(0, destination);
        blit(sourceRect, destinationRect, filter);
    }
    BindFramebuffer(1, previousRead);
    if (changesReadBuffer)
        m_GL.glReadBuffer(static_cast<GLenum>(previousReadBuffer));
    BindFramebuffer(0, previousDraw);
}

// Describes the framebuffer in the draw slot. ES 2 has plain integer queries for the channel
// sizes; for later contexts each attachment is asked separately. Stencil bits are filled in only
// with packed depth-stencil support, and the sample counts only with multisampled render targets.
FramebufferBitsGLES CallLayerGLES::GetFramebufferBits() const
{
    const GfxCaps& caps = GetGfxCaps();
    FramebufferBitsGLES bits;
    const bool defaultFramebuffer = m_Framebuffers[0] == 0;
    // The default framebuffer of an ES 3 context answers per attachment; a surfaceless one has none.
    auto attachmentSize = [this, defaultFramebuffer](GLenum attachment, GLenum component)
    {
        GLint type = GL_NONE;
        if (m_GL.glGetFramebufferAttachmentParameteriv == nullptr)
            return 0;
        const GLenum target = GL_FRAMEBUFFER;
        m_GL.glGetFramebufferAttachmentParameteriv(target, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                                   &type);
        // The size of an attachment that does not exist can't be asked without a GL error, so its
        // type is checked first and 0 bits are reported.
        if (type == GL_NONE)
            return 0;
        GLint value = 0;
        m_GL.glGetFramebufferAttachmentParameteriv(target, attachment, component, &value);
        (void)defaultFramebuffer;
        return static_cast<int32_t>(value);
    };
    if (IsES2(m_ApiLevel))
    {
        bits.red = GetInteger(GL_RED_BITS);
        bits.green = GetInteger(GL_GREEN_BITS);
        bits.blue = GetInteger(GL_BLUE_BITS);
        bits.alpha = GetInteger(GL_ALPHA_BITS);
        bits.depth = GetInteger(GL_DEPTH_BITS);
        if (caps.hasPackedDepthStencil)
            bits.stencil = GetInteger(GL_STENCIL_BITS);
    }
    else
    {
        // Framebuffer 0 has no numbered attachments. GL names its parts GL_BACK, GL_DEPTH and
        // GL_STENCIL, and rejects the attachment enums used for framebuffer objects.
        const GLenum color = defaultFramebuffer ? GL_BACK : GL_COLOR_ATTACHMENT0;
        const GLenum depth = defaultFramebuffer ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        const GLenum stencil = defaultFramebuffer ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        bits.red = attachmentSize(color, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
        bits.green = attachmentSize(color, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
        bits.blue = attachmentSize(color, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
        bits.alpha = attachmentSize(color, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
        bits.depth = attachmentSize(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
        if (caps.hasPackedDepthStencil)
            bits.stencil = attachmentSize(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    }
    if (caps.hasMultisampleRenderTargets)
    {
        bits.samples = GetInteger(GL_SAMPLES);
        bits.sampleBuffers = GetInteger(GL_SAMPLE_BUFFERS);
    }
    return bits;
}

// Units count from 0 and the GL enums are consecutive, so unit 3 becomes GL_TEXTURE0 + 3.
void CallLayerGLES::SetActiveTextureUnit(int32_t unit)
{
    if (m_Filtering && unit == m_ActiveUnit)
        return;
    m_ActiveUnit = unit;
    m_GL.glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
}

// Binds on whichever unit is active, so most callers want BindTextureOnUnit. The name alone is
// compared because GL ties a texture to the target of its first bind: the same non-zero name can't
// belong to another dimension.
void CallLayerGLES::BindTexture(uint32_t texture, int32_t dimension)
{
    // -1 means no unit has been chosen through this layer yet; GL itself starts on unit 0.
    const int32_t unit = std::max(m_ActiveUnit, 0);
    if (m_Filtering && m_TextureNames[unit] == texture)
        return;
    m_TextureNames[unit] = texture;
    m_TextureDimensions[unit] = dimension;
    m_GL.glBindTexture(m_Translation.TextureTarget(dimension), texture);
}

void CallLayerGLES::BindTextureOnUnit(int32_t unit, uint32_t texture, int32_t dimension)
{
    SetActiveTextureUnit(unit);
    BindTexture(texture, dimension);
}

// The dimension is not needed here. GL fixes the kind of texture when the name is first bound,
// which BindTexture does.
uint32_t CallLayerGLES::GenTexture(int32_t)
{
    GLuint texture = 0;
    m_GL.glGenTextures(1, &texture);
    return texture;
}

void CallLayerGLES::DeleteTexture(uint32_t& texture)
{
    if (!IsDeletable(texture))
        return;
    const int32_t previousUnit = m_ActiveUnit;
    const int32_t units = std::min(GetGfxCaps().maxTextureImageUnits, kMaxTextureUnitsGLES);
    // Each unit that still holds the texture is cleared with the dimension it was bound under, so
    // the right target is unbound. This moves the active unit along, which is why the previous one
    // is put back afterwards.
    for (int32_t unit = 0; unit < units; ++unit)
        if (m_TextureNames[unit] == texture)
            BindTextureOnUnit(unit, 0, m_TextureDimensions[unit]);
    if (previousUnit >= 0)
        SetActiveTextureUnit(previousUnit);
    m_GL.glDeleteTextures(1, &texture);
    texture = kInvalidNameGLES;
}

// A real change also marks the device state dirty. BindBuffer, DeleteBuffer and ResetState do the
// same for this target, and new code that binds an element array buffer has to keep to it.
void CallLayerGLES::BindElementArrayBuffer(uint32_t buffer)
{
    if (m_Filtering && m_Buffers[kBufferElementArray] == buffer)
        return;
    m_Buffers[kBufferElementArray] = buffer;
    m_GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    MarkActiveDeviceStateDirty();
}

void CallLayerGLES::BindVertexArray(uint32_t vertexArray)
{
    if (m_Filtering && m_VertexArray == vertexArray)
        return;
    m_VertexArray = vertexArray;
    if (m_GL.glBindVertexArray != nullptr)
        m_GL.glBindVertexArray(vertexArray);
}

// Returns 0 where vertex array objects are not available. BindVertexArray and DeleteVertexArray
// accept that value, so callers need no separate check.
uint32_t CallLayerGLES::GenVertexArray()
{
    GLuint vertexArray = 0;
    if (m_GL.glGenVertexArrays != nullptr)
        m_GL.glGenVertexArrays(1, &vertexArray);
    return vertexArray;
}

void CallLayerGLES::DeleteVertexArray(uint32_t& vertexArray)
{
    if (m_GL.glDeleteVertexArrays != nullptr && vertexArray != 0)
        m_GL.glDeleteVertexArrays(1, &vertexArray);
    // GL goes back to vertex array 0 when the bound one is deleted, and the cache follows. Unlike
    // the other Delete methods, this one leaves 0 in the caller's variable and not the invalid
    // name.
    if (m_VertexArray == vertexArray)
        m_VertexArray = 0;
    vertexArray = 0;
}

// The source must end with a null character, as no length is passed. The compile result is not
// looked at here; CheckShader does that.
uint32_t CallLayerGLES::CreateShader(int32_t stage, const char* source)
{
    const GLuint shader = m_GL.glCreateShader(TranslationGLES::ShaderType(stage));
    m_GL.glShaderSource(shader, 1, &source, nullptr);
    m_GL.glCompileShader(shader);
    return shader;
}

// On failure the log is printed, the shader is deleted and the caller's variable becomes the
// invalid name. Everything to be printed therefore has to be read from GL before the delete at the
// end.
bool CallLayerGLES::CheckShader(uint32_t& shader)
{
    GLint status = 0;
    m_GL.glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 1)
        return true;

    GLint logLength = 0;
    m_GL.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength != 0)
    {
        // One zeroed byte beyond the reported length keeps the text terminated whatever the driver
        // writes.
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        m_GL.glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        // The source is read back from GL because this layer keeps no copy of it. If the driver
        // reports none, only the log is printed.
        GLint sourceLength = 0;
        m_GL.glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
        if (sourceLength > 0)
        {
            std::vector<char> source(static_cast<size_t>(sourceLength) + 1, '\0');
            m_GL.glGetShaderSource(shader, sourceLength, nullptr, source.data());
            GLint type = 0;
            m_GL.glGetShaderiv(shader, GL_SHADER_TYPE, &type);
            const uint32_t stage = TranslationGLES::StageFromShaderType(static_cast<uint32_t>(type));
            PrintToConsole("-------- Shader compilation failed\n");
            PrintLongText(source.data());
            PrintToConsole("-------- failed compiling:\n");
            PrintLongText(TranslationGLES::ShaderStageName(static_cast<int32_t>(stage)));
        }
        PrintToConsole("-------- GLSL error:\n\n");
        PrintLongText(log.data());
    }
    else
    {
        ReportStringAtLine("GLSL compilation failed, no infolog provided", kReportError, 518);
    }
    DeleteShader(shader);
    return false;
}

// GL keeps a shader alive while it is attached to a program, so it may be deleted as soon as it
// has been attached.
void CallLayerGLES::DeleteShader(uint32_t& shader)
{
    if (!IsDeletable(shader))
        return;
    m_GL.glDeleteShader(shader);
    shader = kInvalidNameGLES;
}

// A stage given as 0 is left out. The program is not linked yet, so settings that take effect at
// link time can still be made before LinkProgram.
uint32_t CallLayerGLES::CreateProgram(uint32_t vertex, uint32_t tessControl, uint32_t tessEvaluation,
                                      uint32_t geometry, uint32_t fragment)
{
    const GLuint program = m_GL.glCreateProgram();
    // The hint counts only for a later link, so it has to be set here, before LinkProgram.
    if (GetGfxCaps().gles.hasProgramBinary && m_GL.glProgramParameteri != nullptr)
        m_GL.glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, 1);
    for (uint32_t shader : {vertex, tessControl, tessEvaluation, geometry, fragment})
        if (shader != 0)
            m_GL.glAttachShader(program, shader);
    return program;
}

// Compute has a single stage, so the program is linked at once. CheckProgram still has to be
// called to learn whether the link worked.
uint32_t CallLayerGLES::CreateComputeProgram(uint32_t compute)
{
    const GLuint program = m_GL.glCreateProgram();
    m_GL.glAttachShader(program, compute);
    m_GL.glLinkProgram(program);
    return program;
}

void CallLayerGLES::LinkProgram(uint32_t program)
{
    m_GL.glLinkProgram(program);
}

// Works like CheckShader: a program that failed to link is reported, deleted and replaced by the
// invalid name, so the caller must not use it after a false result.
bool CallLayerGLES::CheckProgram(uint32_t& program)
{
    GLint status = 0;
    m_GL.glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 1)
        return true;
    GLint logLength = 0;
    m_GL.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength != 0)
    {
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        m_GL.glGetProgramInfoLog(program, logLength, nullptr, log.data());
        ReportStringAtLine(Format("-------- GLSL link error: %s\n\n", log.data()).c_str(), kReportError, 582);
    }
    else
    {
        ReportStringAtLine("-------- GLSL link failed, no info log provided.", kReportError, 585);
    }
    DeleteProgram(program);
    return false;
}

void CallLayerGLES::DeleteProgram(uint32_t& program)
{
    if (!IsDeletable(program))
        return;
    // GL only marks a program for deletion while it is in use, so it is taken out of use first.
    // Clearing the cached name also matters because GL may give the same name to a new program,
    // and UseProgram would then skip it.
    if (m_Program == program)
    {
        m_Program = 0;
        m_ProgramTessellation = false;
        m_GL.glUseProgram(0);
    }
    m_GL.glDeleteProgram(program);
    program = kInvalidNameGLES;
}

// Binds the framebuffer for the check and restores the previous draw binding afterwards. Bit 0 of
// report asks for an error text that lists the attachments; the result is the same with or without
// it.
bool CallLayerGLES::CheckFramebufferStatus(uint32_t framebuffer, uint32_t report)
{
    const uint32_t previous = m_Framebuffers[0];
    BindFramebuffer(0, framebuffer);
    const GLenum status = m_GL.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Both outputs are reset on each call, so an empty attachment point can't show the type or
    // name of the one asked before it. The name is asked only if something is attached.
    auto attachment = [this](GLenum point, GLint& type, GLint& name)
    {
        type = GL_NONE;
        name = 0;
        m_GL.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point,
                                                   GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            m_GL.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point,
                                                       GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    };
    // The text is gathered while the framebuffer is still bound, because the attachment queries
    // refer to the bound one, but it is reported only after the old binding is back. A line reads,
    // for example, "GL_COLOR_ATTACHMENT0 Type:GL_TEXTURE Value:12".
    EngineString text;
    if (status != GL_FRAMEBUFFER_COMPLETE && (report & 1) != 0)
    {
        text = Format("OPENGL ERROR, framebuffer fail: %s\nDetailed description:\n",
                      FramebufferStatusName(status));
        GLint type = 0;
        GLint name = 0;
        for (int32_t index = 0; index < GetGfxCaps().maxColorAttachments; ++index)
        {
            attachment(static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + index), type, name);
            if (name != 0)
                text +=
                    Format("GL_COLOR_ATTACHMENT%d Type:%s Value:%d\n", index, AttachmentTypeName(type), name);
        }
        attachment(GL_DEPTH_ATTACHMENT, type, name);
        if (name != 0)
            text += Format("GL_DEPTH_ATTACHMENT Type:%s Value:%d\n", AttachmentTypeName(type), name);
        attachment(GL_STENCIL_ATTACHMENT, type, name);
        if (name != 0)
            text += Format("GL_STENCIL_ATTACHMENT Type:%s Value:%d\n", AttachmentTypeName(type), name);
    }
    BindFramebuffer(0, previous);
    if (!text.empty())
        ErrorString(text.c_str());
    return status == GL_FRAMEBUFFER_COMPLETE;
}

// Acts on the texture bound for this dimension on the active unit, so the caller has to bind it
// first.
void CallLayerGLES::SetTextureParameters(int32_t dimension, int32_t filter, int32_t wrap, int32_t anisotropy,
                                         bool hasMipmaps, float mipBias)
{
    const GfxCaps& caps = GetGfxCaps();
    const GLenum target = m_Translation.TextureTarget(dimension);
    const GLint wrapMode = static_cast<GLint>(TranslationGLES::WrapMode(wrap));
    m_GL.glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    m_GL.glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    if (caps.has3DTextures)
        m_GL.glTexParameteri(target, GL_TEXTURE_WRAP_R, wrapMode);
    m_GL.glTexParameteri(target, GL_TEXTURE_MAG_FILTER,
                         static_cast<GLint>(TranslationGLES::MagFilter(filter)));
    // The minifying filter depends on whether mipmaps exist: a filter that reads mipmaps makes a
    // texture without a full chain incomplete, and it would not sample properly.
    m_GL.glTexParameteri(target, GL_TEXTURE_MIN_FILTER,
                         static_cast<GLint>(TranslationGLES::MinFilter(filter, hasMipmaps)));
    // The request is cut to what the device offers: 16 on a device with a maximum of 8 sets 8. A
    // value of 0 or less sends nothing, so the texture keeps the anisotropy it had.
    if (anisotropy > 0 && caps.hasAnisoFilter)
        m_GL.glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy, caps.maxAnisoLevel));
    if (caps.hasMipLodBias)
        m_GL.glTexParameterf(target, kGL_TEXTURE_LOD_BIAS, mipBias);
}

void CallLayerGLES::SetTextureSwizzle(int32_t dimension, uint32_t swizzleIndex)
{
    const GLenum target = m_Translation.TextureTarget(dimension);
    const uint32_t* sources = TranslationGLES::Swizzle(swizzleIndex);
    // The channels are set one by one because ES has no parameter that takes all four together.
    const GLenum parameters[] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                                 GL_TEXTURE_SWIZZLE_A};
    for (int32_t channel = 0; channel < 4; ++channel)
        m_GL.glTexParameteri(target, parameters[channel], static_cast<GLint>(sources[channel]));
}

// Borrows the active unit: the texture is bound there, its chain is built from the base level, and
// what the unit held before is bound again. If the texture was already bound there, both binds are
// filtered out.
void CallLayerGLES::GenerateMipmaps(uint32_t texture, int32_t dimension)
{
    const int32_t unit = std::max(m_ActiveUnit, 0);
    const uint32_t previous = m_TextureNames[unit];
    const int32_t previousDimension = m_TextureDimensions[unit];
    BindTexture(texture, dimension);
    m_GL.glGenerateMipmap(m_Translation.TextureTarget(dimension));
    BindTexture(previous, previousDimension);
}

// While a sampler is bound to a unit, its parameters replace those set on the texture itself.
// There is no check for the entry points here, so sampler objects must be supported before this is
// called. Anisotropy is limited as in SetTextureParameters.
uint32_t CallLayerGLES::CreateSampler(int32_t filter, int32_t wrap, int32_t anisotropy)
{
    const GfxCaps& caps = GetGfxCaps();
    GLuint sampler = 0;
    m_GL.glGenSamplers(1, &sampler);
    const GLint wrapMode = static_cast<GLint>(TranslationGLES::WrapMode(wrap));
    m_GL.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapMode);
    m_GL.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapMode);
    if (caps.has3DTextures)
        m_GL.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, wrapMode);
    m_GL.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                             static_cast<GLint>(TranslationGLES::MagFilter(filter)));
    m_GL.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                             static_cast<GLint>(TranslationGLES::MinFilter(filter, false)));
    if (anisotropy > 0 && caps.hasAnisoFilter)
        m_GL.glSamplerParameteri(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                 std::min(anisotropy, caps.maxAnisoLevel));
    return sampler;
}

void CallLayerGLES::DeleteSampler(uint32_t& sampler)
{
    if (!IsDeletable(sampler))
        return;
    m_GL.glDeleteSamplers(1, &sampler);
    sampler = kInvalidNameGLES;
}

// The unit indexes the cache without a range check, so the caller has to keep it within the
// texture units tracked here.
void CallLayerGLES::BindSampler(int32_t unit, uint32_t sampler)
{
    if (m_Filtering && m_Samplers[unit] == sampler)
        return;
    m_Samplers[unit] = sampler;
    m_GL.glBindSampler(static_cast<GLuint>(unit), sampler);
}

uint32_t CallLayerGLES::CreateRenderbuffer(int32_t samples, uint32_t internalFormat, int32_t width,
                                           int32_t height)
{
    GLuint renderbuffer = 0;
    m_GL.glGenRenderbuffers(1, &renderbuffer);
    m_GL.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // One sample or none takes the plain storage call, and so does any count on a device without
    // multisampled targets. The result may therefore have fewer samples than requested.
    if (samples > 1 && GetGfxCaps().hasMultisampleRenderTargets &&
        m_GL.glRenderbufferStorageMultisample != nullptr)
        m_GL.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    else
        m_GL.glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    m_GL.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

void CallLayerGLES::DeleteRenderbuffer(uint32_t& renderbuffer)
{
    if (!IsDeletable(renderbuffer))
        return;
    // Renderbuffer bindings are not cached in this layer, so the unbind is unconditional.
    m_GL.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    m_GL.glDeleteRenderbuffers(1, &renderbuffer);
    renderbuffer = kInvalidNameGLES;
}

void CallLayerGLES::ResolveFramebuffer(uint32_t source, int32_t readBufferIndex, uint32_t destination,
                                       int32_t width, int32_t height)
{
    // The same rectangle is used on both sides, so BlitFramebuffer sees equal sizes, never takes
    // its two-step path, and the 0 passed as the intermediate is not used.
    const RectInt whole{0, 0, width, height};
    if (GetGfxCaps().hasMultisampleRenderTargets)
    {
        const uint32_t previousDraw = m_Framebuffers[0];
        const uint32_t previousRead = m_Framebuffers[1];
        BindFramebuffer(1, source);
        BindFramebuffer(0, destination);
        if (GetInteger(GL_SAMPLES) != 0 && m_GL.glResolveMultisampleFramebufferAPPLE != nullptr)
            m_GL.glResolveMultisampleFramebufferAPPLE();
        else
            BlitFramebuffer(source, readBufferIndex, destination, 0, whole, whole, 0);
        // BlitFramebuffer restores only the bindings it found on entry, which here are already
        // source and destination. The caller's own bindings have to be restored separately.
        BindFramebuffer(1, previousRead);
        BindFramebuffer(0, previousDraw);
    }
    else if (GetGfxCaps().gles.hasFramebufferBlit)
        BlitFramebuffer(source, readBufferIndex, destination, 0, whole, whole, 0);
}

// Returns the GL target the buffer was really bound to, which may differ from the one asked for.
// Callers must use it for the call that follows, or they would act on whatever buffer their own
// target holds.
uint32_t CallLayerGLES::BindBuffer(uint32_t buffer, int32_t target)
{
    const int32_t copyMode = GetGfxCaps().gles.bufferCopyMode;
    // Mode 2 honors the requested target. Any other mode is itself the target index used for every
    // request: with mode 0, a request for target 5 binds to target 0.
    const int32_t used = copyMode == 2 ? target : copyMode;
    const GLenum glTarget = TranslationGLES::BufferTarget(used);
    // Targets outside the cached range are bound in GL each time.
    if (used >= 0 && used < kBufferCachedTargetCount)
    {
        if (m_Filtering && m_Buffers[used] == buffer)
            return glTarget;
        m_Buffers[used] = buffer;
        if (used == kBufferElementArray)
            MarkActiveDeviceStateDirty();
    }
    m_GL.glBindBuffer(glTarget, buffer);
    return glTarget;
}

// The array size is taken from the cache passed in, so each indexed target gets its own limit. A
// slot below 0, or equal to the size or above, is dropped without a GL call.
template <size_t Count>
void CallLayerGLES::BindIndexedBuffer(uint32_t (&cache)[Count], uint32_t glTarget, int32_t slot,
                                      uint32_t buffer)
{
    if (slot < 0 || slot >= static_cast<int32_t>(Count))
        return;
    if (m_Filtering && cache[slot] == buffer)
        return;
    cache[slot] = buffer;
    m_GL.glBindBufferBase(glTarget, static_cast<GLuint>(slot), buffer);
}

void CallLayerGLES::BindUniformBufferBase(int32_t slot, uint32_t buffer)
{
    BindIndexedBuffer(m_UniformBuffers, GL_UNIFORM_BUFFER, slot, buffer);
}

void CallLayerGLES::BindTransformFeedbackBufferBase(int32_t slot, uint32_t buffer)
{
    BindIndexedBuffer(m_TransformFeedbackBuffers, GL_TRANSFORM_FEEDBACK_BUFFER, slot, buffer);
}

void CallLayerGLES::BindShaderStorageBufferBase(int32_t slot, uint32_t buffer)
{
    BindIndexedBuffer(m_ShaderStorageBuffers, GL_SHADER_STORAGE_BUFFER, slot, buffer);
}

void CallLayerGLES::BindAtomicCounterBufferBase(int32_t slot, uint32_t buffer)
{
    BindIndexedBuffer(m_AtomicCounterBuffers, GL_ATOMIC_COUNTER_BUFFER, slot, buffer);
}

// With null data GL reserves the storage and leaves its contents undefined. The new buffer stays
// bound to the target that BindBuffer chose.
uint32_t CallLayerGLES::CreateBuffer(int32_t target, size_t size, const void* data, uint32_t usage)
{
    GLuint buffer = 0;
    m_GL.glGenBuffers(1, &buffer);
    const GLenum glTarget = BindBuffer(buffer, target);
    m_GL.glBufferData(glTarget, static_cast<GLsizeiptr>(size), data, usage);
    return buffer;
}

// GL drops its bindings of a deleted buffer by itself, but the caches would still hold the name.
// GL may reuse it, and a bind of the new buffer would then be filtered out, so each cached place
// is searched and cleared first.
void CallLayerGLES::DeleteBuffer(uint32_t& buffer)
{
    if (!IsDeletable(buffer))
        return;
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    // The flag keeps targets the context doesn't know away from glBindBuffer, where they would
    // raise an error.
    auto unbind = [this, buffer](int32_t target, bool supported)
    {
        if (!supported || m_Buffers[target] != buffer)
            return;
        m_Buffers[target] = 0;
        m_GL.glBindBuffer(TranslationGLES::BufferTarget(target), 0);
        if (target == kBufferElementArray)
            MarkActiveDeviceStateDirty();
    };
    unbind(kBufferArray, true);
    unbind(kBufferElementArray, true);
    unbind(9, gles.hasQueryBufferObject);
    unbind(8, gles.hasIndirectParameters);
    unbind(kBufferCopyRead, gles.hasCopyBuffer);
    unbind(kBufferCopyWrite, gles.hasCopyBuffer);
    unbind(6, GetGfxCaps().hasComputeShaders);
    // Entry 7 is the one BindDrawIndirectBuffer fills.
    unbind(7, gles.hasDrawIndirect);
    // Taking the cache by reference keeps its array type, so std::size gives the slot count of
    // each of the four arrays. One buffer may sit in several slots, so the search does not stop at
    // the first match.
    auto unbindSlots = [this, buffer](auto& cache, GLenum glTarget)
    {
        for (size_t slot = 0; slot < std::size(cache); ++slot)
            if (cache[slot] == buffer)
            {
                cache[slot] = 0;
                m_GL.glBindBufferBase(glTarget, static_cast<GLuint>(slot), 0);
            }
    };
    unbindSlots(m_UniformBuffers, GL_UNIFORM_BUFFER);
    unbindSlots(m_TransformFeedbackBuffers, GL_TRANSFORM_FEEDBACK_BUFFER);
    unbindSlots(m_ShaderStorageBuffers, GL_SHADER_STORAGE_BUFFER);
    unbindSlots(m_AtomicCounterBuffers, GL_ATOMIC_COUNTER_BUFFER);
    m_GL.glDeleteBuffers(1, &buffer);
    buffer = kInvalidNameGLES;
}

// Replaces the whole storage, size included. Draws already issued keep reading the old contents,
// and pointers from an earlier mapping are no longer valid.
void CallLayerGLES::BufferData(uint32_t buffer, int32_t target, size_t size, const void* data, uint32_t usage)
{
    m_GL.glBufferData(BindBuffer(buffer, target), static_cast<GLsizeiptr>(size), data, usage);
}

// Writes into storage that already exists: offset plus size must not go past the size given to
// CreateBuffer or BufferData, or GL rejects the call and changes nothing.
void CallLayerGLES::BufferSubData(uint32_t buffer, int32_t target, size_t offset, size_t size,
                                  const void* data)
{
    m_GL.glBufferSubData(BindBuffer(buffer, target), static_cast<GLintptr>(offset),
                         static_cast<GLsizeiptr>(size), data);
}

// Returns null if mapping is not available or GL refuses the range, so the result has to be
// checked. The buffer must be unmapped with UnmapBuffer before a draw reads it.
void* CallLayerGLES::MapBufferRange(uint32_t buffer, int32_t target, size_t offset, size_t length,
                                    uint32_t access)
{
    if (m_GL.glMapBufferRange == nullptr)
        return nullptr;
    return m_GL.glMapBufferRange(BindBuffer(buffer, target), static_cast<GLintptr>(offset),
                                 static_cast<GLsizeiptr>(length), access);
}

void CallLayerGLES::UnmapBuffer(uint32_t buffer, int32_t target)
{
    if (m_GL.glUnmapBuffer != nullptr)
        m_GL.glUnmapBuffer(BindBuffer(buffer, target));
}

// The offset counts from the start of the mapped range, not of the buffer. If bytes 256 to 511 are
// mapped, offset 0 means byte 256. GL accepts this only for a mapping made with the explicit-flush
// access bit.
void CallLayerGLES::FlushMappedBufferRange(uint32_t buffer, int32_t target, size_t offset, size_t length)
{
    if (m_GL.glFlushMappedBufferRange != nullptr)
        m_GL.glFlushMappedBufferRange(BindBuffer(buffer, target), static_cast<GLintptr>(offset),
                                      static_cast<GLsizeiptr>(length));
}

// Enabling the array and describing its data are filtered separately. DisableVertexAttribute
// leaves the cached setup in place, so enabling an attribute again with the same data costs one GL
// call.
void CallLayerGLES::SetVertexAttribute(int32_t index, uint32_t buffer, int32_t kind, int32_t components,
                                       int32_t componentType, int32_t stride, uintptr_t offset)
{
    if (index < 0 || index >= kMaxAttributes)
        return;
    const uint32_t bit = 1u << index;
    if (!m_Filtering || (m_AttributeEnabledMask & bit) == 0)
    {
        m_AttributeEnabledMask |= bit;
        m_GL.glEnableVertexAttribArray(static_cast<GLuint>(index));
    }
    const AttributeSetup setup{buffer, TranslationGLES::VertexFormatKey(kind, components, componentType),
                               stride, offset};
    if (m_Filtering && m_Attributes[index] == setup)
        return;
    m_Attributes[index] = setup;
    // GL stores the currently bound array buffer with the attribute when the pointer call is made,
    // so the right buffer has to be bound before it. Afterwards the binding may change freely,
    // which is why a matching setup needs no bind.
    if (!m_Filtering || m_Buffers[kBufferArray] != buffer)
    {
        m_Buffers[kBufferArray] = buffer;
        m_GL.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }
    const GLenum type = m_Translation.VertexComponentType(componentType);
    // With a buffer bound, GL reads this argument as a byte offset into it, not as an address.
    const void* pointer = reinterpret_cast<const void*>(offset);
    // Kind 2 hands integers to the shader unchanged, kind 1 scales them to the unit range, and
    // other kinds convert them to float as they are. An unsigned byte of 255 arrives as 255, 1.0
    // or 255.0 respectively.
    if (kind == 2)
        m_GL.glVertexAttribIPointer(static_cast<GLuint>(index), components, type, stride, pointer);
    else
        m_GL.glVertexAttribPointer(static_cast<GLuint>(index), components, type,
                                   kind == 1 ? GL_TRUE : GL_FALSE, stride, pointer);
}

void CallLayerGLES::DisableVertexAttribute(int32_t index)
{
    if (index < 0 || index >= kMaxAttributes)
        return;
    const uint32_t bit = 1u << index;
    if (m_Filtering && (m_AttributeEnabledMask & bit) == 0)
        return;
    m_AttributeEnabledMask &= ~bit;
    m_GL.glDisableVertexAttribArray(static_cast<GLuint>(index));
}

// A program with tessellation accepts only patches, so the primitive kind is then ignored. An
// instance count of 0 or 1 gives one plain draw, and so does any count on a device without
// instancing.
void CallLayerGLES::DrawArrays(int32_t primitiveKind, int32_t first, int32_t count, int32_t instances)
{
    const GLenum mode = m_ProgramTessellation ? GL_PATCHES : TranslationGLES::PrimitiveType(primitiveKind);
    if (instances > 1 && GetGfxCaps().hasInstancing)
        m_GL.glDrawArraysInstanced(mode, first, count, instances);
    else
        m_GL.glDrawArrays(mode, first, count);
}

// Indices are always 16 bits wide and come from the bound element array buffer. The offset is in
// bytes, so a draw that starts at the sixth index (number 5) passes 10.
void CallLayerGLES::DrawElements(int32_t primitiveKind, uintptr_t byteOffset, int32_t indexCount,
                                 int32_t baseVertex, int32_t instances)
{
    const GLenum mode = m_ProgramTessellation ? GL_PATCHES : TranslationGLES::PrimitiveType(primitiveKind);
    const void* indices = reinterpret_cast<const void*>(byteOffset);
    const bool instanced = instances > 1 && GetGfxCaps().hasInstancing;
    // A base vertex is added to each index by GL. Without support for it the plain calls below are
    // used and the value is not passed on, so the caller must then have it in the attribute
    // offsets already.
    if (baseVertex != 0 && GetGfxCaps().gles.hasDrawBaseVertex)
    {
        if (instanced)
            m_GL.glDrawElementsInstancedBaseVertex(mode, indexCount, GL_UNSIGNED_SHORT, indices, instances,
                                                   baseVertex);
        else
            m_GL.glDrawElementsBaseVertex(mode, indexCount, GL_UNSIGNED_SHORT, indices, baseVertex);
        return;
    }
    if (instanced)
        m_GL.glDrawElementsInstanced(mode, indexCount, GL_UNSIGNED_SHORT, indices, instances);
    else
        m_GL.glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, indices);
}

void CallLayerGLES::BindDrawIndirectBuffer(uint32_t buffer)
{
    constexpr int32_t kDrawIndirect = 7;
    if (m_Filtering && m_Buffers[kDrawIndirect] == buffer)
        return;
    m_Buffers[kDrawIndirect] = buffer;
    m_GL.glBindBuffer(GL_DRAW_INDIRECT_BUFFER, buffer);
}

// Copies within GL, without a trip through client memory. Source and destination may be the same
// buffer only if the two ranges don't overlap.
void CallLayerGLES::CopyBufferSubData(uint32_t source, uint32_t destination, size_t readOffset,
                                      size_t writeOffset, size_t size)
{
    BindBuffer(destination, kBufferCopyWrite);
    // The read side is bound without BindBuffer, so its cache entry is updated by hand to stay in
    // step.
    if (!m_Filtering || m_Buffers[kBufferCopyRead] != source)
    {
        m_Buffers[kBufferCopyRead] = source;
        m_GL.glBindBuffer(GL_COPY_READ_BUFFER, source);
    }
    m_GL.glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(readOffset),
                             static_cast<GLintptr>(writeOffset), static_cast<GLsizeiptr>(size));
}

// The capture buffers have to be bound with BindTransformFeedbackBufferBase first, and GL doesn't
// allow them to change between begin and end. Begin takes the kind of primitive that is captured,
// while the draw itself uses patches when the program has tessellation.
void CallLayerGLES::DrawTransformFeedback(int32_t primitiveKind, int32_t count)
{
    m_GL.glBeginTransformFeedback(TranslationGLES::PrimitiveType(primitiveKind));
    m_GL.glDrawArrays(m_ProgramTessellation ? GL_PATCHES : TranslationGLES::PrimitiveType(primitiveKind), 0,
                      count);
    m_GL.glEndTransformFeedback();
}

// The draw parameters are read from the buffer bound with BindDrawIndirectBuffer. One command is
// four 32-bit values, so the second command in a packed buffer lies at offset 16.
void CallLayerGLES::DrawArraysIndirect(int32_t primitiveKind, uintptr_t bufferOffset)
{
    m_GL.glDrawArraysIndirect(TranslationGLES::PrimitiveType(primitiveKind),
                              reinterpret_cast<const void*>(bufferOffset));
}

void CallLayerGLES::SetPatchVertices(int32_t count)
{
    if (m_Filtering && m_PatchVertices == count)
        return;
    m_PatchVertices = count;
    m_GL.glPatchParameteri(GL_PATCH_VERTICES, count);
}

// At most eight entries are read from the list; a count of 12 uses the first 8 and a negative one
// counts as 0.
void CallLayerGLES::SetDrawBuffers(int32_t count, const uint32_t* buffers)
{
    GLenum translated[8] = {};
    const int32_t used = std::clamp(count, 0, 8);
    for (int32_t index = 0; index < used; ++index)
        translated[index] = TranslationGLES::DrawBuffer(static_cast<int32_t>(buffers[index]));
    // The array starts zeroed and 0 is GL_NONE, so a count of 0 on desktop GL turns color output
    // off through the single-buffer call.
    if (used <= 1 && IsDesktop(m_ApiLevel) && m_GL.glDrawBuffer != nullptr)
        reinterpret_cast<void (*)(GLenum)>(m_GL.glDrawBuffer)(translated[0]);
    else if (m_GL.glDrawBuffers != nullptr)
        m_GL.glDrawBuffers(used, translated);
}

// Does nothing outside desktop GL, as ES has no polygon mode. m_Wireframe is -1 after a reset, so
// the first call with either value goes through.
void CallLayerGLES::SetPolygonMode(bool wireframe)
{
    if (!GetGfxCaps().gles.isDesktopGL || m_GL.glPolygonMode == nullptr)
        return;
    const int32_t mode = wireframe ? 1 : 0;
    if (m_Filtering && m_Wireframe == mode)
        return;
    m_Wireframe = mode;
    constexpr GLenum kGL_LINE = 0x1B01;
    constexpr GLenum kGL_FILL = 0x1B02;
    // GL has a separate depth offset switch for polygons drawn as lines; the fill switch has no
    // effect on them.
    if (wireframe)
        Enable(kGLPolygonOffsetLine);
    else
        Disable(kGLPolygonOffsetLine);
    reinterpret_cast<void (*)(GLenum, GLenum)>(m_GL.glPolygonMode)(GL_FRONT_AND_BACK,
                                                                   wireframe ? kGL_LINE : kGL_FILL);
}

void CallLayerGLES::SetObjectLabel(int32_t objectKind, uint32_t name, int32_t length, const char* text)
{
    if (GetGfxCaps().gles.hasDebugLabel && m_GL.glLabelObjectEXT != nullptr)
        m_GL.glLabelObjectEXT(TranslationGLES::ObjectLabelIdentifier(objectKind), name, length, text);
}

// Without label support neither length nor text is written, so the caller should give both a
// starting value.
void CallLayerGLES::GetObjectLabel(int32_t objectKind, uint32_t name, int32_t bufferSize, int32_t* length,
                                   char* text)
{
    if (GetGfxCaps().gles.hasDebugLabel && m_GL.glGetObjectLabelEXT != nullptr)
        m_GL.glGetObjectLabelEXT(TranslationGLES::ObjectLabelIdentifier(objectKind), name, bufferSize, length,
                                 text);
}
