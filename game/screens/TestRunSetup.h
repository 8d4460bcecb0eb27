#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A game scene started directly in a development build: without a prepared run (no named leader and no
// set-up under way) or without the app services, the services are made from their prefab and the store holds
// a test run: a random look and stage, five named members, full supplies and the slot's texts cleared. A
// release build changes nothing.
struct TestRunSetup : OxlenEngine::MonoBehaviour
{
    // Holds the app life cycle and the other app services.
    OxlenEngine::GameObject* servicesPrefab;
    // The leader killed once named.
    bool killLeader;
    // The travelled distance 5700 instead of 0.
    bool highCounter;
    bool endless;
    // Kept for the scenes that set it; nothing here reads it.
    bool spareFlag;

    // spareFlag true.
    void Construct();
    void Start();
};

void RegisterTestRunSetup(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
