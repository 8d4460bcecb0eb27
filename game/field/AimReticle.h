#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A reticle of four pieces that close in on an aim point while player one's actor holds still. Fired (by
// name, from outside), the actor shoots at a point between the pieces; left alone, the reticle goes a while
// after the pieces have closed, without a shot.
struct AimReticle : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* leftPiece;
    OxlenEngine::GameObject* rightPiece;
    OxlenEngine::GameObject* bottomPiece;
    OxlenEngine::GameObject* topPiece;
    OxlenEngine::GameObject* centrePiece;
    float spread;
    float speed;
    float holdTime;
    // The scene-clock time the pieces closed; below 0 until then.
    float stamp;

    // Spread 100, speed 100, hold time 1 second.
    void Construct();
    // The field hold on; the pieces moved out by the spread.
    void Start();
    // The pieces close while the left one is left of −24; then, after the hold time, the hold is released
    // and the reticle goes.
    void Update();
    // Player one's actor shoots toward a random point between the pieces, 10 units inside them; the hold is
    // released and the reticle goes.
    void Fire();

private:
    void Finish();
};

void RegisterAimReticle(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
