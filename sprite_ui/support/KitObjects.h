#pragma once
#include "script_api/materials/Materials.h"
#include "script_api/math/Vector2.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/textures/Textures.h"

namespace SpriteUI
{
// Whether a reference names a live engine object: the script API's implicit test, false for a null reference
// and for an object that has been destroyed.
inline bool Exists(OxlenEngine::Object* object)
{
    return OxlenEngine::Object::op_Implicit(object);
}

// The reference when it names a live object: null for null and for a destroyed object.
template <typename T> T* Alive(T* object)
{
    return Exists(object) ? object : nullptr;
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

// The material's main texture; null without a live material.
inline OxlenEngine::Texture* MainTextureOf(OxlenEngine::Material* material)
{
    return Exists(material) ? material->get_mainTexture() : nullptr;
}

// The renderer's shared material; null without a live renderer or material.
inline OxlenEngine::Material* SharedMaterialOf(OxlenEngine::Renderer* renderer)
{
    return Exists(renderer) ? Alive(renderer->get_sharedMaterial()) : nullptr;
}

// The texture's width and height in pixels; (0, 0) without a live texture.
inline OxlenEngine::Vector2 PixelSizeOf(OxlenEngine::Texture* texture)
{
    if (!Exists(texture))
        return {0.0f, 0.0f};
    return {static_cast<float>(texture->get_width()), static_cast<float>(texture->get_height())};
}

// The message options' "no receiver required".
constexpr OxlenEngine::SendMessageOptions kDontRequireReceiver =
    static_cast<OxlenEngine::SendMessageOptions>(1);
} // namespace SpriteUI
