/*
 * Shows one GI texture for a chosen renderer and optionally walks through the mapped renderers on
 * a timer. Step picks the target and its system's hash; Draw turns that hash and the texture type
 * into a key and fetches a new texture only when the key differs from the cached one. The setters
 * just store values, so a change of type takes effect at the next Draw. The display owns the
 * fetched texture and destroys it when replacing it or when it goes itself.
 */
#include "Runtime/lighting/gi/GIDebugDisplay.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/gi/EnlightenRuntimeManager.h"
#include "Runtime/lighting/gi/GIDebugDrawing.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/textures/Texture2D.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
GIDebugDisplay* g_Display = nullptr;

constexpr float kDisplayScale = 1.0f;

// Each renderer of the active scene mapping, in order, with the input hash of its GI system.
std::vector<std::pair<int32_t, Hash128>> MappedRenderers()
{
    std::vector<std::pair<int32_t, Hash128>> renderers;
    const LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return renderers;
    const EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    for (const EnlightenRendererInformation& renderer : mapping.m_Renderers)
    {
        // A renderer with no valid system stays in the list with an empty hash, so the list's
        // indices match the mapping's order.
        const bool inSystem = renderer.systemId >= 0 && size_t(renderer.systemId) < mapping.m_Systems.size();
        renderers.emplace_back(renderer.renderer.GetInstanceID(),
                               inSystem ? mapping.m_Systems[size_t(renderer.systemId)].inputSystemHash
                                        : Hash128{});
    }
    return renderers;
}
} // namespace

GIDebugDisplay::~GIDebugDisplay()
{
    if (Texture2D* texture = m_Texture)
        DestroySingleObject(texture);
}

GIDebugDisplay* GIDebugDisplay::Get()
{
    return g_Display;
}

void GIDebugDisplay::Create()
{
    if (g_Display == nullptr)
        g_Display = OXLEN_NEW(GIDebugDisplay, kMemGI);
}

void GIDebugDisplay::Destroy()
{
    GIDebugDisplay* display = g_Display;
    // Cleared before the delete, so Get answers null while the destructor runs.
    g_Display = nullptr;
    if (display != nullptr)
        OXLEN_DELETE(display, kMemGI);
}

void GIDebugDisplay::Step(int32_t offset)
{
    const std::vector<std::pair<int32_t, Hash128>> renderers = MappedRenderers();
    const int32_t count = static_cast<int32_t>(renderers.size());
    if (count <= 0)
        return;
    // The remainder keeps the sign of the dividend, hence the correction: with 5 renderers, index
    // 0 and offset -1 give -1, then 4.
    int32_t index = (m_CurrentIndex + offset) % count;
    if (index < 0)
        index += count;
    // Stored even if the renderer turns out not to exist, so the next step moves past it while the
    // old target stays shown.
    m_CurrentIndex = index;
    const auto& [rendererID, system] = renderers[size_t(index)];
    if (DereferencePPtr<Renderer>(rendererID) == nullptr)
        return;
    m_Target.SetInstanceID(rendererID);
    m_System = system;
}

void GIDebugDisplay::Draw()
{
    EnlightenRuntimeManager* manager = EnlightenRuntimeManager::Get();
    if (manager == nullptr)
        return;
    if (m_Cycling && !m_Paused)
    {
        const double now = SecondsSinceStartup();
        if (now > m_NextStepTime)
        {
            // Counted from now rather than from the missed due time, so a long gap between draws
            // causes one step, not a burst.
            m_NextStepTime = now + m_Interval;
            Step(1);
        }
    }
    Renderer* target = m_Target;
    if (target == nullptr)
        return;
    const Hash128 key = manager->GetGITextureKey(m_System, m_TextureType);
    if (!Hash128Equal(key, m_CachedKey))
    {
        if (Texture2D* old = m_Texture)
            DestroySingleObject(old);
        Texture2D* fetched = manager->CreateGITexture(m_System, m_TextureType);
        m_Texture = fetched;
        // Kept even when no texture came back, so creation is tried again only once the key
        // changes.
        m_CachedKey = key;
    }
    Texture2D* texture = m_Texture;
    if (texture == nullptr)
        return;
    // The filter mode is changed only for this draw and put back at the end.
    const int32_t filterMode = texture->GetFilterMode();
    texture->SetFilterMode(m_FilterMode);
    // The bounds are drawn first, while the camera's matrices are in force; the texture view
    // switches to its own.
    if (IsDerivedFrom(target->GetClassID(), MeshRenderer::kClassID))
        DrawGIBoundsWireframe(target->GetWorldAABB());
    DrawGITextureDebugView(texture, kGIChartsRealtime, target, m_TextureType, kDisplayScale);
    texture->SetFilterMode(filterMode);
}
