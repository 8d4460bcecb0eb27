/*
 * Sets up sprite tests and gives them helpers to build sprites and check the geometry that
 * results. SetUp brings up the mesh libraries, then the base fixture, then a camera; TearDown
 * undoes the first two in reverse. Tests make a sprite, run a frame if it has to be started, and
 * compare its vertices or mesh record with expected values. Resize callbacks land in one static
 * log shared by all recorders.
 */
#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/sprite_ui/EngineMeshClasses.h"
#include "sprite_ui/sprites/SpriteMesh.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitObjects.h"
#include "support/KitBehaviourFixture.h"
#include "support/TestEngineMeshes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Receives a sprite's resize callbacks in the tests' image.
struct ResizeRecorder : ScriptingObject
{
    // The list is a function-local static, so it outlives each test and must be emptied before the
    // next one.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    void OnResized(float width, float height, SpriteUI::SpriteRoot*)
    {
        // std::to_string writes six decimals, so a resize to 2 by 1.5 is logged as "2.000000 x
        // 1.500000".
        Calls().push_back(std::to_string(width) + " x " + std::to_string(height));
    }
};

inline void RegisterSpriteTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<ResizeRecorder, ScriptingObject>("Tests", "ResizeRecorder")
        .Method<&ResizeRecorder::OnResized>("OnResized");
}

// Sprites over the engine's meshes, renderers, materials and textures (EngineMeshClasses.h) and a real main
// camera looking along +z with 640 × 480 pixels of one world unit each, screen point (0, 0) casting from
// (0, 0, -10).
class SpriteTest : public KitBehaviourTest
{
protected:
    using SpriteRoot = SpriteUI::SpriteRoot;
    using SpriteMesh = SpriteUI::SpriteMesh;
    using Vector2 = OxlenEngine::Vector2;
    using Vector3 = OxlenEngine::Vector3;

    explicit SpriteTest(script_runtime::ImageRegistration registerTestImage = &RegisterSpriteTestImage)
        : KitBehaviourTest(registerTestImage)
    {
    }

    void RegisterFurtherClasses() override
    {
        KitBehaviourTest::RegisterFurtherClasses();
        RegisterEngineMeshClasses();
    }
    void SetUp() override
    {
        // Created before the base SetUp and reset after the base TearDown, so the libraries exist
        // for the whole of both.
        libraries.emplace();
        KitBehaviourTest::SetUp();
        ResizeRecorder::Calls().clear();
        camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    }
    void TearDown() override
    {
        KitBehaviourTest::TearDown();
        libraries.reset();
    }

    // A sprite of the kit's class on a new active game object (awake, not started).
    template <typename T = SpriteRoot>
    T* NewSprite(const char* className = "SpriteRoot", const char* name = "Sprite",
                 Vector3f position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        // T and className must name the same class, since the caller passes them separately.
        return AddBehaviour<T>(NewGameObject(name, position), className);
    }
    // The same, started by a frame.
    template <typename T = SpriteRoot> T* StartedSprite(const char* className = "SpriteRoot")
    {
        T* sprite = NewSprite<T>(className);
        RunFrame();
        return sprite;
    }

    // The cast is unchecked: the sprite's spriteMesh must really be a SpriteMesh.
    static SpriteMesh* OwnMesh(SpriteRoot* sprite) { return static_cast<SpriteMesh*>(sprite->spriteMesh); }
    TestEngineMeshes::MeshRecord MeshOf(SpriteRoot* sprite) { return meshes.Mesh(OwnMesh(sprite)->mesh); }
    static std::vector<Vector3> Vertices(SpriteRoot* sprite)
    {
        ScriptingArrayOf<Vector3>* vertices = sprite->spriteMesh->get_vertices();
        // Copies the elements, so a test can keep the result and compare it after the sprite
        // changes its array.
        return {vertices->Elements(), vertices->Elements() + vertices->length};
    }

    static void ExpectVector(Vector3 actual, Vector3 expected)
    {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.z, expected.z);
    }
    static void ExpectVector(Vector2 actual, Vector2 expected)
    {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
    }
    static void ExpectVertices(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected)
    {
        // A size mismatch leaves only this helper, before the loop could index past the shorter
        // list; the calling test carries on.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
        {
            SCOPED_TRACE("vertex " + std::to_string(i));
            ExpectVector(actual[i], expected[i]);
        }
    }

    // Optional so that SetUp and TearDown, not the fixture's construction, decide its lifetime.
    std::optional<EngineMeshLibraries> libraries;
    TestEngineMeshes meshes;
    OxlenEngine::Camera* camera = nullptr;
};
