// The fishing scene in the player: the default data folder's "Fishing" scene brings the pond's species table.
#include "game/field/FishSpecies.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "support/GameScenesFixture.h"
#include "tools/datafolder/FishingScene.h"

#include <set>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Morrowcart::FishSpecies;
using Morrowcart::FishSpeciesTable;

class FishingSceneTest : public GameScenesTest
{
};

TEST_F(FishingSceneTest, TheSpeciesTableHoldsTwentyOneSpeciesOfTheBookOneOfWhichDoesNotSwim)
{
    FishSpeciesTable::InitializeStatics();
    api::Application::LoadLevel(Morrowcart::NewString(kFishingSceneName));
    for (int frame = 0; frame < 20 && !api::Object::op_Implicit(FishSpeciesTable::get_Instance()); ++frame)
        RunFrame();
    ASSERT_TRUE(api::Object::op_Implicit(FishSpeciesTable::get_Instance()));
    ScriptingArrayOf<FishSpecies*>& all = *FishSpeciesTable::get_Instance()->species;
    ASSERT_EQ(all.length, 21u);
    std::set<std::string> names;
    int32_t still = 0;
    int32_t bottom = 0;
    for (int32_t id = 0; id <= 20; ++id)
    {
        FishSpecies* species = FishSpeciesTable::Find(id);
        ASSERT_NE(species, nullptr) << id;
        EXPECT_EQ(species, all[static_cast<uint64_t>(id)]);
        names.insert(Morrowcart::Utf8(species->name));
        EXPECT_GE(species->sizeClass, 0) << id;
        EXPECT_LE(species->sizeClass, 2) << id;
        EXPECT_GT(species->pull, 0.0f) << id;
        still += species->speed == 0.0f ? 1 : 0;
        bottom += species->liesOnBottom ? 1 : 0;
    }
    EXPECT_EQ(names.size(), 21u) << "every species has a name of its own";
    EXPECT_EQ(still, 1);
    EXPECT_GT(bottom, 0);
    EXPECT_EQ(FishSpeciesTable::Find(11)->speed, 0.0f);
}
} // namespace
