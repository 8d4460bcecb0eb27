/*
 * Feeds raw stored bytes to the plain read of script fields and compares the filled instance, the
 * reader's end position and the reports with what those bytes should give. A typical test makes an
 * instance with NewInstance, joins the field's bytes and kAfter with Concat and passes both to
 * ReadPlain. The trailing int, read into after, comes out as 42 when the field took exactly its
 * own bytes and padding, so a misplaced reader shows up there. Prefilled values tell a written
 * field from an untouched one, and pointer comparisons show whether a held string, array or
 * element was reused.
 */
#include "Platform/script_runtime/Strings.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptFieldFixture.h"

#include <gmock/gmock.h>

#include <cstring>

using field_scripts::Bounds;
using field_scripts::CallbackLog;
using field_scripts::Holder;
using field_scripts::Inner;
using field_scripts::IntThenDouble;
using field_scripts::Matrix4x4;
using field_scripts::Outer;
using field_scripts::Packed;
using field_scripts::Texture2D;
using field_scripts::Vector3;
using ScriptGameObject = test_engine::GameObject;
using ::testing::ElementsAre;

namespace
{
// Joins the parts in the order given with no padding between them, so each part has to bring its
// own alignment bytes. An empty part adds nothing: the long enum's case leaves just the four bytes
// of kAfter.
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Copies the value's bytes as they lie in memory, so T has to be trivially copyable. Taking T by
// reference keeps an array an array: a float[16] gives 64 bytes, not the size of a pointer.
template <typename T> std::vector<uint8_t> BytesOf(const T& value)
{
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

// The int behind every holder's value: 42.
const std::vector<uint8_t> kAfter = {0x2A, 0, 0, 0};

// Gives null a text of its own, so that a null string fails a comparison with "" instead of
// passing for an empty one.
std::string PlainText(ScriptingString* text)
{
    return text != nullptr ? script_runtime::StringToUtf8(text) : std::string("<null>");
}

// Runs the plain read over the bytes laid out in blocks of the given size; answers the reader's end position.
size_t ReadPlainInBlocks(ScriptingObject* instance, std::vector<uint8_t> bytes, size_t blockSize)
{
    // The size is taken before the padding, because the provider and the reader are given this
    // one: the padding fills up the last block but does not count as data. With 64 bytes in blocks
    // of 20, 64 / 20 + 1 makes 4 blocks of 80 bytes in all; with no bytes there is still one block
    // to point to.
    const size_t size = bytes.size();
    bytes.resize((size / blockSize + 1) * blockSize);
    // The blocks are pointers into bytes, not copies, so bytes must not be resized from here until
    // the read is over.
    std::vector<uint8_t*> blocks;
    for (size_t start = 0; start < bytes.size(); start += blockSize)
        blocks.push_back(bytes.data() + start);
    MemoryCacherReadBlocks provider(blocks.data(), size, blockSize);
    StreamReadTransfer transfer(0, kMemBaseObject);
    transfer.GetCachedReader().Init(&provider, 0, size);
    RunScriptFieldTransfer(kScriptTransferPlainRead, &transfer, instance, ScriptingObjectGetClass(instance),
                           nullptr);
    return transfer.GetCachedReader().End();
}

// A null array and an empty one both come out as an empty vector, so a test that must tell them
// apart checks the pointer itself.
template <typename T> std::vector<T> PlainElements(ScriptingArrayOf<T>* array)
{
    return array != nullptr ? std::vector<T>(array->Elements(), array->Elements() + array->length)
                            : std::vector<T>();
}
} // namespace

// Reads one field and the int behind it per case, and expects the end at the value's stored size
// plus 4. Values shorter than four bytes are stored with padding up to four: a bool takes bytes 0
// to 3 and after starts at 4. The long enum stores nothing, so its read ends at 4 and its field
// stays zero.
TEST_F(ScriptFieldTest, PlainReadOfSingleValuesTakesTheirBytesAndAlignment)
{
    const struct
    {
        const char* holder;
        std::vector<uint8_t> value;
        std::vector<uint8_t> expected; // the field's bytes afterwards
    } cases[] = {
        {"BoolHolder", {1, 0, 0, 0}, {1}},
        {"BoolHolder", {15, 0, 0, 0}, {1}}, // any other byte reads as true
        {"CharHolder", {0x41, 0, 0, 0}, {0x41, 0}},
        {"SByteHolder", {0xFF, 0, 0, 0}, {0xFF}},
        {"ShortHolder", {0xFF, 0xFF, 0, 0}, {0xFF, 0xFF}},
        {"UShortHolder", {0x34, 0x12, 0, 0}, {0x34, 0x12}},
        {"UIntHolder", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"ULongHolder", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ByteEnumHolder", {3, 0, 0, 0}, {3}},
        {"IntEnumHolder", {5, 0, 0, 0}, {5, 0, 0, 0}},
        {"LongEnumHolder", {}, {0, 0, 0, 0, 0, 0, 0, 0}}, // no command, no bytes
        {"Color32Holder", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"LayerMaskHolder", {0, 1, 0, 0}, {0, 1, 0, 0}},
        {"Vector3Holder", BytesOf(Vector3{1, 2, 3}), BytesOf(Vector3{1, 2, 3})},
        {"BoundsHolder", BytesOf(Bounds{{1, 2, 3}, {4, 5, 6}}), BytesOf(Bounds{{1, 2, 3}, {4, 5, 6}})},
    };
    for (const auto& each : cases)
    {
        // Holders of every field type: the object is reached through its class's field offsets.
        ScriptingObject* holder = ScriptingObjectNew(FieldClass(each.holder));
        ReportCapture quiet;
        quiet.Ignore("Unsupported enum type 'Game.LongEnum' used for field 'value' in class 'LongEnumHolder'",
                     "a long enum is no stored field");
        const size_t end = ReadPlain(holder, Concat({each.value, kAfter}));
        EXPECT_EQ(end, each.value.size() + 4) << each.holder;
        // The holder has no C++ type here, so the field is found by name and addressed by its
        // offset from the start of the object. Comparing expected.size() bytes keeps neighbouring
        // memory out of the check: one byte for a bool, two for a char.
        const auto* field =
            reinterpret_cast<const uint8_t*>(holder) +
            ScriptingFieldGetOffset(ScriptingClassFindField(FieldClass(each.holder), "value"));
        EXPECT_EQ(std::vector<uint8_t>(field, field + each.expected.size()), each.expected) << each.holder;
        const int32_t after = *reinterpret_cast<const int32_t*>(
            reinterpret_cast<const uint8_t*>(holder) +
            ScriptingFieldGetOffset(ScriptingClassFindField(FieldClass(each.holder), "after")));
        EXPECT_EQ(after, 42) << each.holder;
    }
}

// The stored sizes add up as 4 + 4 + 8 + 12 + 8 + 24 + 4 = 64. A value that is cut off must become
// zero as a whole: with 12 bytes available, c, stored from 8 to 16, is zero and not half filled,
// while a and b keep their values.
TEST_F(ScriptFieldTest, PlainReadOfAdjacentValuesGivesEachValueAcrossBlocksAndZeroesOnlyThoseCutOff)
{
    auto* source = NewInstance<Packed>("Packed");
    source->a = 1;
    source->b = 2.5f;
    source->c = -3.25;
    source->d = {4, 5, 6};
    source->point = {7.5f, 8};
    source->e = {{9, 10, 11}, {12, 13, 14}};
    source->last = 15;
    const std::vector<uint8_t> bytes = WritePlain(source);
    ASSERT_EQ(bytes.size(), 64u);
    // Each value's bytes in an instance, and where it ends in the stored bytes.
    const struct
    {
        const char* name;
        // A value is complete when its storedEnd is not beyond the available bytes. The two parts
        // of point are listed singly because each is cut on its own: with 32 bytes x is 7.5 and y
        // is 0. The vector d goes as one: with 24 bytes all three of its parts are 0.
        size_t storedEnd;
        std::vector<uint8_t> (*bytesOf)(const Packed&);
    } values[] = {
        {"a", 4, [](const Packed& p) { return BytesOf(p.a); }},
        {"b", 8, [](const Packed& p) { return BytesOf(p.b); }},
        {"c", 16, [](const Packed& p) { return BytesOf(p.c); }},
        {"d", 28, [](const Packed& p) { return BytesOf(p.d); }},
        {"point.x", 32, [](const Packed& p) { return BytesOf(p.point.x); }},
        {"point.y", 36, [](const Packed& p) { return BytesOf(p.point.y); }},
        {"e", 60, [](const Packed& p) { return BytesOf(p.e); }},
        {"last", 64, [](const Packed& p) { return BytesOf(p.last); }},
    };
    ReportCapture quiet;
    quiet.Ignore("The file 'none' is corrupted! Remove it and launch oxlen again!",
                 "a read of cut-off bytes reports its stream as corrupted");
    // With blocks of 4 or 12 a border falls at byte 12, inside the double stored from 8 to 16;
    // with 20 a border falls inside d; with 256 all the bytes share one block. The inner loop cuts
    // the data at each multiple of 4 from nothing to all 64 bytes.
    for (size_t blockSize : {4u, 8u, 12u, 20u, 256u})
        for (size_t available = 0; available <= bytes.size(); available += 4)
        {
            auto* read = NewInstance<Packed>("Packed");
            auto* fields = reinterpret_cast<uint8_t*>(&read->a);
            // Fills the instance from a to its end with 0xEE, so that a value the read skipped
            // cannot pass for one it zeroed. The fill must not start earlier, since the object's
            // own header lies before the fields and the read takes the class from the object.
            std::memset(fields, 0xEE, static_cast<size_t>(reinterpret_cast<uint8_t*>(read + 1) - fields));
            ReadPlainInBlocks(read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + available),
                              blockSize);
            for (const auto& value : values)
            {
                std::vector<uint8_t> expected = value.bytesOf(*source);
                if (value.storedEnd > available)
                    std::fill(expected.begin(), expected.end(), 0);
                EXPECT_EQ(value.bytesOf(*read), expected)
                    << value.name << " in blocks of " << blockSize << ", " << available << " bytes";
            }
        }
}

// The length counts the stored characters, a NUL among them included. Length 3 with 'a', 0, 'b'
// gives the text "a", yet the reader still passes all three characters and the padding byte, 8
// bytes in all. Length 0 gives an empty string object, not null.
TEST_F(ScriptFieldTest, PlainReadOfStringsCutsAtNulAndNeverGivesNull)
{
    const struct
    {
        std::vector<uint8_t> bytes;
        std::string expected;
    } cases[] = {
        {{3, 0, 0, 0, 'a', 'b', 'c', 0}, "abc"},
        {{0, 0, 0, 0}, ""},
        {{3, 0, 0, 0, 'a', 0, 'b', 0}, "a"},
        {{5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0}, "hello"},
    };
    for (const auto& each : cases)
    {
        auto* holder = NewInstance<Holder<ScriptingString*>>("StringHolder");
        EXPECT_EQ(ReadPlain(holder, Concat({each.bytes, kAfter})), each.bytes.size() + 4);
        EXPECT_EQ(PlainText(holder->value), each.expected);
        EXPECT_EQ(holder->after, 42);
    }
}

// Text and identity are checked apart, because a replaced string can have the same text as the
// held one. The comparison uses the text after the cut: length 4 with 'a', 'b', 'c', 0 still
// matches a held "abc". A common start is not enough: a stored "ab" replaces "abc".
TEST_F(ScriptFieldTest, PlainReadKeepsTheHeldStringOnlyWhenItHasTheSameText)
{
    const std::string longText(300, 'x');
    // 0x2C + 0x01 * 256 = 300, lowest byte first. As 300 is a multiple of 4, no padding follows
    // the characters.
    std::vector<uint8_t> longBytes = {0x2C, 0x01, 0, 0}; // 300
    longBytes.insert(longBytes.end(), longText.begin(), longText.end());
    const struct
    {
        std::string held;
        std::vector<uint8_t> bytes;
        std::string expected;
        bool kept;
    } cases[] = {
        {"abc", {3, 0, 0, 0, 'a', 'b', 'c', 0}, "abc", true},
        {"abc", {4, 0, 0, 0, 'a', 'b', 'c', 0}, "abc", true}, // cut at the NUL
        {"", {0, 0, 0, 0}, "", true},
        {"abc", {3, 0, 0, 0, 'a', 'b', 'd', 0}, "abd", false},
        {"abc", {2, 0, 0, 0, 'a', 'b', 0, 0}, "ab", false},
        {"abc", {3, 0, 0, 0, 'a', 'b', 0, 0}, "ab", false},
        {"abc", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}, "abcd", false},
        {"\xC3\xA9", {2, 0, 0, 0, 0xC3, 0xA9, 0, 0}, "\xC3\xA9", false}, // only plain ASCII is compared
        {longText, longBytes, longText, true},
        {"x", longBytes, longText, false},
    };
    for (const auto& each : cases)
    {
        auto* holder = NewInstance<Holder<ScriptingString*>>("StringHolder");
        ScriptingString* held = ScriptingStringNew(each.held.c_str());
        holder->value = held;
        EXPECT_EQ(ReadPlain(holder, Concat({each.bytes, kAfter})), each.bytes.size() + 4) << each.expected;
        EXPECT_EQ(PlainText(holder->value), each.expected);
        EXPECT_EQ(holder->value == held, each.kept) << each.expected;
        // The held string must still have its own text: a differing text goes into a new string
        // object and is not written into the old one, which other references may share.
        EXPECT_EQ(PlainText(held), each.held);
        EXPECT_EQ(holder->after, 42);
    }
}

