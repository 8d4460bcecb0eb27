/*
 * Describes the sprite mesh interface to the script runtime as a chain of abstract methods, with
 * no code behind them.
 */
#include "sprite_ui/sprites/ISpriteMesh.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/materials/Materials.h"
#include "script_api/textures/Textures.h"
#include "sprite_ui/sprites/SpriteRoot.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void RegisterISpriteMesh(script_runtime::ImageBuilder& image)
{
    // Names and signatures are written out here and not taken from the C++ members, so a change to
    // the interface struct has to be repeated in this list by hand. The entries follow the
    // struct's declaration order.
    image.Interface<ISpriteMesh>("", "ISpriteMesh")
        .AbstractMethod<SpriteRoot*()>("get_Sprite")
        .AbstractMethod<void(SpriteRoot*)>("set_Sprite")
        .AbstractMethod<api::Texture*()>("get_Texture")
        .AbstractMethod<api::Material*()>("get_Material")
        .AbstractMethod<ScriptingArrayOf<api::Vector3>*()>("get_vertices")
        .AbstractMethod<ScriptingArrayOf<api::Vector2>*()>("get_uvs")
        .AbstractMethod<ScriptingArrayOf<api::Vector2>*()>("get_uvs2")
        .AbstractMethod<bool()>("get_UseUV2")
        .AbstractMethod<void(bool)>("set_UseUV2")
        .AbstractMethod<void()>("Init")
        .AbstractMethod<void()>("PushVertices")
        .AbstractMethod<void()>("PushUVs")
        .AbstractMethod<void(api::Color)>("SetColor")
        .AbstractMethod<void(bool)>("Hide")
        .AbstractMethod<bool()>("IsHidden");
}
} // namespace SpriteUI
