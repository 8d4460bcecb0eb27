/*
 * Keeps the fish species and looks them up by id. Awake publishes the scene's table through the
 * static Instance, and Find reads that pointer, so a lookup needs a table that is already awake.
 * If several tables wake, the last one is used.
 */
#include "game/field/FishSpecies.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FishingTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kSpeciesDefaultSpeed = 30.0f;
constexpr float kSpeciesDefaultPull = 75.0f;
} // namespace

void FishSpecies::Construct()
{
    // Only these two fields get a starting value here; the constructor leaves the others
    // untouched.
    speed = kSpeciesDefaultSpeed;
    pull = kSpeciesDefaultPull;
}

void FishSpeciesTable::Awake()
{
    Instance = this;
}

FishSpecies* FishSpeciesTable::Find(int32_t id)
{
    ScriptingArrayOf<FishSpecies*>& all = *Required(Required(Instance)->species);
    // A linear search that skips empty slots. With duplicate ids the lower index wins, and an
    // empty array goes straight to the error line, so callers must expect null.
    for (uint64_t i = 0; i < all.length; ++i)
        if (all[i] != nullptr && all[i]->id == id)
            return all[i];
    LogErrorLine(FishingTexts::kMissingSpeciesError);
    return nullptr;
}

void RegisterFishSpecies(script_runtime::ImageBuilder& image)
{
    image.Class<FishSpecies, ScriptingObject>("", "FishSpecies")
        .Flags(kTypeAttributeSerializable)
        .Field<&FishSpecies::name>("name")
        .Field<&FishSpecies::id>("id")
        .Field<&FishSpecies::sizeClass>("sizeClass")
        .Field<&FishSpecies::speed>("speed")
        .Field<&FishSpecies::pull>("pull")
        .Field<&FishSpecies::liesOnBottom>("liesOnBottom")
        .Constructor<&FishSpecies::Construct>();
    image.Class<FishSpeciesTable, api::MonoBehaviour>("", "FishSpeciesTable")
        .StaticField("Instance", &FishSpeciesTable::Instance)
        .Field<&FishSpeciesTable::species>("species")
        .Method<&FishSpeciesTable::Awake>("Awake")
        .Method<&FishSpeciesTable::get_Instance>("get_Instance")
        .Method<&FishSpeciesTable::Find>("Find");
    FishSpeciesTable::InitializeStatics();
}
} // namespace Morrowcart
