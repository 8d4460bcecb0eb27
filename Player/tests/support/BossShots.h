#pragma once
#include "Platform/UIKit/TouchDispatcher.h"
#include "game/field/AimingActor.h"
#include "game/field/BossBody.h"
#include "game/field/FieldController.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/RunViewPoints.h"

#include <gtest/gtest.h>

// Bar A refilled, a finger drags from player one's actor to the right and lifts: the actor shoots at the
// boss. The shot flies 75 units a frame of 1/8 s, so the standing boss is put 150 right of the actor, where
// the shot's second step meets its hit box. `runFrame` runs one frame of the player, `now` reads its clock.
inline void ShootTheBossFromTheLeft(const RunViewPoints& view, TouchDispatcher& fingers,
                                    Morrowcart::AimingActor* actor, Morrowcart::BossBody* boss,
                                    void (*runFrame)(), double (*now)())
{
    for (int frame = 0; frame < 200 && !Morrowcart::FieldController::BarAFull; ++frame)
        runFrame();
    ASSERT_TRUE(Morrowcart::FieldController::BarAFull);
    const OxlenEngine::Vector3 from = actor->get_transform()->get_position();
    boss->get_transform()->set_position({from.x + 150.0f, from.y, 0.0f});
    const CGPoint start = view.Over(from.x, from.y);
    fingers.ContactBegan(2, start, now());
    runFrame();
    CGPoint at = start;
    for (int frame = 1; frame <= 4; ++frame)
    {
        at = CGPoint{start.x + view.Points(12.0f * static_cast<float>(frame)), start.y};
        fingers.ContactMoved(2, at, now());
        runFrame();
    }
    fingers.ContactEnded(2, at, now());
    runFrame();
    runFrame();
}
