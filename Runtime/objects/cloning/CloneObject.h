#pragma once
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/cloning/CloneRemapTable.h"

// A deep copy of the object, named with "(Clone)" appended and woken as cloned. A game object, or a
// component of one, copies the whole hierarchy below that game object (the answer is then the copy of the
// source itself); references between copied objects point at the copies, references to anything else stay.
// Any other object is copied alone. Null only when no run-time instance ID is left.
Object* CloneObject(Object& source);
// The same, with the copy's transform placed at the world position and rotation before it is woken.
Object* CloneObject(Object& source, const Vector3f& position, const Quaternionf& rotation);

// Produces the copies (recording them in the table), copies their data and answers the source's copy,
// without naming or waking anything.
Object* CloneObjectImpl(Object& source, CloneRemapTable& table);
// Clears the hide flags of every copy of the table and wakes the copies as cloned.
void AwakeClonedObjects(const CloneRemapTable& table);
