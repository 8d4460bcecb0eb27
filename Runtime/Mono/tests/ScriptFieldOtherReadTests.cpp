/*
 * Checks reads of script fields from the other byte order and reads guided by a type tree that may
 * differ from the target's class, with plain reads alongside for curves and styles. Stored bytes
 * are spelled out or written from a source instance, then read into a target; in many holders the
 * field "after" shows that the reader stopped at the right offset. The guided fixture builds the
 * tree from the stored instance's class and runs the read over the target's class. The later tests
 * send curve, style and offset handles through these reads and check which handles and arrays are
 * made, kept or left null.
 */
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/serialization/files/StoredBytesSwap.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptFieldFixture.h"

#include <gmock/gmock.h>

#include <cstring>

using field_scripts::Color32;
using field_scripts::Holder;
using field_scripts::Inner;
using field_scripts::Matrix4x4;
using field_scripts::Outer;
using field_scripts::Texture2D;
using field_scripts::Vector3;
using ScriptGameObject = test_engine::GameObject;
using ::testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

namespace
{
// Null gets a text of its own, because several tests must tell it from an empty string.
std::string Text(ScriptingString* text)
{
    return text != nullptr ? script_runtime::StringToUtf8(text) : std::string("<null>");
}

// A null array gives an empty vector, so a test that cares about the difference has to check the
// pointer as well.
template <typename T> std::vector<T> Elements(ScriptingArrayOf<T>* array)
{
    return array != nullptr ? std::vector<T>(array->Elements(), array->Elements() + array->length)
                            : std::vector<T>();
}

class ScriptFieldGuidedReadTest : public ScriptFieldTest
{
protected:
    void SetUp() override
    {
        // The string pool and the conversions have to be in place before a test builds a tree or
        // reads by one. TearDown removes them in the reverse order, after the base fixture.
        CommonStringPool::Create();
        RegisterAllowedConversions();
        ScriptFieldTest::SetUp();
    }
    void TearDown() override
    {
        ScriptFieldTest::TearDown();
        ClearAllowedConversions();
        CommonStringPool::Destroy();
    }

    // The tree of the stored instance's class and its written bytes (or the bytes given), read into the
    // target by the guided read.
    static void ReadGuided(ScriptingObject* target, ScriptingObject* stored, uint32_t options = 0,
                           const Bytes* storedBytes = nullptr)
    {
        TypeTree tree;
        TypeTreeBuildTransfer build(kNoTransferOptions, tree, nullptr, 0);
        // The fields are wrapped in a root node here, and the read below opens a node of the same
        // name, so that both find the fields one level beneath it.
        build.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
        // This pass uses the class of the stored instance, the read further down that of the
        // target. Where the two differ, the tree tells the reader what the bytes hold.
        RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &build, stored, ScriptingObjectGetClass(stored),
                               nullptr);
        build.EndTransfer();
        // Bytes passed in must follow the layout of the stored instance's class, since the tree is
        // built from that class and not from the bytes.
        Bytes bytes = storedBytes != nullptr ? *storedBytes : WritePlain(stored);
        const size_t size = bytes.size();
        // Pads the block to a multiple of four and to at least 256 bytes, while the reader is
        // still given the true size as its end. Eight stored bytes sit in a block of 256, and 258
        // would take 260.
        bytes.resize(std::max<size_t>(256, (size + 3) & ~size_t(3)));
        // Taken after the resize, which may move the bytes.
        uint8_t* blocks[] = {bytes.data()};
        MemoryCacherReadBlocks provider(blocks, size, bytes.size());
        TypeTreeReadTransfer transfer;
        transfer.Setup(options, tree.Root(), 0, size, kMemTempAlloc);
        transfer.GetCachedReader().Init(&provider, 0, size);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true);
        RunScriptFieldTransfer(kScriptTransferTypeTreeRead, &transfer, target,
                               ScriptingObjectGetClass(target), nullptr);
        transfer.EndTransfer();
        transfer.GetCachedReader().End();
    }
};
} // namespace

