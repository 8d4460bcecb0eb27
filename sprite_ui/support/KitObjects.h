#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace SpriteUI
{
// Whether a reference names a live engine object: the script API's implicit test, false for a null reference
// and for an object that has been destroyed.
inline bool Exists(OxlenEngine::Object* object)
{
    return OxlenEngine::Object::op_Implicit(object);
}

// The message options' "no receiver required".
constexpr OxlenEngine::SendMessageOptions kDontRequireReceiver =
    static_cast<OxlenEngine::SendMessageOptions>(1);
} // namespace SpriteUI
