#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/camera/RenderCameraList.h"

#include <cstdint>
#include <vector>

// One light's halo: a soft camera-facing square of the size around the position, drawn for cameras seeing
// one of its layers.
struct Halo
{
    Vector3f position;
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1.0f;
    int32_t handle = 0;
    uint32_t layers = 1;
};

// The process's halos, drawn by every camera among the transparent objects (a renderable at queue 3000 of
// the camera list): each halo fades out as the camera comes within twice its size and disappears within its
// size.
class HaloManager final : public Renderable
{
public:
    static constexpr int32_t kRenderQueue = 3000;
    static constexpr size_t kMaxDrawnHalos = 3120;
    static constexpr int32_t kStripVertices = 21;

    // A default halo; its handle is the last halo's plus 1, 1 for the first.
    int32_t AddHalo();
    // Removes the halo of the handle, keeping the others' order; nothing when none has it.
    void DeleteHalo(int32_t handle);
    // The halo of the handle, which its light writes; null when none has it.
    Halo* GetHalo(int32_t handle);
    size_t GetHaloCount() const { return m_Halos.size(); }

    // Draws the first 3120 halos in front of the current camera on its layers from the dynamic vertex buffer,
    // in camera space with "Hidden/Internal-Halo"; nothing for cull results with a replacement shader.
    void RenderRenderable(const CullResults& results) override;

private:
    std::vector<Halo> m_Halos;
};

// The manager while the camera list exists (null otherwise); made right after the list and registered with it
// at its queue, unregistered and freed before the list goes.
HaloManager* GetHaloManager();
void CreateHaloManager(RenderCameraList& cameras);
void DestroyHaloManager(RenderCameraList& cameras);
