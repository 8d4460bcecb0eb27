#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/sprites/SpriteBase.h"

namespace SpriteUI
{
// Advances every running frame animation once per rendered frame: the animated sprites link themselves into
// an intrusive list (their own PrevAnimated/NextAnimated) when an animation starts running and unlink when it
// stops, and a coroutine of the one pump behaviour calls each one's AdvanceAnim with the real time elapsed
// since the previous frame times a speed factor. Real time runs on while the time scale is 0. The list, clock
// and flags are class-level state; a step allocates nothing.
struct SpriteAnimationPump : OxlenEngine::MonoBehaviour
{
    static SpriteAnimationPump* instance;
    static IAnimatedNode* head;
    // The object being stepped, and the one to step after it (read before the step).
    static IAnimatedNode* cursor;
    static float speedFactor;
    static float lastTime;
    static float now;
    static float elapsed;
    static float pauseStart;
    static bool paused;
    static IAnimatedNode* nextCursor;
    static bool running;
    // No pump loop is active.
    static bool loopDone;

    void Construct() { MonoBehaviour::Construct(); }

    // The pump; without a live one a new game object carrying a new pump.
    static SpriteAnimationPump* get_Instance();
    void Awake();
    // Starts the starter coroutine once.
    void StartPump();
    // Forgets the list and the instance; the sprites still listed lose their links and their animating and
    // listed flags, so that none keeps a link into the forgotten list and each rejoins a new pump when
    // played.
    void OnDestroy();
    // Links a sprite at the head (the first into an empty list makes and starts the pump); one already listed
    // stays where it is. An object that is no sprite is not linked.
    static void Add(IAnimatedNode* object);
    // Unlinks the object and clears its links (only the links of one not listed).
    static void Remove(IAnimatedNode* object);
    static void SetPaused(bool value);
    static float get_SpeedFactor() { return speedFactor; }
    // Negative factors store 0.
    static void set_SpeedFactor(float value);
    static bool get_IsRunning() { return running; }

    // Waits until no earlier loop is winding down, then starts the loop.
    script_runtime::ScriptIterator PumpStarter();
    // Steps nothing in its first frame, then the whole list once a frame.
    script_runtime::ScriptIterator PumpLoop();
};

void RegisterSpriteAnimationPump(script_runtime::ImageBuilder& image);
// Puts the class-level state back to its initial values: the kit's image registration runs it for a new
// runtime.
void ForgetSpriteAnimationPumpStatics();
} // namespace SpriteUI
