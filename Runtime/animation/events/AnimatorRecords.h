#pragma once
#include <cstdint>

// The state record an Animator attaches to the events it fires (nine 32-bit fields, 36 bytes), copied as is
// into the script event.
struct AnimatorStateInfo
{
    int32_t stateHash = 0;
    int32_t pathHash = 0;
    int32_t fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 0.0f;
    float speedMultiplier = 0.0f;
    int32_t tagHash = 0;
    int32_t loop = 0;
};
static_assert(sizeof(AnimatorStateInfo) == 36);

// The clip record an Animator attaches to its events: the clip's instance ID (0 once the clip is gone) and
// its weight (8 bytes).
struct AnimatorClipInfo
{
    int32_t clipInstanceID = 0;
    float weight = 0.0f;
};
static_assert(sizeof(AnimatorClipInfo) == 8);
