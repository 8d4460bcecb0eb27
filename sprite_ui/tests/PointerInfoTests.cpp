/*
 * Checks which fields of a pointer record survive copying and resetting, and where the script
 * runtime places the fields of the kit's value types. The first two tests work on plain native
 * records filled with distinct values, so they need no runtime. The layout tests use the script
 * fixture, because they read names and offsets from the registered classes.
 */
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"
#include "support/KitScriptFixture.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace SpriteUI;
using OxlenEngine::Vector3;

// Two records whose every field differs, so that each copied or kept field shows.
POINTER_INFO FilledRecord(int32_t seed)
{
    // Zeroing first gives the members that are not set below, such as the rest of the hit, a known
    // value for the byte comparisons.
    POINTER_INFO record{};
    // Fields with two states single out seed 1, so seeds 2 and 3 agree in them: both are touches
    // that drag. Numeric fields scale with the seed and differ for all three.
    record.kind = seed == 1 ? PointerKind::Mouse : PointerKind::Touch;
    // The pointers here and in target are made-up addresses, 0x1000 and 0x2000 for seed 1. They
    // may be compared but must never be dereferenced.
    record.camera = reinterpret_cast<OxlenEngine::Component*>(static_cast<uintptr_t>(0x1000 * seed));
    record.id = 10 * seed;
    record.actionId = 20 * seed;
    record.evt = seed == 1 ? PointerEvent::Press : PointerEvent::Drag;
    record.hit.m_Distance = 3.0f * static_cast<float>(seed);
    record.hit.m_FaceID = seed;
    record.isDown = seed == 1;
    record.screenPos = Vector3{1.0f * static_cast<float>(seed), 0, 0};
    record.pressPos = Vector3{2.0f * static_cast<float>(seed), 0, 0};
    record.delta = Vector3{3.0f * static_cast<float>(seed), 0, 1};
    record.isTap = seed != 1;
    record.ray.m_Origin = Vector3{4.0f * static_cast<float>(seed), 0, 0};
    record.prevRay.m_Origin = Vector3{5.0f * static_cast<float>(seed), 0, 0};
    record.rayDepth = 100.0f * static_cast<float>(seed);
    record.target = reinterpret_cast<IUIObject*>(static_cast<uintptr_t>(0x2000 * seed));
    // Seeds 1, 2 and 3 give the masks 2, 4 and 8, which share no bit.
    record.layerMask = 1 << seed;
    record.fromControl = seed == 1;
    record.pressTime = 0.5f * static_cast<float>(seed);
    return record;
}

