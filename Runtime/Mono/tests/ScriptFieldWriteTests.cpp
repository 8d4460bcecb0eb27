/*
 * Checks the exact bytes that writing a script object's fields produces, and that reading or
 * cloning them gives the values back. Most tests fill one Holder, pass it to WriteValue and
 * compare what comes before the holder's trailing int. The later tests write a nested Outer, read
 * written bytes into a second instance, and clone a whole behaviour through the object copier. A
 * write is not neutral to its source: it can create missing nested objects and run callbacks.
 */
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/cloning/CloneObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"
#include "Runtime/serialization/startup/ObjectModelTransferRegistration.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptFieldFixture.h"

#include <gmock/gmock.h>

using field_scripts::CallbackLog;
using field_scripts::Holder;
using field_scripts::Inner;
using field_scripts::Outer;
using ScriptGameObject = test_engine::GameObject;
using ::testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

namespace
{
// The length is passed separately from the units, so a text can contain a zero unit, which a
// search for the terminator would stop at.
ScriptingString* NewText(const char16_t* units, int32_t length)
{
    return script_runtime::AllocateString(units, length);
}

template <typename T>
ScriptingArrayOf<T>* NewArray(ScriptingClass* elementClass, std::initializer_list<T> values)
{
    // sizeof(T) is the width of one element in the array: 4 for int32_t, the size of a pointer for
    // strings and references.
    auto* array = static_cast<ScriptingArrayOf<T>*>(
        ScriptingArrayNew(elementClass, sizeof(T), static_cast<uint32_t>(values.size())));
    size_t index = 0;
    for (const T& value : values)
        (*array)[index++] = value;
    return array;
}

// The holder's bytes without the trailing int (42) that every holder writes last.
template <typename T> Bytes WriteValue(Holder<T>* holder)
{
    // The trailing int marks where the value ends. Since it is cut off as exactly four bytes, any
    // padding the value needed stays in the result: a bool gives 1, 0, 0, 0. The holder's after
    // field is overwritten on the way.
    holder->after = 42;
    Bytes bytes = ScriptFieldTest::WritePlain(holder);
    EXPECT_GE(bytes.size(), 4u);
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Bytes({42, 0, 0, 0}));
    bytes.resize(bytes.size() - 4);
    return bytes;
}
} // namespace

TEST_F(ScriptFieldTest, WriteOfSingleValuesPadsOnlySmallValuesAndStrings)
{
    auto* flag = NewInstance<Holder<bool>>("BoolHolder");
    flag->value = true;
    EXPECT_EQ(WriteValue(flag), Bytes({1, 0, 0, 0}));
    auto* letter = NewInstance<Holder<char16_t>>("CharHolder");
    letter->value = u'A';
    EXPECT_EQ(WriteValue(letter), Bytes({0x41, 0, 0, 0}));
    auto* shortValue = NewInstance<Holder<int16_t>>("ShortHolder");
    shortValue->value = -1;
    EXPECT_EQ(WriteValue(shortValue), Bytes({0xFF, 0xFF, 0, 0}));
    auto* wide = NewInstance<Holder<int64_t>>("LongHolder");
    // The lowest byte comes first, and eight bytes already end on a multiple of four, so nothing
    // is added.
    wide->value = 0x0102030405060708;
    EXPECT_EQ(WriteValue(wide), Bytes({8, 7, 6, 5, 4, 3, 2, 1}));

    auto* text = NewInstance<Holder<ScriptingString*>>("StringHolder");
    // A string is its length in four bytes, its characters, then zeros up to a multiple of four.
    // Null is written like the empty string, and text ends at its first zero unit: "a\0b" has
    // three units but is written with length 1.
    const struct
    {
        ScriptingString* value;
        Bytes expected;
    } strings[] = {
        {NewText(u"abc", 3), {3, 0, 0, 0, 'a', 'b', 'c', 0}},
        {NewText(u"", 0), {0, 0, 0, 0}},
        {nullptr, {0, 0, 0, 0}},
        {NewText(u"a\0b", 3), {1, 0, 0, 0, 'a', 0, 0, 0}},
    };
    for (const auto& each : strings)
    {
        text->value = each.value;
        EXPECT_EQ(WriteValue(text), each.expected);
    }
}