// The double is stored directly behind the int, with no gap up to a multiple of 8, so the read
// ends at 4 + 8 = 12. A reader that aligned the double to 8 would look for it four bytes too late.
TEST_F(ScriptFieldTest, PlainReadPlacesADoubleFourBytesAfterAnInt)
{
    auto* instance = NewInstance<IntThenDouble>("IntThenDouble");
    EXPECT_EQ(ReadPlain(instance, Concat({{7, 0, 0, 0}, BytesOf(2.5)})), 12u);
    EXPECT_EQ(instance->number, 7);
    EXPECT_EQ(instance->ratio, 2.5);
}

// Stored value k belongs to row k / 4 and column k % 4, while the instance keeps that element at
// m[row + 4 * column]. Stored value 1 is row 0, column 1 and lands in m[4]; a straight copy of the
// 64 bytes would leave it in m[1].
TEST_F(ScriptFieldTest, PlainReadOfAMatrixGoesRowByRowIntoColumnMajorStorage)
{
    float stored[16];
    for (int k = 0; k < 16; ++k)
        stored[k] = static_cast<float>(k);
    auto* holder = NewInstance<Holder<Matrix4x4>>("MatrixHolder");
    ReadPlain(holder, Concat({BytesOf(stored), kAfter}));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(holder->value.m[row + 4 * column], static_cast<float>(4 * row + column));
    EXPECT_EQ(holder->after, 42);
}

