#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace Morrowcart
{
// A reward object that falls toward a dialog's catcher: its kind (0 or 1) and its flag.
struct DialogReward : OxlenEngine::MonoBehaviour
{
    bool flag;
    int32_t kind;
};
} // namespace Morrowcart
