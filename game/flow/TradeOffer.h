#pragma once
#include "Platform/script_runtime/CoreTypes.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One trade of the hub's trading panel: an amount of one supply kind received for an amount of another kind
// paid, and the sentence that offers it. Built once by its constructor.
struct TradeOffer : ScriptingObject
{
    ScriptingString* Text;
    int32_t ReceiveKind;
    int32_t ReceiveAmount;
    int32_t PayKind;
    int32_t PayAmount;

    // The kinds and amounts drawn (the pay kind drawn again until it differs), then the sentence of one of
    // four templates.
    void Construct();
    // The kind the player lacks most, each test that applies taken with probability one half; a random kind
    // when none is taken.
    static int32_t PickReceiveKind();
};

void RegisterTradeOffer(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
