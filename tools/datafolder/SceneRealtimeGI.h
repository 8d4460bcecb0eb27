#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "tools/datafolder/DefaultScene.h"

#include <cstdint>
#include <string>

class LightmapSettings;
class MeshRenderer;

// The demonstration scene's realtime GI system (DefaultScene.h: the realtime quad): its renderer, system,
// atlas and material hashes, and its data: a core of kShowcaseGIOutputSize square outputs and albedo, which
// fill the whole atlas, and one input point per output texel.
inline constexpr int32_t kShowcaseGIOutputSize = 4;
Hash128 ShowcaseGIInputSystemHash();
Hash128 ShowcaseGIRadiositySystemHash();

// The realtime quad's game object, drawn by the given (diffuse) shader in kRealtimeQuadColor, its renderer at
// realtime lightmap index 0; its material goes to the shared assets.
struct RealtimeQuad
{
    GameObject* gameObject = nullptr;
    Object* material = nullptr;
    MeshRenderer* renderer = nullptr;
};
RealtimeQuad MakeShowcaseRealtimeQuad(Shader& shader, const FileObjects& builtinResources);
// The mapping of the settings gains the system: the quad as its one renderer, in one atlas.
void AddShowcaseGISystem(LightmapSettings& settings, const MeshRenderer& quad);
// Writes the system's data files into the scene's GI data folder (made when missing): "GI/<level file name>"
// under the data folder. False, with a report, when a file cannot be written.
bool WriteShowcaseGIData(const std::string& sceneGIFolder);