TEST_F(ScriptFieldTest, SwappedReadSwapsEveryWiderValueButNotBytesOrColor32)
{
    auto* number = NewInstance<Holder<int32_t>>("IntHolder");
    // ReadSwapped answers the number of bytes it consumed: two four-byte fields make 8. The bytes
    // 0, 0, 0, 7 run opposite to the machine's order and become 7.
    EXPECT_EQ(ReadSwapped(number, {0, 0, 0, 7, 0, 0, 0, 42}), 8u);
    EXPECT_EQ(number->value, 7);
    EXPECT_EQ(number->after, 42);

    auto* wide = NewInstance<Holder<int64_t>>("LongHolder");
    ReadSwapped(wide, {0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 42});
    EXPECT_EQ(wide->value, 9);
    auto* real = NewInstance<Holder<float>>("FloatHolder");
    // The first four bytes are 0x3F800000, the bits of 1.0f.
    ReadSwapped(real, {0x3F, 0x80, 0, 0, 0, 0, 0, 42});
    EXPECT_EQ(real->value, 1.0f);
    auto* flag = NewInstance<Holder<bool>>("BoolHolder");
    // The bool takes one byte and three of padding, so "after" starts at offset 4.
    EXPECT_EQ(ReadSwapped(flag, {1, 0, 0, 0, 0, 0, 0, 42}), 8u);
    EXPECT_TRUE(flag->value);
    auto* color = NewInstance<Holder<Color32>>("Color32Holder");
    // The channels are single bytes. Swapping the color as one 32-bit value would put 4 into r.
    ReadSwapped(color, {1, 2, 3, 4, 0, 0, 0, 42});
    EXPECT_EQ(color->value.r, 1);
    EXPECT_EQ(color->value.a, 4);
    auto* mask = NewInstance<Holder<field_scripts::LayerMask>>("LayerMaskHolder");
    // Swapped, the bytes are 0x00000100, which is 256; without the swap they would give 65536.
    ReadSwapped(mask, {0, 0, 1, 0, 0, 0, 0, 42});
    EXPECT_EQ(mask->value.mask, 256);
    EXPECT_EQ(mask->after, 42);

    auto* text = NewInstance<Holder<ScriptingString*>>("StringHolder");
    // Four bytes of length, three of text and one of padding put "after" at offset 8, which makes
    // 12 in all.
    EXPECT_EQ(ReadSwapped(text, {0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 42}), 12u);
    EXPECT_EQ(Text(text->value), "abc");
    // The same field is read again, so the empty text has to replace "abc".
    ReadSwapped(text, {0, 0, 0, 0, 0, 0, 0, 42});
    EXPECT_EQ(Text(text->value), "");
}

