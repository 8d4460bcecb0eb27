#pragma once
#include "Runtime/objects/Object.h"

#include <cstdint>

// Destroys one object; the caller holds the registry lock. The object's listeners hear event 2 and the
// list is freed, the object leaves the map, runs Object::CleanupBeforeDestroy, loses its ID and its
// script side, and its memory is released with its own label.
void DestroySingleObject(Object* object);
// The steps of DestroySingleObject before the memory is released; DeleteObject finishes the object.
void TeardownObject(Object* object);
// Runs the destructor and releases the memory with the object's label; no registry work.
void DeleteObject(Object* object);

// Destroys the object under the registry lock; a persistent object is first detached from its file and
// recorded there as destroyed. Null does nothing.
void DestroyObjectInternal(Object* object);
// The persistent manager forgets the ID; then the registered object of the ID, if any, is destroyed.
void DestroyObjectByInstanceID(int32_t instanceID);
