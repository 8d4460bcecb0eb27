#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/Object.h"

// Texts that name objects in script output and engine messages.

// "null" for null; else the object's name and, in parentheses, its script's class name for a script
// behaviour or "OxlenEngine." and its class name for anything else.
EngineString ObjectToString(Object* object);

// The names from the root down to a game object (or to a component's game object), joined by "/"; empty
// for other objects and for null.
EngineString GetHierarchyPath(Object* object);

// `Scene hierarchy path "<path>"` when the path is not empty; else empty.
EngineString GetHierarchyPathText(Object* object);