TEST_F(ScriptFieldTest, SwappedReadOfArraysMatricesAndReferences)
{
    auto* shorts = NewInstance<Holder<ScriptingArrayOf<uint16_t>*>>("UShortArrayHolder");
    // The count and each two-byte element are swapped on their own. The elements end at offset 10,
    // and two bytes of padding bring "after" to offset 12.
    EXPECT_EQ(ReadSwapped(shorts, {0, 0, 0, 3, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 42}), 16u);
    EXPECT_THAT(Elements(shorts->value), ElementsAre(1, 2, 3));
    EXPECT_EQ(shorts->after, 42);

    Bytes matrix;
    for (int k = 0; k < 16; ++k)
    {
        float value = static_cast<float>(k);
        uint8_t bytes[4];
        std::memcpy(bytes, &value, 4);
        // Appends each float with its bytes reversed, so the stored sequence is 0, 1, 2 and so on
        // up to 15.
        matrix.insert(matrix.end(), {bytes[3], bytes[2], bytes[1], bytes[0]});
    }
    auto* holder = NewInstance<Holder<Matrix4x4>>("MatrixHolder");
    ReadSwapped(holder, matrix);
    // Matrices are stored row by row but held column by column. The stored value 1, at row 0 and
    // column 1, lands in m[4].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(holder->value.m[row + 4 * column], static_cast<float>(4 * row + column));

    GameObject* gameObject = MakeGameObject();
    const int32_t id = gameObject->GetInstanceID();
    // A stored reference takes twelve bytes: the instance ID, highest byte first, and eight that
    // are zero here. With "after" the read covers 16.
    Bytes reference = {
        uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id), 0, 0, 0, 0, 0, 0, 0, 0};
    auto* fits = NewInstance<Holder<ScriptGameObject*>>("GameObjectHolder");
    Bytes bytes = reference;
    bytes.insert(bytes.end(), {0, 0, 0, 42});
    EXPECT_EQ(ReadSwapped(fits, bytes), 16u);
    EXPECT_EQ(fits->value, GetOrCreateScriptingWrapper(gameObject));
    auto* mismatched = NewInstance<Holder<Texture2D*>>("TextureHolder");
    // The same ID names a game object, which does not fit a Texture2D field, so the field ends
    // null and gets no wrapper of the wrong class.
    ReadSwapped(mismatched, bytes);
    EXPECT_EQ(mismatched->value, nullptr);

    // Empty arrays and lists; a second read builds the list again with the same result.
    auto* list = NewInstance<Holder<ScriptingList<int32_t>*>>("IntListHolder");
    for (int round = 0; round < 2; ++round)
    {
        ReadSwapped(list, {0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 42});
        EXPECT_EQ(list->value->size, 2);
        EXPECT_EQ((*list->value)[1], 6);
    }
    auto* empty = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    ReadSwapped(empty, {0, 0, 0, 0, 0, 0, 0, 42});
    // A stored count of 0 gives an array of length 0, not a null field.
    ASSERT_NE(empty->value, nullptr);
    EXPECT_EQ(empty->value->length, 0u);
}

TEST_F(ScriptFieldGuidedReadTest, StoredValuesOfAnotherTypeConvertOrKeepTheField)
{
    auto* storedInt = NewInstance<Holder<int32_t>>("IntHolder");
    storedInt->value = 7;
    storedInt->after = 42;

    auto* real = NewInstance<Holder<float>>("FloatHolder");
    ReadGuided(real, storedInt);
    EXPECT_EQ(real->value, 7.0f);
    EXPECT_EQ(real->after, 42);

    auto* text = NewInstance<Holder<ScriptingString*>>("StringHolder");
    // An int does not convert to text. The field ends as an empty string and not as null, which
    // Text would show as "<null>".
    ReadGuided(text, storedInt);
    EXPECT_EQ(Text(text->value), "");

    auto* storedText = NewInstance<Holder<ScriptingString*>>("StringHolder");
    storedText->value = script_runtime::NewStringFromUtf8("seven");
    auto* number = NewInstance<Holder<int32_t>>("IntHolder");
    // The 5 shows that a stored string leaves the int field alone and does not reset it to 0.
    number->value = 5;
    ReadGuided(number, storedText);
    EXPECT_EQ(number->value, 5);

    auto* array = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    // The stored value is a single int and not an array, and the field still ends with an empty
    // array instead of null.
    ReadGuided(array, storedInt);
    ASSERT_NE(array->value, nullptr);
    EXPECT_EQ(array->value->length, 0u);

    auto* storedByte = NewInstance<Holder<uint8_t>>("ByteHolder");
    // The stored 2 would show up if the byte were simply copied into the bool.
    storedByte->value = 2;
    auto* flag = NewInstance<Holder<bool>>("BoolHolder");
    ReadGuided(flag, storedByte);
    // A byte other than 0 is true, held as 1 (a bool holding another byte is undefined): read as a byte.
    uint8_t flagByte = 0;
    std::memcpy(&flagByte, &flag->value, sizeof(flagByte));
    EXPECT_EQ(flagByte, 1);
}