// An array is reused when its length equals the stored count, here 2. A longer one is not
// shortened in place: the array of 3 is replaced. The end at 16 is 4 for the count, 8 for the two
// elements and 4 for after.
TEST_F(ScriptFieldTest, PlainReadOfIntArraysReusesAnArrayOfTheStoredLengthElseReplacesIt)
{
    const std::vector<uint8_t> bytes = {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    auto* holder = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");

    for (uint32_t previousLength : {0u, 2u, 3u})
    {
        // Length 0 stands for no array at all, so before is null and must differ from the array
        // that the read creates.
        holder->value = previousLength == 0 ? nullptr
                                            : static_cast<ScriptingArrayOf<int32_t>*>(ScriptingArrayNew(
                                                  script_runtime::ClassOf<int32_t>(), 4, previousLength));
        ScriptingArrayOf<int32_t>* before = holder->value;
        EXPECT_EQ(ReadPlain(holder, Concat({bytes, kAfter})), 16u);
        EXPECT_THAT(PlainElements(holder->value), ElementsAre(1, 2));
        EXPECT_EQ(holder->value == before, previousLength == 2) << previousLength;
    }
}

// Both holders serve all the counts, so from the second count on each read meets an array of the
// previous, smaller length and has to replace it. Counts just below, on and above 4, 8 and 16 make
// the byte arrays end with different amounts of padding.
TEST_F(ScriptFieldTest, PlainReadOfValueArraysGivesEveryElementWhateverTheirCount)
{
    auto* ints = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    auto* bytes = NewInstance<Holder<ScriptingArrayOf<uint8_t>*>>("ByteArrayHolder");
    for (uint32_t count : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 40u})
    {
        std::vector<int32_t> intValues(count);
        std::vector<uint8_t> byteValues(count);
        for (uint32_t index = 0; index < count; ++index)
        {
            intValues[index] = static_cast<int32_t>(1000 + index);
            byteValues[index] = static_cast<uint8_t>(100 + index);
        }
        std::vector<uint8_t> storedInts = BytesOf(count);
        for (int32_t value : intValues)
            storedInts = Concat({storedInts, BytesOf(value)});
        std::vector<uint8_t> storedBytes = Concat({BytesOf(count), byteValues});
        // Rounds up to the next multiple of 4. Five bytes behind the 4-byte count make 9, which
        // becomes 12; eight make 12, which stays.
        storedBytes.resize((storedBytes.size() + 3) & ~size_t(3));

        EXPECT_EQ(ReadPlain(ints, Concat({storedInts, kAfter})), storedInts.size() + 4) << count;
        EXPECT_EQ(PlainElements(ints->value), intValues) << count;
        EXPECT_EQ(ints->after, 42) << count;
        EXPECT_EQ(ReadPlain(bytes, Concat({storedBytes, kAfter})), storedBytes.size() + 4) << count;
        EXPECT_EQ(PlainElements(bytes->value), byteValues) << count;
        EXPECT_EQ(bytes->after, 42) << count;
    }
}