TEST_F(ScriptFieldTest, WriteOfTheMatrixIsRowByRow)
{
    // Each element holds its own index, so the output shows the order of reading. Row r, column c
    // lies at m[r + 4 * c]: row 1 is written as 1, 5, 9, 13.
    auto* holder = NewInstance<Holder<field_scripts::Matrix4x4>>("MatrixHolder");
    for (int index = 0; index < 16; ++index)
        holder->value.m[index] = static_cast<float>(index);
    Bytes bytes = WriteValue(holder);
    // Sixteen floats of 4 bytes; the check must be fatal because the code below reads that many
    // through a pointer.
    ASSERT_EQ(bytes.size(), 64u);
    const auto* floats = reinterpret_cast<const float*>(bytes.data());
    EXPECT_THAT(std::vector<float>(floats, floats + 16),
                ElementsAre(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
}

TEST_F(ScriptFieldTest, WriteOfArraysAndListsCountsElementsAndLeavesNullsNull)
{
    ScriptingClass* intClass = script_runtime::ClassOf<int32_t>();
    auto* ints = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    ints->value = NewArray<int32_t>(intClass, {1, 2});
    EXPECT_EQ(WriteValue(ints), Bytes({2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    // A null array is written as a count of 0, and unlike a null nested object it isn't replaced
    // in the source.
    ints->value = nullptr;
    EXPECT_EQ(WriteValue(ints), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(ints->value, nullptr);

    auto* bytes = NewInstance<Holder<ScriptingArrayOf<uint8_t>*>>("ByteArrayHolder");
    bytes->value = NewArray<uint8_t>(script_runtime::ClassOf<uint8_t>(), {1, 2, 3});
    // Bytes are packed and padded once after the last: 4 for the count, 3 for the elements, 1
    // zero.
    EXPECT_EQ(WriteValue(bytes), Bytes({3, 0, 0, 0, 1, 2, 3, 0}));

    auto* names = NewInstance<Holder<ScriptingArrayOf<ScriptingString*>*>>("StringArrayHolder");
    names->value =
        NewArray<ScriptingString*>(script_runtime::ClassOf<ScriptingString>(), {NewText(u"a", 1), nullptr});
    // Strings are padded one by one: 4 bytes of count, 8 for "a" with its length and padding, 4
    // for the null's length of 0.
    EXPECT_EQ(WriteValue(names), Bytes({2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0}));

    auto* list = NewInstance<Holder<ScriptingList<int32_t>*>>("IntListHolder");
    list->value = static_cast<ScriptingList<int32_t>*>(
        ScriptingObjectNew(script_runtime::ClassOf<ScriptingList<int32_t>>()));
    for (int32_t value : {5, 6, 7, 8, 9})
        list->value->Add(value);
    // Shrinks the list without touching its items, so 8 and 9 remain in a backing array of 8
    // slots. The output must follow size and hold 5, 6 and 7 alone.
    list->value->size = 3;
    ASSERT_EQ(list->value->items->length, 8u);
    EXPECT_EQ(WriteValue(list), Bytes({3, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0}));
    list->value = nullptr;
    EXPECT_EQ(WriteValue(list), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(list->value, nullptr);
}

TEST_F(ScriptFieldTest, WriteOfReferencesTakesTwelveBytes)
{
    GameObject* gameObject = MakeGameObject();
    auto* holder = NewInstance<Holder<ScriptGameObject*>>("GameObjectHolder");
    EXPECT_EQ(WriteValue(holder), Bytes(12, 0));
    holder->value = static_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(gameObject));
    // The instance ID fills the first four of the twelve bytes and the other eight stay zero. A
    // null reference is zero throughout.
    Bytes expected(12, 0);
    const int32_t instanceID = gameObject->GetInstanceID();
    std::memcpy(expected.data(), &instanceID, 4);
    EXPECT_EQ(WriteValue(holder), expected);
}

TEST_F(ScriptFieldTest, WriteOfAnUnsupportedEnumWritesNothingAndReportsOncePerListBuild)
{
    // The capture has to exist before the write, which is where the report is raised. The empty
    // result means that the bytes held nothing but the trailing int.
    ReportCapture reports;
    auto* holder = NewInstance<Holder<field_scripts::LongEnum>>("LongEnumHolder");
    EXPECT_EQ(WriteValue(holder), Bytes());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Unsupported enum type 'Game.LongEnum' used for field 'value' in class 'LongEnumHolder'");
}

TEST_F(ScriptFieldTest, WriteFillsNullNestedFieldsAndCallsOnBeforeSerializeBeforeEachInstance)
{
    auto* outer = NewInstance<Outer>("Outer");
    outer->pair = {6, 7};
    outer->inners = static_cast<ScriptingArrayOf<Inner*>*>(ScriptingArrayNew(FieldClass("Inner"), 8, 1));
    outer->last = 42;
    // The null inner field and the null array element are both given objects by the write, so they
    // are checked on the source afterwards. The null pairs list stays null and costs only its
    // count.
    const Bytes bytes = WritePlain(outer);
    ASSERT_NE(outer->inner, nullptr);
    EXPECT_EQ(outer->inner->constructed, 7);
    ASSERT_NE((*outer->inners)[0], nullptr);
    EXPECT_EQ(outer->pairs, nullptr);
    EXPECT_EQ(bytes, Bytes({0,  0, 0, 0, 0, 0, 0, 0,             // inner: number, label ""
                            6,  0, 0, 0, 7, 0, 0, 0,             // pair
                            1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // inners: one element
                            0,  0, 0, 0,                         // pairs: null
                            42, 0, 0, 0}));
    // Outer comes first, then one entry for the inner field and one for the single array element.
    EXPECT_THAT(CallbackLog(),
                ElementsAre("Outer.OnBeforeSerialize", "Inner.OnBeforeSerialize", "Inner.OnBeforeSerialize"));
}

TEST_F(ScriptFieldTest, WrittenFieldsReadBackEqual)
{
    GameObject* gameObject = MakeGameObject();
    auto* source = NewInstance<Outer>("Outer");
    source->inner = NewInstance<Inner>("Inner");
    source->inner->number = 11;
    source->inner->label = NewText(u"inner", 5);
    source->pair = {-3, 9};
    source->inners = static_cast<ScriptingArrayOf<Inner*>*>(ScriptingArrayNew(FieldClass("Inner"), 8, 2));
    source->last = -5;
    auto* references = NewInstance<Holder<ScriptingArrayOf<ScriptGameObject*>*>>("GameObjectArrayHolder");
    references->value = NewArray<ScriptGameObject*>(
        FieldClass("GameObjectArrayHolder")->fields[0]->GetType()->typeClass->elementClass,
        {nullptr, static_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(gameObject))});

    auto* copy = NewInstance<Outer>("Outer");
    const Bytes bytes = WritePlain(source);
    // ReadPlain's result is compared with the full length, so the read must consume exactly what
    // the write produced.
    EXPECT_EQ(ReadPlain(copy, bytes), bytes.size());
    EXPECT_EQ(copy->inner->number, 11);
    EXPECT_EQ(script_runtime::StringToUtf8(copy->inner->label), "inner");
    EXPECT_EQ(copy->pair.first, -3);
    EXPECT_EQ(copy->pair.second, 9);
    EXPECT_EQ(copy->inners->length, 2u);
    // The source's list was null. Its count of 0 reads back as an empty list, so null does not
    // survive the round trip.
    EXPECT_EQ(copy->pairs->size, 0);
    EXPECT_EQ(copy->last, -5);

    auto* referencesCopy = NewInstance<Holder<ScriptingArrayOf<ScriptGameObject*>*>>("GameObjectArrayHolder");
    const Bytes referenceBytes = WritePlain(references);
    EXPECT_EQ(ReadPlain(referencesCopy, referenceBytes), referenceBytes.size());
    EXPECT_EQ((*referencesCopy->value)[0], nullptr);
    EXPECT_EQ((*referencesCopy->value)[1], (*references->value)[1]);
}

TEST_F(ScriptFieldTest, ClonedBehaviourKeepsItsFieldsAndPointsAtTheCopiedHierarchy)
{
    RegisterObjectModelTransfers();
    // The copier is declared before the service that points to it, so it is destroyed after it.
    StreamObjectDataCopier copier;
    ScopedService<ObjectDataCopier> installed(&copier);
    MonoScript* script = Produce<MonoScript>();
    script->Init("", "GameObjectHolder", "Game", "FieldScripts.dll", false);
    script->AwakeFromLoad(kAwakePlain);
    GameObject* gameObject = Produce<GameObject>();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    MonoBehaviour* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject->AddComponentInternal(behaviour);
    auto* instance = static_cast<Holder<ScriptGameObject*>*>(behaviour->GetInstance());
    // The behaviour refers to its own game object, which is part of what gets cloned.
    instance->value = static_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(gameObject));
    instance->after = 77;

    ConsoleCapture quiet;
    // Cloning a component brings a new game object with it. The reference must follow to that
    // copy, while the plain int keeps its 77.
    auto* clone = static_cast<MonoBehaviour*>(CloneObject(*behaviour));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, behaviour);
    auto* cloned = static_cast<Holder<ScriptGameObject*>*>(clone->GetInstance());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->after, 77);
    EXPECT_EQ(cloned->value, GetOrCreateScriptingWrapper(clone->GetGameObject()));
    EXPECT_NE(clone->GetGameObject(), gameObject);
}