TEST_F(ScriptFieldGuidedReadTest, AbsentFieldsKeepTheirValuesAndNestedClassesGetDefaults)
{
    auto* stored = NewInstance<Holder<int32_t>>("IntHolder");
    auto* outer = NewInstance<Outer>("Outer");
    outer->last = 9;
    // The stored holder has none of Outer's fields. The plain value stays 9 and the array stays
    // null, while the nested object is there with its default of 7.
    ReadGuided(outer, stored);
    EXPECT_EQ(outer->last, 9);
    ASSERT_NE(outer->inner, nullptr);
    EXPECT_EQ(outer->inner->constructed, 7);
    EXPECT_EQ(outer->inners, nullptr);
    // A null list field is given the accessor's new list all the same.
    EXPECT_NE(outer->pairs, nullptr);

    auto* storedVector = NewInstance<Holder<field_scripts::Vector2>>("Vector2Holder");
    storedVector->value = {1, 2};
    auto* vector = NewInstance<Holder<Vector3>>("Vector3Holder");
    // A struct is matched member by member: x and y come from the stored Vector2, and z keeps the
    // 5 set here because nothing is stored for it.
    vector->value = {0, 0, 5};
    ReadGuided(vector, storedVector);
    EXPECT_EQ(vector->value.x, 1);
    EXPECT_EQ(vector->value.y, 2);
    EXPECT_EQ(vector->value.z, 5);
}

TEST_F(ScriptFieldGuidedReadTest, ArraysConvertTheirElementsAndNestedArraysTakeTheStoredCount)
{
    auto* storedInts = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    // The numbers after the class are the element size in bytes and the count.
    storedInts->value =
        static_cast<ScriptingArrayOf<int32_t>*>(ScriptingArrayNew(script_runtime::ClassOf<int32_t>(), 4, 2));
    (*storedInts->value)[0] = 3;
    (*storedInts->value)[1] = 4;
    auto* floats = NewInstance<Holder<ScriptingArrayOf<float>*>>("FloatArrayHolder");
    ReadGuided(floats, storedInts);
    EXPECT_THAT(Elements(floats->value), ElementsAre(3.0f, 4.0f));

    auto* ints = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    // The way back does not convert: the array takes the stored count of 2, but its elements are 0
    // and not 3 and 4.
    ReadGuided(ints, floats);
    EXPECT_THAT(Elements(ints->value), ElementsAre(0, 0));

    auto* stored = NewInstance<Outer>("Outer");
    stored->inners = static_cast<ScriptingArrayOf<Inner*>*>(ScriptingArrayNew(FieldClass("Inner"), 8, 2));
    for (int index = 0; index < 2; ++index)
    {
        (*stored->inners)[index] = NewInstance<Inner>("Inner");
        (*stored->inners)[index]->number = 10 + index;
    }
    auto* target = NewInstance<Outer>("Outer");
    // The target starts with five null elements, so the read has to shrink the array to the stored
    // two and also supply the objects in it.
    target->inners = static_cast<ScriptingArrayOf<Inner*>*>(ScriptingArrayNew(FieldClass("Inner"), 8, 5));
    ReadGuided(target, stored);
    ASSERT_EQ(target->inners->length, 2u);
    EXPECT_EQ((*target->inners)[0]->number, 10);
    EXPECT_EQ((*target->inners)[1]->number, 11);
    EXPECT_EQ((*target->inners)[1]->constructed, 7);
}