// The elements end at byte 7, one padding byte leads to 8, and after ends at 12. Without the
// alignment after would be read from byte 7 on and come out as 0x2A00, not 42.
TEST_F(ScriptFieldTest, PlainReadOfByteArraysAlignsAfterTheElements)
{
    auto* holder = NewInstance<Holder<ScriptingArrayOf<uint8_t>*>>("ByteArrayHolder");
    EXPECT_EQ(ReadPlain(holder, Concat({{3, 0, 0, 0, 1, 2, 3, 0}, kAfter})), 12u);
    EXPECT_THAT(PlainElements(holder->value), ElementsAre(1, 2, 3));
    EXPECT_EQ(holder->after, 42);
}

// A count of zero still creates the object: both fields start without one and end with an array of
// length 0 and a list of size 0. The pointers are asserted first because the next lines go through
// them.
TEST_F(ScriptFieldTest, PlainReadOfAZeroCountLeavesEmptyArraysAndLists)
{
    auto* array = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    ReadPlain(array, Concat({{0, 0, 0, 0}, kAfter}));
    ASSERT_NE(array->value, nullptr);
    EXPECT_EQ(array->value->length, 0u);

    auto* list = NewInstance<Holder<ScriptingList<int32_t>*>>("IntListHolder");
    ReadPlain(list, Concat({{0, 0, 0, 0}, kAfter}));
    ASSERT_NE(list->value, nullptr);
    EXPECT_EQ(list->value->size, 0);
    EXPECT_EQ(list->after, 42);
}

