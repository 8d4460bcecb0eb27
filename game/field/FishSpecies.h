#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One species of the pond: its name in the result texts, its id (the species book's entry and the look's
// frame), its size class (0 to 2: the fish prefab, the variant roll and the catch credit), its swimming speed
// (0: it does not swim), its pull while struggling and whether it lies on the pond floor.
struct FishSpecies : ScriptingObject
{
    ScriptingString* name;
    int32_t id;
    int32_t sizeClass;
    float speed;
    float pull;
    bool liesOnBottom;

    // Speed 30, pull 75.
    void Construct();
};

// The scene's species, found by id through the static instance.
struct FishSpeciesTable : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<FishSpecies*>* species;

    static inline FishSpeciesTable* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static FishSpeciesTable* get_Instance() { return Instance; }

    // Becomes the instance.
    void Awake();
    // The first species of the id; none, after an error line, when the table has none.
    static FishSpecies* Find(int32_t id);
};

void RegisterFishSpecies(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
