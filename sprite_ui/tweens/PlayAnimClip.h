#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/tweens/KitAnimation.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// Hands a named clip to the game object's Animation component when its delay has run out (played, or blended
// when a fade length or weight is given) and runs until the clip no longer plays. Its own step: no pause, no
// ping-pong, no repetition. Ping-pong off when made.
struct PlayAnimClip : KitAnimation
{
    OxlenEngine::GameObject* subject;
    ScriptingString* clipName;
    bool clipStarted;
    float blendWeight;

    static PlayAnimClip* Make();
    void Construct();
    // Takes an instance from the pump's pool and starts it.
    static PlayAnimClip* Do(OxlenEngine::GameObject* subject, ScriptingString* clipName,
                            CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate,
                            float blendWeight, float duration, float delay);
    // Starts nothing for a null object or one without an Animation component.
    void StartClip(OxlenEngine::GameObject* subject, ScriptingString* clipName,
                   CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate,
                   float blendWeight, float duration, float delay);

    bool Start(OxlenEngine::GameObject* gameObject, KitAnimationParams* parms) override;
    void DoAnim() override {}
    // The wait, then the clip's request, then the wait for its end. An object or Animation component gone
    // after the delay finishes the tween once and takes it out of the pump, writing nothing.
    bool Step(float timeDelta) override;
    ScriptingObject* GetSubject() override { return subject; }
};

void RegisterPlayAnimClip(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