// Reuse depends on the list's size, not on the room in its item array. At size 3 with 8 slots, a
// stored count of 3 keeps the array, while a count of 4 gets a new one of exactly 4, although the
// old one had room.
TEST_F(ScriptFieldTest, PlainReadOfListsKeepsTheItemArrayOnlyForTheSameCount)
{
    auto* holder = NewInstance<Holder<ScriptingList<int32_t>*>>("IntListHolder");
    // The list's class is taken from the holder's own first field, so the object is of the very
    // type that the field declares.
    holder->value = static_cast<ScriptingList<int32_t>*>(
        ScriptingObjectNew(holder->GetClass()->fields[0]->GetType()->typeClass));
    for (int32_t value : {9, 9, 9})
        holder->value->Add(value);
    for (int32_t value : {9, 9, 9, 9, 9})
        holder->value->Add(value);
    // The eight added values grew the item array to 8 slots. Setting size back by hand leaves 9s
    // behind the third slot, which show later whether the read touched slots beyond its count.
    holder->value->size = 3;
    ScriptingArrayOf<int32_t>* items = holder->value->items;
    ASSERT_EQ(items->length, 8u);

    ReadPlain(holder, Concat({{3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, kAfter}));
    EXPECT_EQ(holder->value->items, items);
    EXPECT_EQ(holder->value->size, 3);
    EXPECT_THAT(PlainElements(items), ElementsAre(1, 2, 3, 9, 9, 9, 9, 9));

    ReadPlain(holder, Concat({{4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}, kAfter}));
    EXPECT_NE(holder->value->items, items);
    EXPECT_EQ(holder->value->size, 4);
    EXPECT_THAT(PlainElements(holder->value->items), ElementsAre(1, 2, 3, 4));
}

// Each element brings its own length, characters and padding: 4 for the count, then 8, 4 and 8,
// then 4 for after give 28. The third element is cut to "x" but still takes its full 8 bytes, or
// after would be misread.
TEST_F(ScriptFieldTest, PlainReadOfStringArraysCutsEachElementAtNul)
{
    auto* holder = NewInstance<Holder<ScriptingArrayOf<ScriptingString*>*>>("StringArrayHolder");
    EXPECT_EQ(ReadPlain(holder, Concat({{3, 0, 0, 0},
                                        {1, 0, 0, 0, 'a', 0, 0, 0},
                                        {0, 0, 0, 0},
                                        {3, 0, 0, 0, 'x', 0, 'y', 0},
                                        kAfter})),
              28u);
    ASSERT_EQ(holder->value->length, 3u);
    EXPECT_EQ(PlainText((*holder->value)[0]), "a");
    EXPECT_EQ(PlainText((*holder->value)[1]), "");
    EXPECT_EQ(PlainText((*holder->value)[2]), "x");
    EXPECT_EQ(holder->after, 42);
}

// A stored reference takes 12 bytes: the instance ID in the first four, then eight that are zero
// here. An ID of 0 gives null. In the array, the count, two references and after make 4 + 12 + 12
// + 4 = 32 bytes.
TEST_F(ScriptFieldTest, PlainReadOfReferencesGivesTheObjectOnlyWhenItsClassFits)
{
    GameObject* gameObject = MakeGameObject();
    const std::vector<uint8_t> reference =
        Concat({BytesOf(gameObject->GetInstanceID()), std::vector<uint8_t>(8, 0)});
    const std::vector<uint8_t> null(12, 0);

    auto* fits = NewInstance<Holder<ScriptGameObject*>>("GameObjectHolder");
    EXPECT_EQ(ReadPlain(fits, Concat({reference, kAfter})), 16u);
    EXPECT_EQ(fits->value, GetOrCreateScriptingWrapper(gameObject));

    EXPECT_EQ(ReadPlain(fits, Concat({null, kAfter})), 16u);
    EXPECT_EQ(fits->value, nullptr);

    auto* mismatched = NewInstance<Holder<Texture2D*>>("TextureHolder");
    // The field starts out holding the game object's wrapper through a cast, so the null
    // afterwards shows that the unfit reference was cleared and not merely left unread.
    mismatched->value = reinterpret_cast<Texture2D*>(GetOrCreateScriptingWrapper(gameObject));
    ReadPlain(mismatched, Concat({reference, kAfter}));
    EXPECT_EQ(mismatched->value, nullptr);
    EXPECT_EQ(mismatched->after, 42);

    auto* array = NewInstance<Holder<ScriptingArrayOf<ScriptGameObject*>*>>("GameObjectArrayHolder");
    EXPECT_EQ(ReadPlain(array, Concat({{2, 0, 0, 0}, null, reference, kAfter})), 32u);
    ASSERT_EQ(array->value->length, 2u);
    EXPECT_EQ((*array->value)[0], nullptr);
    EXPECT_EQ((*array->value)[1], GetOrCreateScriptingWrapper(gameObject));
}

// The stored ID decides, whatever wrapper the field held before. A field that holds the wrapper of
// other ends with that of stored, and one that already holds the right wrapper ends with the same
// object.
TEST_F(ScriptFieldTest, PlainReadOfAReferenceOverAHeldWrapperStillAnswersTheStoredObject)
{
    GameObject* stored = MakeGameObject();
    GameObject* other = MakeGameObject();
    GameObject* destroyed = MakeGameObject();
    const auto referenceTo = [](int32_t instanceID) {
        return Concat({BytesOf(instanceID), std::vector<uint8_t>(8, 0), kAfter});
    };
    auto* holder = NewInstance<Holder<ScriptGameObject*>>("GameObjectHolder");
    auto* storedWrapper = reinterpret_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(stored));

    holder->value = storedWrapper;
    ReadPlain(holder, referenceTo(stored->GetInstanceID()));
    EXPECT_EQ(holder->value, storedWrapper);

    holder->value = reinterpret_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(other));
    ReadPlain(holder, referenceTo(stored->GetInstanceID()));
    EXPECT_EQ(holder->value, storedWrapper);

    // The wrapper of a destroyed object keeps its ID but no longer stands for it.
    const int32_t destroyedID = destroyed->GetInstanceID();
    holder->value = reinterpret_cast<ScriptGameObject*>(GetOrCreateScriptingWrapper(destroyed));
    // The ID and the wrapper both have to be fetched before this call, while the object still
    // exists.
    DestroyObjectImmediate(destroyed, false);
    ReadPlain(holder, referenceTo(destroyedID));
    EXPECT_EQ(holder->value, nullptr);

    // A held wrapper of the ID still goes through the class test.
    auto* mismatched = NewInstance<Holder<Texture2D*>>("TextureHolder");
    mismatched->value = reinterpret_cast<Texture2D*>(storedWrapper);
    ReadPlain(mismatched, referenceTo(stored->GetInstanceID()));
    EXPECT_EQ(mismatched->value, nullptr);
}

