// The OpenGL ES device's GPU skinning slots: pose buffers and skinning through transform feedback.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TransformFeedbackSkinningGLES.h"

// Passes the device's skinning calls on to TransformFeedbackSkinning, casting the generic pose
// buffer to the transform feedback type created here. Without transform feedback, creation returns
// null, and the delete, update and skin calls accept that null without skinning anything.
GPUSkinPoseBuffer* GfxDeviceGLES::CreateGPUSkinPoseBuffer()
{
    if (!GetGfxCaps().hasTransformFeedback)
        return nullptr;
    return OXLEN_NEW(TransformFeedbackSkinPoseBuffer, kMemGfxDevice);
}

void GfxDeviceGLES::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // The jobs must forget the buffer before it is freed, or a remaining one would point at
    // released memory.
    TransformFeedbackSkinning::ForgetJobsOf(buffer);
    OXLEN_DELETE(static_cast<TransformFeedbackSkinPoseBuffer*>(buffer), kMemGfxDevice);
}

void GfxDeviceGLES::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* matrices,
                                         int32_t boneCount)
{
    if (buffer != nullptr)
        TransformFeedbackSkinning::UpdateBones(*this, *static_cast<TransformFeedbackSkinPoseBuffer*>(buffer),
                                               matrices, boneCount);
}

void GfxDeviceGLES::SkinOnGPU(const VertexStream& source, VertexBuffer* boneData, GPUSkinPoseBuffer* pose,
                              VertexBuffer* output, int32_t vertexCount, int32_t influences,
                              uint32_t channelMask, bool flush)
{
    // Without a pose there is nothing to skin, but a requested flush still runs, so work from
    // earlier calls does not wait on this one.
    if (pose != nullptr)
        TransformFeedbackSkinning::Skin(*this, source, boneData,
                                        *static_cast<TransformFeedbackSkinPoseBuffer*>(pose), output,
                                        vertexCount, influences, channelMask, flush);
    else if (flush)
        TransformFeedbackSkinning::Flush(*this);
}
