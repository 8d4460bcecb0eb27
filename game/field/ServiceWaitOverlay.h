#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
// Covers its scene while the game waits for the platform service: a message with one to three cycling dots,
// a cancel hint after 15 s of waiting, and any button shortly after it cancels the wait. It closes by itself
// once the app object is ready.
struct ServiceWaitOverlay : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* label;
    OxlenEngine::GameObject* cancelHint;
    // The scene clock from which the 15 s count.
    float waitStart;
    int32_t dots;
    float dotTimer;

    static constexpr float kHintDelay = 15.0f;
    // After the hint shows, a button cancels only once this much more time has passed.
    static constexpr float kCancelGrace = 0.75f;
    static constexpr float kDotStep = 0.25f;
    static constexpr int32_t kRightShift = 303;

    // dots 1.
    void Construct();
    // Shows the label when the service needs the wait, the overlay option is clear and this is the
    // overlay's scene; otherwise deactivates the overlay.
    void Start();
    void Update();
    // With the hint showing and its grace passed: the pending waits stop and the overlay closes.
    void TryCancel();

private:
    void Close();
    void ShowMessage(bool cancelOffered);
};

void RegisterServiceWaitOverlay(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
