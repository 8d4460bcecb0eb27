#pragma once

struct ScriptingObject;

// The native side of the script call that loads a resource by path and type: the container entries of the
// path are tried in order (each with its dependencies loaded first); the first whose script object is of
// the type answers, or, for a game object, its first component of the type. Then it waits for the procedural
// textures to finish. Null when no entry answers, and when no script runtime or resource manager exists; a
// null type raises the null-argument error.
ScriptingObject* LoadResourceForScripting(const char* path, ScriptingObject* type);
