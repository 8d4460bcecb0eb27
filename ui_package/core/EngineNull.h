#pragma once
#include "script_api/format/ObjectText.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <string>

namespace UIPackage
{
// The package's null test of engine objects: a null reference, or a handle whose engine object is gone
// (engine-object equality with null).
inline bool IsEngineNull(OxlenEngine::Object* object)
{
    return OxlenEngine::Object::op_Equality(object, nullptr);
}

inline bool IsAlive(OxlenEngine::Object* object)
{
    return !IsEngineNull(object);
}

// Engine-object equality: both null, or the same engine object (a destroyed one equals null).
inline bool EngineEqual(OxlenEngine::Object* lhs, OxlenEngine::Object* rhs)
{
    return OxlenEngine::Object::op_Equality(lhs, rhs);
}

// The text of an object in the package's texts: its own ToString, or nothing for an engine-null one.
inline std::string TextOf(OxlenEngine::Object* object)
{
    return IsEngineNull(object) ? std::string() : OxlenEngine::ObjectText(object);
}
} // namespace UIPackage
