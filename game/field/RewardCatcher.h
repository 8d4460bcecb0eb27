#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
struct DialogScreen;

// A trigger beside a dialog screen that catches the dialog's falling rewards and credits them to it.
struct RewardCatcher : OxlenEngine::MonoBehaviour
{
    DialogScreen* dialog;
    // What every caught reward is worth to the dialog.
    int32_t value;

    // A kind-0 reward is credited (flagged or plain) and destroyed; a kind-1 one books the dialog's second
    // reward and stays; anything else is ignored.
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

void RegisterRewardCatcher(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
