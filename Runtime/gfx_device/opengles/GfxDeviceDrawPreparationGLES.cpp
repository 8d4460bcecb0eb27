// The OpenGL ES device's last step before every draw call: the pending render target, the per-object
// matrices the bound program reads, as far as the dirty bits call for them, the constant buffers, then (with
// compute) the random-write targets and the pending memory barriers.
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

namespace
{
// Entries of the per-object matrix table.
constexpr int32_t kMatrixMVP = 0;
constexpr int32_t kMatrixModelView = 1;
constexpr int32_t kMatrixObjectToWorld = 2;
constexpr int32_t kMatrixWorldToObject = 3;
constexpr int32_t kMatrixTransposeModelView = 4;
constexpr int32_t kMatrixInverseTransposeModelView = 5;
} // namespace

// The parameter's location has two meanings: a uniform location when constantBuffer is 0,
// otherwise a byte offset inside that constant buffer.
void GfxDeviceGLES::WriteBuiltinMatrix(const BuiltinMatrixParam& param, const Matrix4x4f& matrix)
{
    if (param.constantBuffer == 0)
    {
        m_CallLayer.GL().glUniformMatrix4fv(param.location, 1, GL_FALSE, matrix.m_Data);
        return;
    }
    if (m_State.programConstantBuffers == nullptr)
        return;
    // Buffers are matched by a key made from name id and size. The first match takes the matrix,
    // and without a match nothing is written.
    const auto key = static_cast<uint32_t>(param.constantBuffer);
    for (const ProgramConstantBuffer& buffer : *m_State.programConstantBuffers)
    {
        if (ConstantBufferKey(buffer.nameId, buffer.size) != key)
            continue;
        // This changes only the buffer's copy; the data reaches GL with the Flush in
        // BeforeDrawCall.
        m_State.constantBuffers.Write(buffer, static_cast<size_t>(param.location), matrix.m_Data,
                                      sizeof(matrix.m_Data));
        return;
    }
}

void GfxDeviceGLES::BeforeDrawCall()
{
    m_Framebuffer->Prepare();
    // The bits must be copied before GetWorldViewMatrix, which clears the world and view bits as
    // it refreshes its product. Read afterwards, they would hide the change and the program would
    // keep old matrices.
    const uint32_t dirty = m_State.dirtyBits;
    const Matrix4x4f& worldView = GetWorldViewMatrix();
    if (const BuiltinMatrixParamSlots* slots = m_State.builtinMatrices)
    {
        // A negative location means the program does not read that matrix, so neither the
        // multiplication nor the inversion is spent on it.
        const auto used = [slots](int32_t entry) { return slots->params[entry].location >= 0; };
        // The combined matrix depends on projection, view and world, so it has the widest test. A
        // projection change alone updates it and leaves the matrices below untouched.
        if ((dirty & kDirtyAll) != 0 && used(kMatrixMVP))
        {
            Matrix4x4f mvp;
            MultiplyMatrices4x4(&m_ProjectionMatrix, &worldView, &mvp);
            WriteBuiltinMatrix(slots->params[kMatrixMVP], mvp);
        }
        if ((dirty & (kDirtyWorld | kDirtyView)) != 0)
        {
            if (used(kMatrixModelView))
                WriteBuiltinMatrix(slots->params[kMatrixModelView], worldView);
            if (used(kMatrixTransposeModelView))
            {
                // The transpose works on a copy because worldView refers to the device's cached
                // matrix, which later draws reuse.
                Matrix4x4f transposed = worldView;
                WriteBuiltinMatrix(slots->params[kMatrixTransposeModelView], transposed.Transpose());
            }
            if (used(kMatrixInverseTransposeModelView))
            {
                Matrix4x4f inverse;
                InvertMatrixAffine(worldView, inverse);
                WriteBuiltinMatrix(slots->params[kMatrixInverseTransposeModelView], inverse.Transpose());
            }
        }
        // A new view refreshes these too: SetViewMatrix resets the world matrix to identity and
        // raises the world bit with the view bit.
        if ((dirty & kDirtyWorld) != 0)
        {
            if (used(kMatrixObjectToWorld))
                WriteBuiltinMatrix(slots->params[kMatrixObjectToWorld], m_State.worldMatrix);
            if (used(kMatrixWorldToObject))
            {
                Matrix4x4f inverse;
                InvertMatrixAffine(m_State.worldMatrix, inverse);
                WriteBuiltinMatrix(slots->params[kMatrixWorldToObject], inverse);
            }
        }
    }
    // The flush must follow the matrix writes above, since those may have changed the copies it
    // uploads.
    m_State.constantBuffers.Flush(m_CallLayer);
    if (!GetGfxCaps().hasComputeShaders)
        return;
    BindRandomWriteTargets();
    // Barriers go out last, so those collected while the targets were bound are issued before the
    // draw.
    m_State.barriers.IssuePending(m_CallLayer);
}
