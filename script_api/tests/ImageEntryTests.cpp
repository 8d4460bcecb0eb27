#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "support/ScriptApiFixture.h"

namespace
{
using namespace OxlenEngine;

class ImageEntryTest : public ScriptApiTest
{
};

TEST_F(ImageEntryTest, EveryBindingSlotNameResolvesToARegisteredNative)
{
    int slots = 0;
    for (std::span<NamedBindingSlot> table : AllBindingSlotTables())
        for (NamedBindingSlot& slot : table)
        {
            EXPECT_NE(ResolveBinding(slot.fullName), nullptr) << slot.fullName;
            ++slots;
        }
    EXPECT_EQ(slots, 4 + 30 + 7 + 7 + 4 + 3 + 10 + 26 + 11 + 8 + 1 + 3 + 3 + 9 + 2 + 1 + 2 + 13 + 3 + 6);
}

TEST_F(ImageEntryTest, TheCommonEntriesBuiltSoFarResolveOnTheImage)
{
    ReportCapture missingEntries;
    CommonScriptingClasses classes;
    FillCommonScriptingClasses(classes);
    struct Entry
    {
        const char* name;
        ScriptingClass* CommonScriptingClasses::*member;
        bool isValueType = true;
    } entries[] = {
        {"Object", &CommonScriptingClasses::object, false},
        {"Component", &CommonScriptingClasses::component, false},
        {"MonoBehaviour", &CommonScriptingClasses::monoBehaviour, false},
        {"Vector2", &CommonScriptingClasses::vector2},
        {"Vector3", &CommonScriptingClasses::vector3},
        {"Vector4", &CommonScriptingClasses::vector4},
        {"Quaternion", &CommonScriptingClasses::quaternion},
        {"Rect", &CommonScriptingClasses::rect},
        {"Matrix4x4", &CommonScriptingClasses::matrix4x4},
        {"Bounds", &CommonScriptingClasses::bounds},
        {"Color", &CommonScriptingClasses::color},
        {"Color32", &CommonScriptingClasses::color32},
        {"LayerMask", &CommonScriptingClasses::layerMask},
        {"SphericalHarmonicsL2", &CommonScriptingClasses::sphericalHarmonicsL2},
        {"BoneWeight", &CommonScriptingClasses::boneWeight},
        {"ScriptableObject", &CommonScriptingClasses::scriptableObject, false},
        {"Gradient", &CommonScriptingClasses::gradient, false},
        {"GradientColorKey", &CommonScriptingClasses::gradientColorKey},
        {"GradientAlphaKey", &CommonScriptingClasses::gradientAlphaKey},
        {"Display", &CommonScriptingClasses::display, false},
    };
    for (const Entry& entry : entries)
    {
        ScriptingClass* resolved = classes.*entry.member;
        ASSERT_NE(resolved, nullptr) << entry.name;
        EXPECT_EQ(resolved->name, entry.name);
        EXPECT_EQ(resolved->isValueType, entry.isValueType) << entry.name;
    }
}
} // namespace
