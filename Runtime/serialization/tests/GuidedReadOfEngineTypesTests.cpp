// The object model's classes and the foundation's value types read by field name from their stored trees, in
// both byte orders: what is read writes back to the same bytes.
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/files/StreamedResource.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "support/EngineClassesFixture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Gives the form's bytes in the order a pass needs. Pass the same flag to ByteOrder, since the
// read has to be told how the bytes lie.
std::vector<uint8_t> StoredBytes(const StoredForm& form, bool swapped)
{
    return swapped ? SwappedStoredBytes(form) : form.bytes;
}

TransferOptions ByteOrder(bool swapped)
{
    return swapped ? kTransferSwapEndianess : kNoTransferOptions;
}

// Round trip for whole engine objects, which need the registered classes of the engine fixture.
// The plain value types further down do without it.
class GuidedObjectModelTest : public EngineClassesTest
{
protected:
    // Reads the object's stored form into a fresh object of its class (never registered, so nothing
    // attaches to it) and writes that back.
    template <typename T> void ExpectGuidedReadRestores(T& original, const char* name)
    {
        // The form is made once, so both passes share one tree and one set of expected bytes.
        StoredForm form = MakeStoredForm(original);
        for (bool swapped : {false, true})
        {
            // A new capture for each pass keeps the messages of one byte order out of the check of
            // the other.
            ConsoleCapture console;
            T read(kMemBaseObject, kCreateObjectDefault);
            ReadGuided(read, form.tree, StoredBytes(form, swapped), ByteOrder(swapped), 16);
            // Writing uses the default order in both passes, so even the swapped input has to come
            // back as the unswapped bytes.
            EXPECT_EQ(WriteToBytes(read), form.bytes) << name << (swapped ? " swapped" : "");
            EXPECT_TRUE(console.Texts().empty()) << name << ": " << console.All();
        }
    }
};

TEST_F(GuidedObjectModelTest, EachClassReadsItsStoredTreeInBothByteOrders)
{
    GameObject* gameObject = Produce<GameObject>();
    // Setting recognisable values first matters: a field that the read misses keeps its
    // constructed value and then shows up as a difference in the bytes.
    gameObject->SetName("Hero");
    gameObject->SetLayer(5);
    gameObject->SetTag(3);
    ExpectGuidedReadRestores(*gameObject, "GameObject");

    Transform* transform = Produce<Transform>();
    transform->Reset();
    transform->SetLocalPosition(Vector3f(1, 2, 3));
    transform->SetLocalScale(Vector3f(4, 5, 6));
    ExpectGuidedReadRestores(*transform, "Transform");

    RectTransform* rect = Produce<RectTransform>();
    rect->Reset();
    rect->SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect->SetSizeDelta(Vector2f(30.0f, 40.0f));
    ExpectGuidedReadRestores(*rect, "RectTransform");

    ExpectGuidedReadRestores(*Produce<Component>(), "Component");

    // This object is a plain local, not one from Produce, and FillTestObject supplies its
    // contents.
    TestObject named;
    FillTestObject(named);
    ExpectGuidedReadRestores(named, "TestObject");

    TagManager* tags = Produce<TagManager>();
    tags->Reset();
    ExpectGuidedReadRestores(*tags, "TagManager");
}

// Wraps a value type in a root with a single field named "value", because a guided read finds data
// by field name below a root. It has to stay an aggregate: the tests initialise it with braces,
// which a constructor declared here could break.
template <typename T> struct Value
{
    T value{};
    static const char* GetTypeString() { return "Value"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
    }
};