TEST_F(ScriptFieldGuidedReadTest, ReferencesAndTheOtherByteOrder)
{
    GameObject* gameObject = MakeGameObject();
    auto* stored = NewInstance<Holder<ScriptGameObject*>>("GameObjectHolder");
    stored->value = static_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(gameObject));
    auto* fits = NewInstance<Holder<ScriptGameObject*>>("GameObjectHolder");
    ReadGuided(fits, stored);
    EXPECT_EQ(fits->value, stored->value);
    auto* mismatched = NewInstance<Holder<Texture2D*>>("TextureHolder");
    ReadGuided(mismatched, stored);
    EXPECT_EQ(mismatched->value, nullptr);
    stored->value = nullptr;
    // The field still holds the wrapper from the first read, so this shows that a stored null
    // clears it.
    ReadGuided(fits, stored);
    EXPECT_EQ(fits->value, nullptr);

    auto* number = NewInstance<Holder<int32_t>>("IntHolder");
    const Bytes swappedInt = {0, 0, 0, 7, 0, 0, 0, 42};
    // The same instance supplies the tree through its class and receives the values; the bytes
    // passed in take the place of its own.
    ReadGuided(number, number, kTransferSwapEndianess, &swappedInt);
    EXPECT_EQ(number->value, 7);
    EXPECT_EQ(number->after, 42);

    auto* color = NewInstance<Holder<Color32>>("Color32Holder");
    const Bytes colorBytes = {1, 2, 3, 4, 0, 0, 0, 42};
    for (uint32_t options : {0u, uint32_t(kTransferSwapEndianess)})
    {
        // Cleared in each round, so that the second byte order cannot pass on values left by the
        // first. Both rounds expect the same channels, since single bytes have no order to swap.
        color->value = {};
        ReadGuided(color, color, options, &colorBytes);
        EXPECT_EQ(color->value.r, 1) << options;
        EXPECT_EQ(color->value.g, 2) << options;
        EXPECT_EQ(color->value.b, 3) << options;
        EXPECT_EQ(color->value.a, 4) << options;
    }
}

TEST_F(ScriptFieldGuidedReadTest, CurvesAndGradientsGoThroughTheirHandlesInEveryKind)
{
    using field_scripts::CurveHandle;
    using field_scripts::GradientHandle;
    // A null curve field is written as a default curve and stays null.
    auto* empty = NewInstance<Holder<CurveHandle*>>("CurveHolder");
    empty->after = 42;
    const Bytes defaultCurve = WritePlain(empty);
    EXPECT_EQ(empty->value, nullptr);
    // The last four bytes are "after", so a curve without keys takes twelve.
    EXPECT_EQ(defaultCurve.size(), 4u + 4u + 4u + 4u);

    auto* source = NewInstance<Holder<CurveHandle*>>("CurveHolder");
    source->value =
        static_cast<CurveHandle*>(NewScriptObjectWithConstructor(script_runtime::ClassOf<CurveHandle>()));
    source->value->Curve().AddKey(Keyframe(0.0f, 1.0f));
    source->value->Curve().AddKey(Keyframe(1.0f, 3.0f));
    source->after = 42;
    const Bytes bytes = WritePlain(source);

    // Read into a null field: a new handle holding the curve.
    auto* target = NewInstance<Holder<CurveHandle*>>("CurveHolder");
    // The count consumed equals the size written, so the curve was read to its end and nothing was
    // left over.
    EXPECT_EQ(ReadPlain(target, bytes), bytes.size());
    ASSERT_NE(target->value, nullptr);
    EXPECT_EQ(target->value->Curve().GetKeyCount(), 2);
    EXPECT_EQ(target->value->Curve().GetKey(1).value, 3.0f);
    EXPECT_EQ(target->after, 42);

    // The guided read takes the stored node whatever its type; an absent node makes no handle.
    auto* guided = NewInstance<Holder<CurveHandle*>>("CurveHolder");
    ReadGuided(guided, source);
    ASSERT_NE(guided->value, nullptr);
    EXPECT_EQ(guided->value->Curve().GetKeyCount(), 2);
    auto* untouched = NewInstance<Holder<CurveHandle*>>("CurveHolder");
    ReadGuided(untouched, NewInstance<ScriptingObject>("Private"));
    EXPECT_EQ(untouched->value, nullptr);

    // A gradient always stores eight keys and eight times of each kind: 68 bytes.
    auto* gradient = NewInstance<Holder<GradientHandle*>>("GradientHolder");
    EXPECT_EQ(WritePlain(gradient).size(), 68u + 4u);
}

