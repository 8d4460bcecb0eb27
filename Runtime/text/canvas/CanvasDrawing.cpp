/*
 * Draws a canvas's finished batches along two paths. Both wait for the batch jobs and then go
 * through the draw commands in order; a nested-canvas command stands for the next entry of
 * m_NestedCanvases and recurses into it, so children appear between the parent's own commands.
 * DrawOverlay sets screen matrices and draws straight on the device. SubmitBatchRenderers instead
 * makes an intermediate renderer for a command, carrying the sequence number and sorting key that
 * place it among a camera's other renderers.
 */
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/shaders/blocks/PropertyBlockOnDevice.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/text/canvas/Canvas.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kOverlayNear = -1000.0f;
constexpr float kOverlayFar = 1000.0f;
// Layers run from 0 to 31; anything else draws on layer 0.
constexpr int32_t kLayerCount = 32;

// The root canvas's transform is used for nested canvases too, because their geometry is kept in
// root-canvas space. Without a transform the result is the identity.
Matrix4x4f LocalToWorldOf(const Canvas& canvas)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    if (Transform* transform = canvas.GetRootCanvas()->GetTransform())
        matrix = transform->GetLocalToWorldMatrix();
    return matrix;
}
} // namespace

void Canvas::DrawOverlay()
{
    m_BatchData.WaitForJobs();
    const dynamic_array<CanvasBatchData::DrawCommand>& commands = m_BatchData.GetDrawCommands();
    size_t child = 0;
    for (const CanvasBatchData::DrawCommand& command : commands)
    {
        if (command.kind == CanvasBatchData::kDrawNestedCanvas)
        {
            // Children are matched to nested-canvas commands by order alone, so the list must keep
            // the order the commands were built from. A command beyond the end of the list draws
            // nothing.
            if (child < m_NestedCanvases.size())
                m_NestedCanvases[child++]->DrawOverlay();
            continue;
        }
        // The matrices are device state that a nested canvas drawn in between also sets, so they
        // are set afresh for each command.
        SetOverlayMatrices();
        DrawCommandDirect(command);
    }
}

void Canvas::SetOverlayMatrices()
{
    const ScreenManager* screen = GetScreenManager();
    const float width = screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f;
    const float height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    Matrix4x4f projection;
    projection.SetOrthographic(0.0f, width, 0.0f, height, kOverlayNear, kOverlayFar);
    // The root's matrix is folded into the projection, which lets the world and view matrices stay
    // identity. On a screen 1920 wide, a point that the root's matrix takes to x 960 lands in the
    // middle.
    projection *= LocalToWorldOf(*this);
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    device.SetViewMatrix(identity);
}

void Canvas::DrawCommandDirect(const CanvasBatchData::DrawCommand& command)
{
    auto* material = DereferencePPtr<Material>(command.material);
    GlobalShaderState* global = GetGlobalShaderState();
    if (material == nullptr || global == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const VertexStream stream{m_BatchData.GetVertexBuffer(), CanvasBatchData::kVertexStride};
    // Passes are the outer loop: with two passes and three batches, all three are drawn with the
    // first pass before the second is set.
    for (int32_t pass = 0; pass < material->GetPassCount(); ++pass)
    {
        const VertexInputMap* channels = material->SetPass(pass, *global, 0);
        if (channels == nullptr)
            continue;
        for (int32_t i = 0; i < command.batchCount && m_BatchData.HasBuffers(); ++i)
        {
            const CanvasBatchData::Batch& batch = m_BatchData.GetBatch(command.firstBatch + i);
            SetPropertiesOnDevice(*batch.properties);
            device.DrawBuffers(m_BatchData.GetIndexBuffer(), &stream, 1, &batch.range, 1,
                               m_BatchData.GetVertexDeclaration(), *channels);
        }
    }
}

void Canvas::SubmitBatchRenderers(Camera* camera, int32_t& sequence)
{
    m_BatchData.WaitForJobs();
    if (camera != nullptr && !camera->IsAddedToManager())
        return;
    const GameObject* gameObject = GetGameObject();
    const int32_t layer = gameObject != nullptr ? static_cast<int32_t>(gameObject->GetLayer()) : 0;
    const Matrix4x4f matrix = LocalToWorldOf(*this);
    size_t child = 0;
    for (const CanvasBatchData::DrawCommand& command : m_BatchData.GetDrawCommands())
    {
        if (command.kind == CanvasBatchData::kDrawNestedCanvas)
        {
            if (child < m_NestedCanvases.size())
                m_NestedCanvases[child++]->SubmitBatchRenderers(camera, sequence);
            continue;
        }
        // The counter is shared by reference with nested canvases: from 0, an own command, a
        // child's command and another own one get 1, 2 and 3. It rises even if no renderer is then
        // created.
        ++sequence;
        CreateBatchRenderer(command, matrix, layer, camera, sequence);
    }
}

void Canvas::CreateBatchRenderer(const CanvasBatchData::DrawCommand& command, const Matrix4x4f& matrix,
                                 int32_t layer, Camera* camera, int32_t sequence)
{
    Canvas* root = GetSortingRoot();
    const MinMaxAABB bounds = root->GetBounds();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Infinite bounds of this kind mean that nothing was enclosed; the centre below would add
    // opposite infinities and become NaN.
    if ((bounds.m_Min.x == kInfinity && bounds.m_Min.y == kInfinity && bounds.m_Min.z == kInfinity) ||
        (bounds.m_Max.x == -kInfinity && bounds.m_Max.y == -kInfinity && bounds.m_Max.z == -kInfinity))
        return;
    // Centre and half size: bounds from (0, 0, 0) to (10, 20, 0) give (5, 10, 0) for both.
    const AABB local((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f);
    CanvasBatchIntermediateRenderer* renderer = CanvasBatchIntermediateRenderer::Create(
        m_BatchData.GetVertexBuffer(), m_BatchData.GetVertexDeclaration(), CanvasBatchData::kVertexStride,
        m_BatchData.GetIndexBuffer(), matrix, static_cast<uint16_t>(sequence), local, command.material,
        layer >= kLayerCount ? 0 : layer, 0, false, camera);
    if (renderer == nullptr)
        return;
    renderer->SetSortingKey(
        BaseRenderer::ComputeSortingKey(root->GetCachedSortingLayerValue(), root->GetSortingOrder()));
    for (int32_t i = 0; i < command.batchCount; ++i)
    {
        const CanvasBatchData::Batch& batch = m_BatchData.GetBatch(command.firstBatch + i);
        renderer->AddDrawRange(batch.range, batch.properties);
    }
}
