#include "Runtime/meshes/tests/MeshRendererFixture.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/objects/gameobject/ComponentRules.h"
#include "Runtime/objects/gameobject/RemoveComponent.h"
#include "Runtime/rendering/camera/Camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Stand-ins of the text mesh and the flare layer under their real IDs; the renderers and the camera are the
// real classes.
class TextMesh : public Component
{
    OXLEN_CLASS_WITH_ID(TextMesh, Component, ClassID::TextMesh, false)

public:
    using Component::Component;
};

class FlareLayer : public Component
{
    OXLEN_CLASS_WITH_ID(FlareLayer, Component, ClassID::FlareLayer, false)

public:
    using Component::Component;
};

class MeshComponentRulesTest : public MeshRendererTest
{
protected:
    void RegisterClasses() override
    {
        // The base registration runs first because the tests also create or name the mesh renderer
        // and mesh filter classes, which are not registered here.
        MeshRendererTest::RegisterClasses();
        RegisterCameraClass();
        RegisterClassOf<TextMesh>();
        RegisterClassOf<FlareLayer>();
    }

    // Copies the set in its own iteration order, so ElementsAre checks the order of the classes as
    // well as their presence.
    static std::vector<int32_t> Listed(const ComponentClassSet& classes)
    {
        return std::vector<int32_t>(classes.begin(), classes.end());
    }
    static std::vector<std::string> ClassNames(const GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
            names.push_back(gameObject.GetComponentAtIndex(index).GetClassName());
        return names;
    }
};
} // namespace

TEST_F(MeshComponentRulesTest, TheMeshClassesCarryTheirRules)
{
    EXPECT_THAT(Listed(FindRequiredComponentClasses(ClassID::MeshRenderer)), ElementsAre(ClassID::Transform));
    EXPECT_THAT(Listed(FindRequiredComponentClasses(ClassID::MeshFilter)), ElementsAre(ClassID::Transform));
    EXPECT_THAT(Listed(FindConflictingComponentClasses(ClassID::MeshRenderer)),
                ElementsAre(ClassID::SpriteRenderer));
    // The filter conflicts with the text mesh, while the renderer above does not, which lets a
    // text mesh sit beside a MeshRenderer but not beside a MeshFilter.
    EXPECT_THAT(Listed(FindConflictingComponentClasses(ClassID::MeshFilter)),
                ElementsAre(ClassID::TextMesh, ClassID::SpriteRenderer));
    EXPECT_FALSE(AllowsMultipleComponentsOfClass(ClassID::MeshRenderer));
}

TEST_F(MeshComponentRulesTest, ATextMeshBringsAMeshRendererAndIsRefusedNextToAMeshFilter)
{
    GameObject& label = NewGameObject();
    ASSERT_NE(AddComponentInternal(label, ClassID::TextMesh, nullptr, nullptr), nullptr);
    // One call adds the whole chain: TextMesh needs MeshRenderer, which needs Transform, and each
    // requirement stands before the component that needs it.
    EXPECT_THAT(ClassNames(label), ElementsAre("Transform", "MeshRenderer", "TextMesh"));

    GameObject& drawn = NewGameObject();
    ASSERT_NE(AddComponentInternal(drawn, ClassID::MeshFilter, nullptr, nullptr), nullptr);
    EngineString error;
    EXPECT_EQ(AddComponentInternal(drawn, ClassID::TextMesh, nullptr, &error), nullptr);
    EXPECT_NE(error.find("conflicts with the existing 'MeshFilter'"), EngineString::npos) << error;
    // The refused add leaves no trace: no MeshRenderer was brought in ahead of the conflict
    // check's failure.
    EXPECT_THAT(ClassNames(drawn), ElementsAre("Transform", "MeshFilter"));
}

TEST_F(MeshComponentRulesTest, ACameraThatAFlareLayerNeedsCannotBeRemoved)
{
    GameObject& eye = NewGameObject();
    Component* camera = AddComponentInternal(eye, ClassID::Camera, nullptr, nullptr);
    ASSERT_NE(AddComponentInternal(eye, ClassID::FlareLayer, nullptr, nullptr), nullptr);
    EngineString error;
    // CanRemoveComponent only answers and fills the error; the camera stays attached.
    EXPECT_FALSE(CanRemoveComponent(*camera, &error));
    EXPECT_EQ(error, "Can't remove Camera because FlareLayer depends on it");
}