TEST(GuidedValueTypes, ValuesReadBackInBothByteOrders)
{
    Value<ColorRGBA32> color{ColorRGBA32(1, 2, 3, 4)};
    StoredForm colorForm = MakeStoredForm(color);

    Value<AnimationCurve> curve;
    // Two keys with different times and values, so that keys read in the wrong order would also
    // change the bytes.
    curve.value.AddKey(Keyframe(0.0f, 1.0f));
    curve.value.AddKey(Keyframe(2.0f, -3.0f));
    StoredForm curveForm = MakeStoredForm(curve);

    // 0x100000001 needs more than 32 bits. Cut to 32 bits it would read back as 1 and fail the
    // comparison.
    Value<StreamedResource> resource{{"Data/resources.resource", 0x100000001, 77}};
    StoredForm resourceForm = MakeStoredForm(resource);

    for (bool swapped : {false, true})
    {
        Value<ColorRGBA32> colorRead;
        ReadGuided(colorRead, colorForm.tree, StoredBytes(colorForm, swapped), ByteOrder(swapped));
        EXPECT_EQ(colorRead.value, ColorRGBA32(1, 2, 3, 4)) << swapped;

        Value<AnimationCurve> curveRead;
        ReadGuided(curveRead, curveForm.tree, StoredBytes(curveForm, swapped), ByteOrder(swapped));
        // The curve is compared through its written bytes, while the colour and the resource are
        // compared as values.
        EXPECT_EQ(WriteToBytes(curveRead), curveForm.bytes) << swapped;

        Value<StreamedResource> resourceRead;
        ReadGuided(resourceRead, resourceForm.tree, StoredBytes(resourceForm, swapped), ByteOrder(swapped));
        EXPECT_TRUE(resourceRead.value == resource.value) << swapped;
    }
}

// An older gradient layout: no "key7", and more colour keys than a gradient holds.
struct StoredGradient
{
    ColorRGBA32 m_Keys[7];
    uint16_t m_Times[8] = {};
    // Larger than the eight keys a gradient holds, so that the read has to limit it.
    uint8_t m_NumColorKeys = 12;
    uint8_t m_NumAlphaKeys = 2;
    // Carries the type name of the real gradient, so the stored tree differs from it in its fields
    // and not in its name.
    static const char* GetTypeString() { return "GradientNEW"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        const char* keys[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6"};
        for (int k = 0; k < 7; ++k)
            transfer.Transfer(m_Keys[k], keys[k]);
        const char* times[] = {"ctime0", "ctime1", "ctime2", "ctime3",
                               "ctime4", "ctime5", "ctime6", "ctime7"};
        for (int k = 0; k < 8; ++k)
            transfer.Transfer(m_Times[k], times[k]);
        transfer.Transfer(m_NumColorKeys, "m_NumColorKeys");
        transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys");
        // The two counts are single bytes, so the end of the data needs padding to reach an
        // aligned position.
        transfer.Align();
    }
};

TEST(GuidedValueTypes, AGradientKeepsAbsentFieldsAndValidatesItsKeyCounts)
{
    StoredGradient stored;
    // Each channel gets its own value: key 6 becomes (6, 16, 26, 36), so mixed-up keys or channels
    // are noticed.
    for (int k = 0; k < 7; ++k)
        stored.m_Keys[k] = ColorRGBA32(k, 10 + k, 20 + k, 30 + k);
    // The two bytes differ, so a missed swap would give 0x3412.
    stored.m_Times[3] = 0x1234;
    StoredForm form = MakeStoredForm(stored);
    for (bool swapped : {false, true})
    {
        GradientNEW read;
        // These two values are set before the read and have no counterpart in the stored tree.
        // They have to survive, which shows that an absent field is left alone and not reset.
        read.m_Keys[7] = ColorRGBA32(9, 9, 9, 9);
        read.m_AlphaTimes[5] = 0x5555;
        ReadGuided(read, form.tree, StoredBytes(form, swapped), ByteOrder(swapped));
        EXPECT_EQ(read.m_Keys[6], ColorRGBA32(6, 16, 26, 36)) << swapped;
        EXPECT_EQ(read.m_Keys[7], ColorRGBA32(9, 9, 9, 9)) << swapped;
        EXPECT_EQ(read.m_ColorTimes[3], 0x1234) << swapped;
        EXPECT_EQ(read.m_AlphaTimes[5], 0x5555) << swapped;
        // The stored 12 is limited to 8, while the valid 2 for the alpha keys passes unchanged.
        EXPECT_EQ(read.m_NumColorKeys, 8) << swapped;
        EXPECT_EQ(read.m_NumAlphaKeys, 2) << swapped;
    }
}
} // namespace