// The instance starts without its nested objects, so the read has to create them. The value 7 in
// constructed marks an Inner whose constructor ran; one that comes from NewInstance has 0 there.
// The bytes follow the field order inner, pair, inners, pairs, last.
TEST_F(ScriptFieldTest, PlainReadOfNestedClassesMakesMissingInstancesAndRunsCallbacksInnermostFirst)
{
    auto* outer = NewInstance<Outer>("Outer");
    const std::vector<uint8_t> bytes = Concat({
        {5, 0, 0, 0, 1, 0, 0, 0, 'i', 0, 0, 0},                       // inner: number, label
        {6, 0, 0, 0, 7, 0, 0, 0},                                     // pair: first (aligned), second
        {1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0},                         // inners: one element, number, label ""
        {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}, // pairs
        kAfter,
    });
    EXPECT_EQ(ReadPlain(outer, bytes), bytes.size());
    ASSERT_NE(outer->inner, nullptr);
    EXPECT_EQ(outer->inner->constructed, 7);
    EXPECT_EQ(outer->inner->number, 5);
    EXPECT_EQ(PlainText(outer->inner->label), "i");
    EXPECT_EQ(outer->pair.first, 6);
    EXPECT_EQ(outer->pair.second, 7);
    ASSERT_EQ(outer->inners->length, 1u);
    EXPECT_EQ((*outer->inners)[0]->number, 8);
    EXPECT_EQ((*outer->inners)[0]->constructed, 7);
    ASSERT_EQ(outer->pairs->size, 2);
    EXPECT_EQ((*outer->pairs)[1].first, 3);
    EXPECT_EQ((*outer->pairs)[1].second, 4);
    EXPECT_EQ(outer->last, 42);
    // The first entry belongs to inner, the second to the one element of inners. Outer comes last,
    // so its callback finds the nested objects already filled.
    EXPECT_THAT(CallbackLog(), ElementsAre("Inner.OnAfterDeserialize", "Inner.OnAfterDeserialize",
                                           "Outer.OnAfterDeserialize"));
}