TEST_F(ScriptFieldGuidedReadTest, CurveArraysGetANewArrayOnlyWhenTheCountDiffers)
{
    using field_scripts::CurveHandle;
    auto* source = NewInstance<Holder<ScriptingArrayOf<CurveHandle*>*>>("CurveArrayHolder");
    // The handle class is taken from the type of the holder's first field, so the array's elements
    // match what the field declares. This depends on the curve staying at index 0 in that class.
    ScriptingClass* curveClass = FieldClass("CurveHolder")->fields[0]->GetType()->typeClass;
    source->value = static_cast<ScriptingArrayOf<CurveHandle*>*>(ScriptingArrayNew(curveClass, 8, 2));
    const Bytes bytes = WritePlain(source);
    EXPECT_EQ((*source->value)[0], nullptr); // written as default curves, left null

    auto* five = NewInstance<Holder<ScriptingArrayOf<CurveHandle*>*>>("CurveArrayHolder");
    five->value = static_cast<ScriptingArrayOf<CurveHandle*>*>(ScriptingArrayNew(curveClass, 8, 5));
    // Five elements meet a stored count of two, so the field gets an array of length 2, and both
    // of its slots receive handles although the source's slots were null.
    ReadPlain(five, bytes);
    ASSERT_EQ(five->value->length, 2u);
    EXPECT_NE((*five->value)[0], nullptr);
    EXPECT_NE((*five->value)[1], nullptr);

    // The next read finds two elements for two stored ones, so it fills the existing handles in
    // place. References held elsewhere to the array or to a handle stay valid.
    ScriptingArrayOf<CurveHandle*>* kept = five->value;
    CurveHandle* keptHandle = (*kept)[1];
    ReadPlain(five, bytes);
    EXPECT_EQ(five->value, kept);
    EXPECT_EQ((*five->value)[1], keptHandle);

    std::vector<std::string> tree;
    TypeTree stored;
    TypeTreeBuildTransfer build(kNoTransferOptions, stored, nullptr, 0);
    build.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
    RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &build, source, ScriptingObjectGetClass(source),
                           nullptr);
    build.EndTransfer();
    // Goes from the root to the field's "vector" node, to the node below it and to the first child
    // of that one; the data node is the sibling after it.
    TypeTreeIterator data = stored.Root().Children().Children().Children().Next();
    EXPECT_STREQ(stored.Root().Children().GetType(), "vector");
    EXPECT_STREQ(data.GetName(), "data");
    EXPECT_STREQ(data.GetType(), "AnimationCurve");
}

namespace
{
using field_scripts::RectOffsetHandle;
using field_scripts::StyleHandle;
using field_scripts::StyleHookLog;

StyleHandle* NewStyle(const char* name)
{
    // The object is made with its constructor run and not merely allocated, because its style is
    // written to right afterwards.
    auto* handle = static_cast<StyleHandle*>(NewScriptObjectWithConstructor(
        ScriptingClassFromName(script_runtime::FindImage("OxlenEngine.dll"), "OxlenEngine", "GUIStyle")));
    handle->Style().m_Name = name;
    return handle;
}

std::string StyleName(StyleHandle* handle)
{
    // Keeps a null handle apart from a default style, whose name is empty.
    return handle != nullptr ? std::string(handle->Style().m_Name.c_str()) : std::string("<null>");
}

enum class ReadKind
{
    kPlain,
    kSwapped,
    kGuided,
};
// The style tests loop over this table, so a new kind needs an entry here as well as a case in
// ReadStored.
constexpr ReadKind kReadKinds[] = {ReadKind::kPlain, ReadKind::kSwapped, ReadKind::kGuided};

class ScriptFieldStyleTest : public ScriptFieldGuidedReadTest
{
protected:
    // The source's written bytes in the other byte order, swapped along the tree of its class.
    static Bytes SwappedImage(ScriptingObject* source)
    {
        TypeTree tree;
        TypeTreeBuildTransfer build(kNoTransferOptions, tree, nullptr, 0);
        build.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
        RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &build, source, ScriptingObjectGetClass(source),
                               nullptr);
        build.EndTransfer();
        Bytes bytes = WritePlain(source);
        // The swap works in place and needs the tree to know the width of each value; the bytes
        // alone do not tell an int from four single bytes.
        EXPECT_TRUE(SwapStoredBytes(tree, bytes.data(), bytes.size()));
        return bytes;
    }

