#pragma once

class Transform;

namespace vantor
{
struct AvatarConstant;
} // namespace vantor

// The transform of the hierarchy the avatar's skeleton fits best. Every transform (depth first, the given one
// first) is a candidate: with a transform hierarchy it scores the skeleton nodes matched downwards from it by
// path hash, without one the skeleton names matched by its direct children's names. The first best
// candidate wins; the given transform when nothing matches or the avatar has no skeleton.
Transform& FindAvatarRoot(Transform& ownTransform, const vantor::AvatarConstant& avatar,
                          bool hasTransformHierarchy);
