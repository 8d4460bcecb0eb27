#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Material;
struct Texture;
} // namespace OxlenEngine

namespace SpriteUI
{
struct SpriteRoot;

// Where a sprite's four vertices, UVs and colour live: an own mesh or a slot of a batch manager. The sprite
// writes into the arrays it gets here and asks the mesh to push them; only the mesh talks to the engine's
// mesh objects. Vertex order: top-left, bottom-left, bottom-right, top-right. Members in declaration order.
struct ISpriteMesh : script_runtime::ScriptInterface
{
    virtual SpriteRoot* get_Sprite() = 0;
    virtual void set_Sprite(SpriteRoot* value) = 0;
    virtual OxlenEngine::Texture* get_Texture() = 0;
    virtual OxlenEngine::Material* get_Material() = 0;
    virtual ScriptingArrayOf<OxlenEngine::Vector3>* get_vertices() = 0;
    virtual ScriptingArrayOf<OxlenEngine::Vector2>* get_uvs() = 0;
    virtual ScriptingArrayOf<OxlenEngine::Vector2>* get_uvs2() = 0;
    virtual bool get_UseUV2() = 0;
    virtual void set_UseUV2(bool value) = 0;
    // The full first set-up of the quad in this mesh.
    virtual void Init() = 0;
    virtual void PushVertices() = 0;
    // The first UV set, and the second when UseUV2.
    virtual void PushUVs() = 0;
    virtual void SetColor(OxlenEngine::Color color) = 0;
    virtual void Hide(bool hide) = 0;
    virtual bool IsHidden() = 0;
};

void RegisterISpriteMesh(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
