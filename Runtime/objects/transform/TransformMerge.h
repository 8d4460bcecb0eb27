#pragma once

class Transform;

// Moves the source's place in the hierarchy to the target, for a game object that ends up with one of two
// transforms: the target takes the source's change-listener flag and, when it has no parent, the source's
// place among its parent's children (otherwise the source just leaves that list); the source's children
// that the target does not hold yet become the target's. With copy-values the target also takes the
// source's local position, rotation and scale (a rect transform target also takes the position as its
// anchored position).
void MergeTransformInto(Transform& source, Transform& target, bool copyValues);
