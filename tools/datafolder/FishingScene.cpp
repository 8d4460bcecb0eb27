#include "tools/datafolder/FishingScene.h"

#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "game/MorrowcartImage.h"
#include "game/field/FishSpecies.h"
#include "game/state/ScriptValues.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace
{
struct SpeciesRow
{
    const char* name;
    int32_t sizeClass;
    float speed;
    float pull;
    bool liesOnBottom;
};

// The species book's order: the small fish, the middle ones, the large ones; 11 is a sunken strongbox.
constexpr SpeciesRow kPondSpecies[] = {
    {"Minnow", 0, 40.0f, 40.0f, false},
    {"Bluegill", 0, 35.0f, 55.0f, false},
    {"Perch", 0, 30.0f, 60.0f, false},
    {"Sunfish", 0, 35.0f, 50.0f, false},
    {"Crappie", 0, 30.0f, 60.0f, false},
    {"Shiner", 0, 45.0f, 40.0f, false},
    {"Rock Bass", 1, 30.0f, 75.0f, false},
    {"Yellow Bullhead", 1, 20.0f, 80.0f, true},
    {"Brook Trout", 1, 40.0f, 80.0f, false},
    {"Rainbow Trout", 1, 40.0f, 85.0f, false},
    {"Smallmouth Bass", 1, 35.0f, 90.0f, false},
    {"Strongbox", 2, 0.0f, 60.0f, true},
    {"Walleye", 1, 30.0f, 85.0f, false},
    {"Channel Catfish", 2, 20.0f, 110.0f, true},
    {"Largemouth Bass", 2, 30.0f, 100.0f, false},
    {"Northern Pike", 2, 45.0f, 110.0f, false},
    {"Carp", 2, 20.0f, 100.0f, true},
    {"Sturgeon", 2, 15.0f, 130.0f, true},
    {"Muskellunge", 2, 40.0f, 120.0f, false},
    {"Gar", 2, 35.0f, 105.0f, false},
    {"Blue Catfish", 2, 20.0f, 125.0f, true},
};
} // namespace

bool AddFishingScene(DataFolderContent& content)
{
    GameObject& tableObject = CreateGameObject("Species Table", "Transform", nullptr);
    tableObject.Deactivate(kDeactivateNormal);
    auto* table = static_cast<Morrowcart::FishSpeciesTable*>(
        AddScriptBehaviour(content, tableObject, Morrowcart::kMorrowcartImageName, "FishSpeciesTable"));
    if (table == nullptr)
        return false;
    table->species = Morrowcart::NewArray<Morrowcart::FishSpecies*>(std::size(kPondSpecies));
    for (size_t id = 0; id < std::size(kPondSpecies); ++id)
    {
        const SpeciesRow& row = kPondSpecies[id];
        auto* species = script_runtime::New<Morrowcart::FishSpecies>();
        species->Construct();
        species->name = Morrowcart::NewString(row.name);
        species->id = static_cast<int32_t>(id);
        species->sizeClass = row.sizeClass;
        species->speed = row.speed;
        species->pull = row.pull;
        species->liesOnBottom = row.liesOnBottom;
        (*table->species)[id] = species;
    }
    tableObject.Activate();
    content.furtherScenes.push_back(
        {"Assets/Scenes/" + std::string(kFishingSceneName) + ".scene", {&tableObject}});
    return true;
}
