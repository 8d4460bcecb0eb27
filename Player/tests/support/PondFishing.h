#pragma once
#include "game/field/FishingGameBase.h"
#include "game/field/FishingMainBoard.h"
#include "game/field/PondFish.h"
#include "script_api/transforms/TransformHandle.h"

// The fishing board's fish held still at the pond's far side, out of reach of a cast close to the shore.
inline void HoldPondFishAtTheFarSide(Morrowcart::FishingMainBoard* board)
{
    OxlenEngine::Transform* own = board->get_transform();
    for (int32_t i = 0; i < own->get_childCount(); ++i)
        if (auto* fish = own->GetChild(i)->GetComponent<Morrowcart::PondFish>())
        {
            fish->speed = 0.0f;
            const OxlenEngine::Vector3 at = fish->get_transform()->get_position();
            fish->get_transform()->set_position({board->rightX - 40.0f, at.y, at.z});
        }
}

// Frames until the board shows its result (at most 400), the pond tapped whenever the hook sinks.
template <typename TapPond, typename RunFrame>
void ReelInUntilTheResult(Morrowcart::FishingMainBoard* board, TapPond tapPond, RunFrame runFrame)
{
    for (int frame = 0; frame < 400 && board->state != Morrowcart::FishingGameBase::kResults; ++frame)
    {
        if (board->state == Morrowcart::FishingGameBase::kSinking)
            tapPond();
        else
            runFrame();
    }
}