    // The source's fields, as stored by the write, read into the target by the kind.
    static void ReadStored(ReadKind kind, ScriptingObject* target, ScriptingObject* source)
    {
        switch (kind)
        {
        case ReadKind::kPlain:
            ReadPlain(target, WritePlain(source));
            break;
        case ReadKind::kSwapped:
            ReadSwapped(target, SwappedImage(source));
            break;
        case ReadKind::kGuided:
            ReadGuided(target, source);
            break;
        }
    }
};
} // namespace

TEST_F(ScriptFieldStyleTest, StyleFieldsComeBackWholeFromEveryReadKindAndRunTheHookOnce)
{
    auto* source = NewInstance<Holder<StyleHandle*>>("StyleHolder");
    source->value = NewStyle("box");
    engine_value_records::Style& style = source->value->Style();
    // Walks the eight states as an array that starts at m_Normal, which relies on them lying one
    // after another in Style. Their backgrounds get the IDs 11 to 18 and the font gets 19, so a
    // mix-up between them would show.
    for (int k = 0; k < 8; ++k)
    {
        (&style.m_Normal)[k].m_Background.SetInstanceID(11 + k);
        (&style.m_Normal)[k].m_TextColor = ColorRGBA(0.5f, 0.25f, float(k), 1.0f);
    }
    style.m_Padding = {1, 2, 3, 4};
    style.m_Font.SetInstanceID(19);
    style.m_FontSize = 14;
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_ContentOffset = Vector2f(1.5f, -2.0f);
    style.m_StretchHeight = true;
    source->after = 42;
    const Bytes written = WritePlain(source);
    EXPECT_TRUE(StyleHookLog().empty()); // never after a write

    for (ReadKind kind : kReadKinds)
    {
        StyleHookLog().clear();
        auto* target = NewInstance<Holder<StyleHandle*>>("StyleHolder");
        ReadStored(kind, target, source);
        ASSERT_NE(target->value, nullptr) << int(kind);
        // Writing the target again and comparing the bytes covers the stored fields at once,
        // without a check for each.
        EXPECT_EQ(WritePlain(target), written) << int(kind);
        EXPECT_EQ(target->after, 42) << int(kind);
        // One entry means that the hook ran once for the read, and that the write just above did
        // not add another.
        EXPECT_THAT(StyleHookLog(), ElementsAre(target->value)) << int(kind);
    }
}

TEST_F(ScriptFieldStyleTest, StyleArraysGetANewArrayOnlyWhenTheCountDiffersAndRunTheHookInIndexOrder)
{
    ScriptingClass* styleClass = FieldClass("StyleHolder")->fields[0]->GetType()->typeClass;
    auto* source = NewInstance<Holder<ScriptingArrayOf<StyleHandle*>*>>("StyleArrayHolder");
    source->value = static_cast<ScriptingArrayOf<StyleHandle*>*>(ScriptingArrayNew(styleClass, 8, 2));
    (*source->value)[0] = NewStyle("first");
    // The null element is stored as a default style and stays null.
    WritePlain(source);
    EXPECT_EQ((*source->value)[1], nullptr);

    for (ReadKind kind : kReadKinds)
    {
        auto* target = NewInstance<Holder<ScriptingArrayOf<StyleHandle*>*>>("StyleArrayHolder");
        // Five slots against two stored elements force the first read to replace the array; the
        // second read then meets a matching count.
        target->value = static_cast<ScriptingArrayOf<StyleHandle*>*>(ScriptingArrayNew(styleClass, 8, 5));
        StyleHookLog().clear();
        ReadStored(kind, target, source);
        ASSERT_EQ(target->value->length, 2u) << int(kind);
        StyleHandle* first = (*target->value)[0];
        StyleHandle* second = (*target->value)[1];
        EXPECT_EQ(StyleName(first), "first") << int(kind);
        // The source's null element comes back as a handle with an empty name, since the stored
        // default style no longer shows that there was none.
        EXPECT_EQ(StyleName(second), "") << int(kind);
        EXPECT_THAT(StyleHookLog(), ElementsAre(first, second)) << int(kind);

        // Two into two: the array and its handles are kept.
        ScriptingArrayOf<StyleHandle*>* kept = target->value;
        StyleHookLog().clear();
        ReadStored(kind, target, source);
        EXPECT_EQ(target->value, kept) << int(kind);
        EXPECT_EQ((*target->value)[0], first) << int(kind);
        EXPECT_EQ((*target->value)[1], second) << int(kind);
        // Kept handles get the hook again, because their styles were read anew.
        EXPECT_THAT(StyleHookLog(), ElementsAre(first, second)) << int(kind);
    }

    // A null list field receives a new list of the stored styles (a list is stored as an array is).
    auto* list = NewInstance<Holder<ScriptingList<StyleHandle*>*>>("StyleListHolder");
    StyleHookLog().clear();
    ReadPlain(list, WritePlain(source));
    ASSERT_NE(list->value, nullptr);
    ASSERT_EQ(list->value->size, 2);
    EXPECT_EQ(StyleName((*list->value->items)[0]), "first");
    EXPECT_THAT(StyleHookLog(), ElementsAre((*list->value->items)[0], (*list->value->items)[1]));
}