// The held array already has the stored length 2. Its first slot must keep the same Inner, now
// filled with number 1, while the null second slot gets a newly constructed one with number 2.
TEST_F(ScriptFieldTest, PlainReadOfANestedArrayResizesToTheStoredCountAndKeepsExistingElements)
{
    auto* outer = NewInstance<Outer>("Outer");
    outer->inners = static_cast<ScriptingArrayOf<Inner*>*>(ScriptingArrayNew(FieldClass("Inner"), 8, 2));
    auto* kept = NewInstance<Inner>("Inner");
    (*outer->inners)[0] = kept;
    // The sixteen zeros cover what is stored before inners: 8 bytes for inner's number and empty
    // label, 8 for the two values of pair. The four zeros after the elements are the count of an
    // empty pairs list.
    ReadPlain(outer, Concat({std::vector<uint8_t>(16, 0),
                             {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0},
                             std::vector<uint8_t>(4, 0),
                             kAfter}));
    ASSERT_EQ(outer->inners->length, 2u);
    EXPECT_EQ((*outer->inners)[0], kept);
    EXPECT_EQ(kept->number, 1);
    EXPECT_EQ(kept->constructed, 0); // existing instances are not constructed again
    EXPECT_EQ((*outer->inners)[1]->number, 2);
    EXPECT_EQ((*outer->inners)[1]->constructed, 7);
    EXPECT_EQ(outer->last, 42);
}

