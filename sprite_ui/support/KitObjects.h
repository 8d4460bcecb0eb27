#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/objects/HandleCasts.h"

namespace SpriteUI
{
// Whether a reference names a live engine object: the script API's implicit test, false for a null reference
// and for an object that has been destroyed.
inline bool Exists(OxlenEngine::Object* object)
{
    return OxlenEngine::Object::op_Implicit(object);
}

// The reference as the class an operation needs: null for null, a destroyed object or another class.
template <typename T> T* ExistingAs(OxlenEngine::Object* object)
{
    return Exists(object) ? OxlenEngine::AsInstanceOf<T>(object) : nullptr;
}

// The game object's first component of the class, else a new one; null without a live game object.
template <typename T> T* ComponentOrNew(OxlenEngine::GameObject* gameObject)
{
    if (!Exists(gameObject))
        return nullptr;
    T* component = gameObject->GetComponent<T>();
    return component != nullptr ? component : gameObject->AddComponent<T>();
}

// The message options' "no receiver required".
constexpr OxlenEngine::SendMessageOptions kDontRequireReceiver =
    static_cast<OxlenEngine::SendMessageOptions>(1);
} // namespace SpriteUI
