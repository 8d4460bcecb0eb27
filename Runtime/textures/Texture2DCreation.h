#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/objects/Object.h"

class Texture2D;

// A new 2D texture for engine code: made under the label, registered, reset and woken with the mode; null
// when it cannot be made or registered.
Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemoryLabel label);
