#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/PooledLinkedList.h"
#include "sprite_ui/tweens/KitAnimation.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct KitTransition;

// The tween pump: one behaviour (made on first use) whose coroutine steps every running tween once a frame on
// real time, newest first, and one pool of idle tweens per kind. Its state is static.
struct KitAnimationPump : OxlenEngine::MonoBehaviour
{
    using AnimationList = PooledLinkedList<KitAnimation>;

    static KitAnimationPump* instance;
    // One pool per kind, indexed by AnimType (a pool is made when a tween of its kind first comes back).
    static ScriptingArrayOf<AnimationList*>* pools;
    static AnimationList* runningList;
    static bool pumpIsRunning;
    static bool pumpIsDone;
    static float timeScale;
    static float lastStepTime;
    static float pauseStart;

    void Construct() { MonoBehaviour::Construct(); }

    // The pump, made on a new game object when there is none (or it was destroyed).
    static KitAnimationPump* get_Instance();
    static bool get_Exists();
    static float get_TimeScale() { return timeScale; }
    // Never below 0.
    static void set_TimeScale(float value) { timeScale = value > 0.0f ? value : 0.0f; }

    // An idle tween of the kind (the last one given back), else a new one.
    static KitAnimation* GetAnimation(AnimType type);
    static void ReturnAnimation(KitAnimation* animation);
    // A new tween of the kind's class; none for a value outside 0 to 20.
    static KitAnimation* CreateAnimation(AnimType type);

    // Takes the tween into the running list (unless it is running) and starts the pump.
    void AddAnimation(KitAnimation* animation);
    void StartPump();
    // Starts each element's tween on the transition's sub-subjects (colour kinds) and main subject, tracking
    // the running ones in the transition.
    void PlayTransition(KitTransition* transition);

    // Stops a tween where it is, or at its end with the flag; its completion callback fires before it is
    // pooled. Nothing for a tween that is not running.
    static void StopAnimation(KitAnimation* animation) { StopAnimationAtEnd(animation, false); }
    static void StopAnimationAtEnd(KitAnimation* animation, bool end);
    // The same for every running tween whose subject is the object (reference identity), and of the kind.
    static void StopSubject(ScriptingObject* subject) { StopSubjectAtEnd(subject, false); }
    static void StopSubjectAtEnd(ScriptingObject* subject, bool end);
    static void StopSubjectOfType(ScriptingObject* subject, AnimType type, bool end);
    static void EndAnimation(ScriptingObject* subject) { StopSubjectAtEnd(subject, true); }
    // Drops the subject's tweens without callbacks.
    static void ClearAnimations(ScriptingObject* subject);
    static void EndAll();
    static void StopAll();
    static void PauseAll();
    static void UnpauseAll();
    static int32_t get_RunningCount();
    static void ClearAll();

    // Engine messages.
    void Awake();
    void OnDestroy();
    void OnApplicationPause(bool pause);

    // The coroutines: waits for an earlier loop to end, then runs the loop; the loop steps every frame.
    static script_runtime::ScriptIterator StartPumpWhenDone(KitAnimationPump* pump);
    static script_runtime::ScriptIterator PumpLoop();
    // One pass over the running list with the delta.
    static void StepAll(float delta);
};

// Forgets the pump's statics (a new runtime makes a new heap).
void ForgetKitAnimationPump();
void RegisterKitAnimationPump(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