// Covers a value cut in its middle, which reads as zero, and counts larger than the bytes left
// could fill, which give an empty array and not null.
TEST_F(ScriptFieldTest, PlainReadOfTruncatedDataGivesZerosAndOversizedCountsReadEmpty)
{
    ReportCapture reports;
    reports.Ignore("SerializePrivateVariables", "the test image's gap");
    const auto corrupted =
        testing::Each(testing::StartsWith("The file 'none' is corrupted! Remove it and launch oxlen again!"));
    auto* truncated = NewInstance<IntThenDouble>("IntThenDouble");
    // Starts at 3.0, so that 0.0 afterwards shows the cut double was set to zero and not just
    // skipped.
    truncated->ratio = 3.0;
    ReadPlain(truncated, {7, 0, 0, 0, 1, 2});
    EXPECT_EQ(truncated->number, 7);
    EXPECT_EQ(truncated->ratio, 0.0);
    // Each also holds for an empty list, so it is the not-empty part that demands a report here.
    // The check at the end of the test goes without it.
    reports.ExpectTexts(testing::AllOf(testing::Not(testing::IsEmpty()), corrupted));

    // Five ints announced, three present: the count cannot be honoured, nothing is allocated for it.
    auto* array = NewInstance<Holder<ScriptingArrayOf<int32_t>*>>("IntArrayHolder");
    // Five ints need 20 bytes and only 12 are left. The expected 0 in after shows that the refused
    // elements are not taken for the next field, which would then read 1.
    ReadPlain(array, {5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    ASSERT_NE(array->value, nullptr);
    EXPECT_EQ(array->value->length, 0u);
    EXPECT_EQ(array->after, 0);

    auto* huge = NewInstance<Holder<ScriptingArrayOf<ScriptingString*>*>>("StringArrayHolder");
    ReadPlain(huge, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    ASSERT_NE(huge->value, nullptr);
    EXPECT_EQ(huge->value->length, 0u);

    auto* nested = NewInstance<Outer>("Outer");
    // 0x7FFFFFFF is the largest count that is still positive as a signed int, so a test for
    // negative counts alone would not stop it. The sixteen zeros lead up to inners, as in the test
    // above.
    ReadPlain(nested, Concat({std::vector<uint8_t>(16, 0), {0xFF, 0xFF, 0xFF, 0x7F}}));
    ASSERT_NE(nested->inners, nullptr);
    EXPECT_EQ(nested->inners->length, 0u);
    reports.ExpectTexts(corrupted);
}