// Compares raw memory, padding included, with the size taken from the first argument. Both
// arguments must therefore have the same type, although the signature does not enforce it.
bool SameBytes(const auto& a, const auto& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

TEST(PointerInfoTest, CopyThenCopyInputStateKeepsTheCamerasOwnFields)
{
    const POINTER_INFO first = FilledRecord(1);
    const POINTER_INFO second = FilledRecord(2);
    // The target starts with values of a third seed, so a field that neither copy writes would
    // match neither source.
    POINTER_INFO record = FilledRecord(3);
    record.fromControl = false;

    record.Copy(first);
    EXPECT_EQ(record.camera, first.camera);
    // The first record has fromControl set, so the false that remains shows that Copy leaves this
    // field alone.
    EXPECT_FALSE(record.fromControl);
    // This has to come after Copy: it lays the second record's input over the first one's camera
    // fields and leaves those as they are.
    record.CopyInputState(second);

    // The camera's own fields come from the first record.
    EXPECT_EQ(record.kind, first.kind);
    EXPECT_EQ(record.camera, first.camera);
    EXPECT_EQ(record.id, first.id);
    EXPECT_TRUE(SameBytes(record.ray, first.ray));
    EXPECT_TRUE(SameBytes(record.prevRay, first.prevRay));
    EXPECT_EQ(record.rayDepth, first.rayDepth);
    EXPECT_EQ(record.target, first.target);
    EXPECT_EQ(record.layerMask, first.layerMask);
    EXPECT_FALSE(record.fromControl);
    // The input state comes from the second, and the hit is cleared.
    EXPECT_EQ(record.evt, second.evt);
    EXPECT_EQ(record.actionId, second.actionId);
    EXPECT_EQ(record.isDown, second.isDown);
    EXPECT_TRUE(SameBytes(record.screenPos, second.screenPos));
    EXPECT_TRUE(SameBytes(record.pressPos, second.pressPos));
    EXPECT_TRUE(SameBytes(record.delta, second.delta));
    EXPECT_EQ(record.isTap, second.isTap);
    EXPECT_EQ(record.pressTime, second.pressTime);
    // The second record's hit has a distance of 6 and a face of 2, so an empty hit here means it
    // was cleared and not copied.
    EXPECT_TRUE(SameBytes(record.hit, OxlenEngine::RaycastHit{}));
}

TEST(PointerInfoTest, ResetBeginsAnActionAndKeepsTheTarget)
{
    const POINTER_INFO before = FilledRecord(2);
    POINTER_INFO record = before;
    // The argument becomes the new action id in place of the 40 that seed 2 gave.
    record.Reset(77);

    EXPECT_EQ(record.actionId, 77);
    EXPECT_EQ(record.evt, PointerEvent::None);
    EXPECT_FALSE(record.isDown);
    EXPECT_TRUE(SameBytes(record.screenPos, Vector3{}));
    EXPECT_TRUE(SameBytes(record.pressPos, Vector3{}));
    EXPECT_TRUE(SameBytes(record.delta, Vector3{}));
    // An action begins as a tap, unlike isDown, which begins unset.
    EXPECT_TRUE(record.isTap);
    EXPECT_TRUE(SameBytes(record.ray, OxlenEngine::Ray{}));
    EXPECT_TRUE(SameBytes(record.prevRay, OxlenEngine::Ray{}));
    EXPECT_TRUE(SameBytes(record.hit, OxlenEngine::RaycastHit{}));
    EXPECT_EQ(record.pressTime, 0.0f);

    // The fields that tell which pointer and camera the record belongs to carry over, along with
    // its target, so a new action does not have to set them again.
    EXPECT_EQ(record.kind, before.kind);
    EXPECT_EQ(record.camera, before.camera);
    EXPECT_EQ(record.id, before.id);
    EXPECT_EQ(record.rayDepth, before.rayDepth);
    EXPECT_EQ(record.target, before.target);
    EXPECT_EQ(record.layerMask, before.layerMask);
    EXPECT_EQ(record.fromControl, before.fromControl);
}

// Gives the layout tests a running script runtime and turns a registered class into a list of
// names and offsets that can be compared in one step.
class KitRecordLayoutTest : public KitScriptTest
{
protected:
    using Layout = std::vector<std::pair<std::string, int32_t>>;

    // The registered fields of a value type in order, with their offsets in the boxed value.
    static Layout LayoutOf(const ScriptingClass* valueClass)
    {
        Layout layout;
        for (const ScriptingField* field : valueClass->fields)
            layout.emplace_back(field->name, field->offset);
        return layout;
    }
    static Layout LayoutOf(const char* className) { return LayoutOf(KitClass(className)); }
};

TEST_F(KitRecordLayoutTest, FieldsInOrderAtTheirOffsets)
{
    // Offsets count from the start of the boxed value, whose header takes the first 16 bytes, so a
    // field's place in the bare struct is 16 less. Gaps come from alignment: kind ends at 20, but
    // the pointer camera needs a multiple of 8 and goes to 24. A change of field order or type
    // moves the offsets after it and has to be repeated here.
    EXPECT_EQ(LayoutOf("POINTER_INFO"), (Layout{{"kind", 16},
                                                {"camera", 24},
                                                {"id", 32},
                                                {"actionId", 36},
                                                {"evt", 40},
                                                {"hit", 48},
                                                {"isDown", 96},
                                                {"screenPos", 100},
                                                {"pressPos", 112},
                                                {"delta", 124},
                                                {"isTap", 136},
                                                {"ray", 140},
                                                {"prevRay", 164},
                                                {"rayDepth", 188},
                                                {"target", 192},
                                                {"layerMask", 200},
                                                {"fromControl", 204},
                                                {"pressTime", 208}}));
    // The five flags take one byte each from 20 to 24, and caretPos then moves up from 25 to the
    // next multiple of 4, which is 28.
    EXPECT_EQ(LayoutOf("KeyboardRequest"), (Layout{{"keyboardType", 16},
                                                   {"autoCorrect", 20},
                                                   {"multiLine", 21},
                                                   {"secure", 22},
                                                   {"alert", 23},
                                                   {"hideInput", 24},
                                                   {"caretPos", 28}}));
    EXPECT_EQ(LayoutOf("KitDragDropParams"), (Layout{{"evt", 16}, {"dragObj", 24}, {"ptr", 32}}));
    // The camera is the script API's component handle until cameras come to it; the hit is the engine's own
    // hit record.
    const auto* engine = script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName);
    // Fields are picked by index, 1 for camera and 5 for hit, which relies on the order checked
    // above.
    EXPECT_EQ(KitClass("POINTER_INFO")->fields[1]->GetType()->typeClass,
              engine->FindClass("OxlenEngine", "Component"));
    const ScriptingClass* hitClass = KitClass("POINTER_INFO")->fields[5]->GetType()->typeClass;
    EXPECT_EQ(hitClass, engine->FindClass("OxlenEngine", "RaycastHit"));
    // Less the header, m_Collider lies 40 bytes into the hit. With the hit at 48 in the boxed
    // record that is 88, which leaves it 8 bytes before isDown at 96.
    EXPECT_EQ(LayoutOf(hitClass), (Layout{{"m_Point", 16},
                                          {"m_Normal", 28},
                                          {"m_FaceID", 40},
                                          {"m_Distance", 44},
                                          {"m_UV", 48},
                                          {"m_Collider", 56}}));
}
} // namespace
