#pragma once
#include "sprite_ui/support/EngineKitMeshes.h"
#include "support/EngineMeshClasses.h"
#include "support/SpriteFixture.h"

#include <optional>
#include <vector>

// Sprites over the engine's meshes, renderers, materials and textures (EngineMeshClasses.h) through the
// engine's kit meshes; the scene double still answers the camera queries.
class EngineSpriteTest : public SpriteTest
{
protected:
    explicit EngineSpriteTest(script_runtime::ImageRegistration registerTestImage = &RegisterSpriteTestImage)
        : SpriteTest(registerTestImage, false)
    {
    }

    void RegisterFurtherClasses() override
    {
        SpriteTest::RegisterFurtherClasses();
        RegisterEngineMeshClasses();
    }
    void SetUp() override
    {
        libraries.emplace();
        SpriteTest::SetUp();
    }
    void TearDown() override
    {
        SpriteTest::TearDown();
        libraries.reset();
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
        auto* mesh = static_cast<OxlenEngine::Mesh*>(OwnMesh(sprite)->mesh);
        return {ElementsOf(mesh->get_vertices()), ElementsOf(mesh->get_uv()),
                ElementsOf(mesh->get_colors32()), ElementsOf(mesh->get_triangles())};
    }

    std::optional<EngineMeshLibraries> libraries;
    SpriteUI::EngineKitMeshes engineMeshes;
    ScopedService<SpriteUI::KitMeshes> engineMeshService{&engineMeshes};
};
