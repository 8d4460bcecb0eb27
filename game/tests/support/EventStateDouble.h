#pragma once
#include "game/content/EventStateView.h"
#include "game/state/GameStateStore.h"

#include <map>
#include <string>

// The game flow's stage texts and supply counters for the text database: "stage 0" to "stage 5" by the
// store's stage index, "no stage" for any other, the counters as set (0 when not set). Installed while it
// lives.
class EventStateDouble : public Morrowcart::EventStateView
{
public:
    EventStateDouble() { SetInstance(this); }
    ~EventStateDouble() override { SetInstance(nullptr); }

    std::string GetStageText() override
    {
        const int32_t index = Morrowcart::GameStateStore::get_StageIndex();
        return index >= 0 && index <= 5 ? "stage " + std::to_string(index) : "no stage";
    }
    int32_t GetSupply(int32_t kind) override
    {
        ++supplyReads;
        return supplies[kind];
    }

    std::map<int32_t, int32_t> supplies;
    int supplyReads = 0;
};
