#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/effects/ImageEffectChain.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <array>
#include <cstdint>

class Camera;
struct CullResults;

// The opaque phase draws queue values 0 to 2500, the transparent phase the rest.
constexpr int32_t kOpaqueQueueLimit = 2500;
constexpr int32_t kOpaquePhaseFirstQueue = 0;
constexpr int32_t kTransparentPhaseFirstQueue = 2501;
constexpr int32_t kTransparentPhaseLastQueue = 5000;

// A camera's state for drawing its scene: owned by the camera and made with it. The cull results are held
// for the length of one render loop; the queues keep their capacity from frame to frame; the built-in
// texture table holds what a loop publishes for the rest of the camera's frame (render textures by
// instance ID, 0 for none).
struct RenderLoopContext
{
    static constexpr int32_t kBuiltinTextureCount = 15;
    // The slot that always reads as the active render texture.
    static constexpr int32_t kActiveRenderTextureSlot = 1;

    explicit RenderLoopContext(Camera* owner);

    // Store or fetch a slot of the built-in texture table; slot 1 fetches the active render texture.
    void SetBuiltinTexture(int32_t slot, int32_t renderTextureID);
    int32_t GetBuiltinTexture(int32_t slot) const;
    // Gives every filled slot back to the temporary render texture pool, clears it, then lets the shaders
    // give back their grab-pass textures.
    void ReleaseBuiltinTextures();

    Camera* camera;
    CullResults* cullResults = nullptr;
    Matrix4x4f worldToCamera;
    Rectf cameraRect;
    Vector3f cameraPosition;
    bool sortAlongView = false;
    bool secondTarget = false;
    bool replacementInUse = false;
    int32_t phaseFirstQueue = kOpaquePhaseFirstQueue;
    int32_t phaseLastQueue = kTransparentPhaseFirstQueue;
    dynamic_array<RenderQueueEntry> opaqueQueue;
    dynamic_array<RenderQueueEntry> transparentQueue;
    std::array<int32_t, kBuiltinTextureCount> builtinTextures = {};
    ImageEffectChain imageEffects;
};

// Whether the opaque orders compare the coarse distance class: the camera's opaque sort mode 1 (mode 0 would
// ask for it only on a device without hidden-surface removal, and both devices have it).
bool UsesCoarseSortDistance(const RenderLoopContext& context);
