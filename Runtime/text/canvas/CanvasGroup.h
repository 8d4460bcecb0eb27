#pragma once
#include "Runtime/objects/behaviours/Behaviour.h"

#include <cstdint>

class Transform;

// A group alpha and three switches for the subtree below a game object inside a canvas (class 225):
// whether its elements are interactable, whether they block raycasts and whether the groups above this one
// apply below it. Every change that affects the subtree is told to it as "OnCanvasGroupChanged".
//
// Stored form, after the behaviour's: "m_Alpha", "m_Interactable", "m_BlocksRaycasts",
// "m_IgnoreParentGroups", aligned.
class CanvasGroup final : public Behaviour
{
    OXLEN_CLASS(CanvasGroup, Behaviour)

public:
    CanvasGroup(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    // The behaviour's step, then the subtree told, except for a mode with both bits 1 and 4.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Keeps the alpha in [0, 1].
    void CheckConsistency() override;
    // Becoming enabled and active, or stopping being so, tells the subtree.
    void AddToManager() override;
    void RemoveFromManager() override;

    float GetAlpha() const { return m_Alpha; }
    // A value other than the stored one (compared before clamping) is stored clamped to [0, 1] and told.
    void SetAlpha(float alpha);
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }

    // "OnCanvasGroupChanged" to the game objects of the transform's hierarchy, when the game object is
    // active in the hierarchy.
    void NotifyChanged();

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// What a walk over the canvas groups gave: the product of their alphas and whether a group that ignores
// its parents ended it.
struct CanvasGroupAlpha
{
    float alpha;
    bool endedAtIgnoringGroup;
};

// Multiplies the alphas of the enabled canvas groups on the game objects from the node up the parent
// chain, stopping before the stop transform (at the top without one); a group that ignores its parents
// ends the walk after its own alpha. Whether a group's game object is active does not matter.
CanvasGroupAlpha WalkCanvasGroupAlpha(const Transform* node, const Transform* stop);
// The product alone.
float GetCanvasGroupAlpha(const Transform* node, const Transform* stop);

// Registers class 225 with its set-up (the "OnTransformParentChanged" handler).
void RegisterCanvasGroupClass();
