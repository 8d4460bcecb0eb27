#pragma once
#include "Runtime/animation/playables/AnimationPlayable.h"

// The steps an Animator runs on its graph of animation playables: binding (every playable's evaluation
// memory made, parents first) and unbinding (children first), and the two steps around the evaluation of the
// root: the output prepared for writing, and afterwards every value nothing wrote taken from the defaults and
// the accumulated motion turned into velocities.

// AllocateMemory on the root, then on its connected inputs depth first in input order.
void AllocateGraphMemory(AnimationPlayable& root,
                         const vantor::AnimationPlayableEvaluationConstant& constant);
// The connected inputs' memory depth first in input order, then the root's.
void ReleaseGraphMemory(AnimationPlayable& root);

// The value mask all false; with root motion or for a human the motion output reset; for a human the human
// poses reset.
void BeginEvaluation(const vantor::AnimationPlayableEvaluationConstant& constant,
                     vantor::AnimationPlayableEvaluationOutput& output);
// The value mask inverted (it then marks what nothing wrote) and those values taken from the defaults; with
// root motion or for a human the motion output's time step set to the avatar input's delta time and, unless
// velocities blend linearly, the accumulated velocities divided by it (0 for a time step of 0).
void EndEvaluation(const vantor::AnimationPlayableEvaluationConstant& constant,
                   const vantor::AnimationPlayableEvaluationInput& input,
                   vantor::AnimationPlayableEvaluationOutput& output);

// Motion output reset and human poses reset as the constant asks: the start of an output nothing writes.
void ResetEvaluationMotion(const vantor::AnimationPlayableEvaluationConstant& constant,
                           vantor::AnimationPlayableEvaluationOutput& output);

// The input's human mask, the full mask when it names none.
vantor::HumanPoseMask InputHumanMask(const vantor::AnimationPlayableEvaluationInput& input);
