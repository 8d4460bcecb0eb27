#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/services/ScriptRuntimeServices.h"
#include "Runtime/player/services/TextureServices.h"

#include <string>
#include <vector>

// Stand-ins for the subsystems above the player that write each call, with its arguments, to one log.
// Installed for the life of the object.
class RecordingServices : public TextureServices,
                          public RenderingServices,
                          public GraphicsDeviceServices,
                          public ScriptRuntimeServices
{
public:
    explicit RecordingServices(std::vector<std::string>& log)
        : m_Log(log), m_Textures(this), m_Rendering(this), m_Device(this), m_Scripts(this)
    {
    }

    void SetAnisoLimit(int32_t mode) override { Add("SetAnisoLimit " + std::to_string(mode)); }
    void SetMasterTextureLimit(int32_t limit, bool reload) override
    {
        Add("SetMasterTextureLimit " + std::to_string(limit) + (reload ? " reload" : ""));
    }
    void ReleaseTemporaryRenderTextures(int32_t maximumAge) override
    {
        Add("ReleaseTemporaryRenderTextures " + std::to_string(maximumAge));
    }
    void SetLODBias(float bias) override { Add("SetLODBias " + std::to_string(bias)); }
    void SetMaximumLODLevel(int32_t level) override { Add("SetMaximumLODLevel " + std::to_string(level)); }
    void UpdateAllRenderers() override { Add("UpdateAllRenderers"); }
    void InvalidateState() override { Add("InvalidateState"); }
    void CollectGarbage() override { Add("CollectGarbage"); }

private:
    void Add(std::string entry) { m_Log.push_back(std::move(entry)); }

    std::vector<std::string>& m_Log;
    ScopedService<TextureServices> m_Textures;
    ScopedService<RenderingServices> m_Rendering;
    ScopedService<GraphicsDeviceServices> m_Device;
    ScopedService<ScriptRuntimeServices> m_Scripts;
};
