#pragma once
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/foundation/containers/DynamicArray.h"

#include <span>

class Animator;

// The Animator's frame, in two passes over the Animators of one Director phase. Pass 1 steps their time,
// evaluates their playable graphs on worker jobs (one job group), fires their clips' events and sends the
// state machine behaviours' enter, exit and update messages (destroy-immediate forbidden), then applies the
// root motion on the main thread. Pass 2 makes an optimised Animator's global skeleton pose on worker jobs
// (one job group), writes the evaluated values to the bound properties and transforms and records a frame in
// record mode. A forced pass (the culling's catch-up) ignores the enabled flag and steps the state machines
// itself. Human pose and IK layers are not made yet.
void PrepareAndEvaluate(std::span<Animator* const> animators, float frameDelta, bool forced);
void WriteAndIK(std::span<Animator* const> animators, float frameDelta, bool forced);

// Main thread: the clip events the last evaluation collected, fired on the game object's behaviours in
// their direction of travel, then forgotten; nothing while the fire-events flag is off.
void FireAnimatorEvents(Animator& animator);
// The evaluation of one Animator (a worker job): the graph into the avatar output, the root-motion results
// and the motion composed into the avatar transform.
void EvaluateAnimator(Animator& animator);
// The output step of one Animator (a worker job, once per pass 2): an optimised generic Animator's values
// made into the global skeleton pose, its root at the avatar transform, and the pose marked ready for the
// skinning and the exposed transforms. An Animator with a transform hierarchy takes its values in the writes.
void ComputeSkeletonOutput(Animator& animator);
// Main thread: "OnAnimatorMove" to the game object when it handles it, else the built-in root motion
// ("OnAnimatorMoveBuiltin" for a physics body or character controller, or the transform placed at the avatar
// transform), then the bound root values; the avatar transform then follows the transform.
void DeliverRootMotion(Animator& animator);

// The Director phase callbacks of the two passes.
void RunAnimatorEvaluationPhase(const dynamic_array<PhaseBinding>& bindings);
void RunAnimatorWritePhase(const dynamic_array<PhaseBinding>& bindings);