TEST_F(ScriptFieldStyleTest, GuidedReadOfAnAbsentNodeMakesNoHandleAndTakesANodeWhateverItsType)
{
    auto* untouched = NewInstance<Holder<StyleHandle*>>("StyleHolder");
    auto* untouchedOffset = NewInstance<Holder<RectOffsetHandle*>>("RectOffsetHolder");
    ReadGuided(untouched, NewInstance<ScriptingObject>("Private"));
    ReadGuided(untouchedOffset, NewInstance<ScriptingObject>("Private"));
    EXPECT_EQ(untouched->value, nullptr);
    EXPECT_EQ(untouchedOffset->value, nullptr);
    // Where no handle is made there is nothing to run the hook on.
    EXPECT_TRUE(StyleHookLog().empty());

    // A node "value" stored as the class "Edges": its two edges are read, the others keep their defaults.
    auto* edges = NewInstance<Holder<field_scripts::Edges*>>("EdgesHolder");
    edges->value = NewInstance<field_scripts::Edges>("Edges");
    edges->value->m_Left = 3;
    edges->value->m_Top = 5;
    edges->after = 42;
    auto* offset = NewInstance<Holder<RectOffsetHandle*>>("RectOffsetHolder");
    ReadGuided(offset, edges);
    ASSERT_NE(offset->value, nullptr);
    // The left edge is the first member and the top edge the third, so 3 and 5 land there and the
    // two edges that were not set stay 0.
    EXPECT_EQ(offset->value->Offset(), (engine_value_records::Edges{3, 0, 5, 0}));
    EXPECT_EQ(offset->after, 42);

    // Offsets and arrays of them read whole by the guided read.
    ScriptingClass* offsetClass = FieldClass("RectOffsetHolder")->fields[0]->GetType()->typeClass;
    auto* stored = NewInstance<Holder<ScriptingArrayOf<RectOffsetHandle*>*>>("RectOffsetArrayHolder");
    stored->value = static_cast<ScriptingArrayOf<RectOffsetHandle*>*>(ScriptingArrayNew(offsetClass, 8, 2));
    (*stored->value)[1] = static_cast<RectOffsetHandle*>(NewScriptObjectWithConstructor(offsetClass));
    (*stored->value)[1]->Offset() = {-1, 2, -3, 4};
    auto* read = NewInstance<Holder<ScriptingArrayOf<RectOffsetHandle*>*>>("RectOffsetArrayHolder");
    ReadGuided(read, stored);
    ASSERT_NE(read->value, nullptr);
    ASSERT_EQ(read->value->length, 2u);
    // Element 0 was left null in the source and is read back as a handle whose edges are all 0.
    EXPECT_EQ((*read->value)[0]->Offset(), engine_value_records::Edges{});
    EXPECT_EQ((*read->value)[1]->Offset(), (engine_value_records::Edges{-1, 2, -3, 4}));
}
