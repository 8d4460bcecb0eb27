#pragma once
#include "Runtime/testsupport/sprite_ui/EngineMeshClasses.h"
#include "game/field/GridAimLine.h"
#include "support/FieldShotFixture.h"

#include <optional>
#include <string>

namespace fishing_test
{
namespace api = OxlenEngine;

// The fishing boards' scene over the field shots' (screen, scene clock, sound player, physics and audio) with
// the engine's materials and shaders started, and grid aim lines over a segment prefab with a kit sprite: the
// head and body materials and six choice lists of two materials each ("C<list>-<index>").
class FishingSceneTest : public field_shot_test::FieldShotTest
{
protected:
    explicit FishingSceneTest(void (*registerTestImage)(script_runtime::ImageBuilder&) =
                                  &field_shot_test::RegisterNoFieldShotClasses)
        : FieldShotTest(registerTestImage)
    {
    }

    void RegisterFurtherClasses() override
    {
        FieldShotTest::RegisterFurtherClasses();
        RegisterMeshClass();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterShaderClass();
        RegisterMaterialClass();
    }
    void SetUp() override
    {
        libraries.emplace();
        FieldShotTest::SetUp();
    }
    void TearDown() override
    {
        FieldShotTest::TearDown();
        libraries.reset();
    }

    static api::Material* NewNamedMaterial(const std::string& name)
    {
        auto* material = Produce<Material>();
        material->SetName(name.c_str());
        return Handle<api::Material>(material);
    }
    // A line on an inactive game object with its four ends, the materials and the segment prefab.
    Morrowcart::GridAimLine* NewGridAimLine(const char* name)
    {
        auto* line = GameBehaviour<Morrowcart::GridAimLine>(NewGameObject(name, false), "GridAimLine");
        GameObject* segmentObject = NewPrefabObject("Segment");
        NewSprite(segmentObject, 1, 1);
        segmentObject->Activate();
        line->segmentPrefab = Handle<api::GameObject>(segmentObject);
        line->headMaterial = NewNamedMaterial("Head");
        line->bodyMaterial = NewNamedMaterial("Body");
        ScriptingArrayOf<api::Material*>** lists[] = {&line->choiceList1, &line->choiceList2,
                                                      &line->choiceList3, &line->choiceList4,
                                                      &line->choiceList5, &line->choiceList6};
        for (int32_t list = 0; list < 6; ++list)
        {
            *lists[list] = Morrowcart::NewArray<api::Material*>(2);
            for (int32_t index = 0; index < 2; ++index)
                (**lists[list])[static_cast<uint64_t>(index)] =
                    NewNamedMaterial("C" + std::to_string(list + 1) + "-" + std::to_string(index));
        }
        line->startObject = Handle<api::GameObject>(NewGameObject("Line Start"));
        line->endObject = Handle<api::GameObject>(NewGameObject("Line End"));
        line->secondStart = Handle<api::GameObject>(NewGameObject("Second Start"));
        line->secondEnd = Handle<api::GameObject>(NewGameObject("Second End"));
        return line;
    }

    std::optional<EngineMeshLibraries> libraries;
};
} // namespace fishing_test
