#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class Renderer;
class Texture2D;

// The process's GI texture debug display: after a camera rendered, it shows the GI texture of one type of the
// target renderer's GI system over that renderer's charts in the screen's corner, with the renderer's bounds,
// and can step through the scene mapping's renderers on a timer. Without a target it draws nothing. Made and
// freed with the lighting library; main thread only.
class GIDebugDisplay
{
public:
    static constexpr int32_t kDefaultTextureType = 3;
    static constexpr float kDefaultInterval = 2.0f;

    GIDebugDisplay() = default;
    ~GIDebugDisplay();
    GIDebugDisplay(const GIDebugDisplay&) = delete;
    GIDebugDisplay& operator=(const GIDebugDisplay&) = delete;

    static GIDebugDisplay* Get();
    static bool Exists() { return Get() != nullptr; }
    static void Create();
    static void Destroy();

    // After a camera rendered: steps when cycling and due, fetches the texture when its key changed, and
    // draws the target's bounds and the texture over its charts.
    void Draw();
    // Moves the current index by the offset through the scene mapping's renderers (wrapping) and makes that
    // renderer the target; nothing while the mapping lists none.
    void Step(int32_t offset);

    void SetTextureType(int32_t type) { m_TextureType = type; }
    void SetCycling(bool cycling) { m_Cycling = cycling; }
    void SetPaused(bool paused) { m_Paused = paused; }
    void SetInterval(float seconds) { m_Interval = seconds; }
    void SetFilterMode(int32_t mode) { m_FilterMode = mode; }
    int32_t GetCurrentIndex() const { return m_CurrentIndex; }
    int32_t GetTargetID() const { return m_Target.GetInstanceID(); }
    Texture2D* GetTexture() const { return m_Texture; }

private:
    PPtr<Renderer> m_Target;
    int32_t m_TextureType = kDefaultTextureType;
    Hash128 m_System = {};
    Hash128 m_CachedKey = {};
    PPtr<Texture2D> m_Texture;
    int32_t m_FilterMode = 0;
    bool m_Cycling = false;
    bool m_Paused = false;
    int32_t m_CurrentIndex = 0;
    float m_Interval = kDefaultInterval;
    double m_NextStepTime = 0.0;
};
