#pragma once
#include "support/SpriteFixture.h"

#include <vector>

// Sprites whose tests read a sprite's engine mesh as typed arrays (colours to 8 bits) and add skinned
// renderers.
class EngineSpriteTest : public SpriteTest
{
protected:
    explicit EngineSpriteTest(script_runtime::ImageRegistration registerTestImage = &RegisterSpriteTestImage)
        : SpriteTest(registerTestImage)
    {
    }

    static OxlenEngine::SkinnedMeshRenderer* AddSkinnedMeshRenderer(GameObject* gameObject)
    {
        return HandleOf<OxlenEngine::GameObject>(gameObject)
            ->AddComponent<OxlenEngine::SkinnedMeshRenderer>();
    }
    static std::vector<Vector3> MeshVertices(OxlenEngine::Object* mesh)
    {
        return ElementsOf(static_cast<OxlenEngine::Mesh*>(mesh)->get_vertices());
    }

    // The arrays of a sprite's own engine mesh, read through its script getters (colours to 8 bits).
    struct MeshArrays
    {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<OxlenEngine::Color32> colors;
        std::vector<int32_t> triangles;
    };
    static MeshArrays ArraysOf(SpriteRoot* sprite)
    {
        OxlenEngine::Mesh* mesh = OwnMesh(sprite)->mesh;
        return {ElementsOf(mesh->get_vertices()), ElementsOf(mesh->get_uv()),
                ElementsOf(mesh->get_colors32()), ElementsOf(mesh->get_triangles())};
    }
};
