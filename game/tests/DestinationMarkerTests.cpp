/*
 * Checks where the destination marker stands on the tile strip and how it moves during the wait.
 * Place derives the position from the distance between StoreIntB and ScheduledAt; Update slides
 * the marker while the wait lasts and places it again afterwards.
 */
#include "game/flow/DestinationMarker.h"
#include "game/state/GameStateStore.h"
#include "script_api/time/Time.h"
#include "support/TileStripFixture.h"

#include <cmath>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;
using TileStripSupport::TileStripTest;

class DestinationMarkerTest : public TileStripTest
{
protected:
    Morrowcart::DestinationMarker* NewMarker()
    {
        GameObject* object = NewGameObject("Marker");
        return GameBehaviour<Morrowcart::DestinationMarker>(object, "DestinationMarker");
    }
    static float X(Morrowcart::DestinationMarker* marker)
    {
        return marker->get_transform()->get_localPosition().x;
    }
};

TEST_F(DestinationMarkerTest, ThePlaceFollowsTheDistanceStillToGo)
{
    struct Case
    {
        const char* name;
        bool endless;
        int32_t travelled;
        int32_t target;
        float x;
    };
    // x = -(c x 150 x 3) / 30 = -15 c.
    const Case cases[] = {{"route, nothing travelled", false, 0, 0, 0.0f},
                          {"endless, 300 to go", true, 200, 500, -4500.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The endless case has 500 - 200 = 300 to go, so x = -15 x 300 = -4500.
        Store::RunMode = c.endless;
        Store::StoreIntB = c.travelled;
        Store::ScheduledAt = c.target;
        Morrowcart::DestinationMarker* marker = NewMarker();
        marker->Place();
        EXPECT_FLOAT_EQ(X(marker), c.x);
        EXPECT_TRUE(marker->placed);
    }
}

TEST_F(DestinationMarkerTest, TheThreeSecondsOfTheWaitMoveTheMarkerFifteenTimesTheDayDistance)
{
    Store::RunMode = true;
    Store::StoreIntB = 0;
    Store::ScheduledAt = 0;
    Morrowcart::DestinationMarker* marker = NewMarker();
    marker->Place();
    const float start = X(marker);
    // As many updates as fill 3 seconds at the current step. Rounding matters: a plain cast could
    // drop a frame when the quotient falls just below a whole number.
    const int frames = static_cast<int>(std::lround(3.0f / api::Time::get_deltaTime()));
    for (int frame = 0; frame < frames; ++frame)
        marker->Update();
    // 15 x 30 = 450 units in 3 seconds, or 150 a second. The tolerance takes up the float error of
    // adding many small steps.
    EXPECT_NEAR(X(marker) - start, 15.0f * 30.0f, 1e-2f);
    EXPECT_FALSE(marker->placed);

    // Once the wait is over the marker is placed again; a realign places it on the second frame after.
    run->state = 4;
    marker->Update();
    EXPECT_FLOAT_EQ(X(marker), start);
    // Place gives 0 here because both store values are 0, so 99 shows which Update moved the
    // marker.
    marker->get_transform()->set_localPosition({99.0f, 0.0f, 0.0f});
    marker->RequestRealign();
    marker->Update();
    EXPECT_FLOAT_EQ(X(marker), 99.0f);
    marker->Update();
    EXPECT_FLOAT_EQ(X(marker), start);
}
} // namespace
