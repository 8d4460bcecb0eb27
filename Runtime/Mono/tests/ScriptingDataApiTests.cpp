/*
 * Exercises the data that passes between native code and scripts: strings, arrays and lists, and
 * then the counted attaching of threads. The data tests create an object through the API and read
 * it back by another route, such as raw memory or a field offset, so that both views must agree.
 * The thread test holds all slots with waiting threads and lets an extra thread try before and
 * after they leave.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "support/MonoFixture.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
TEST_F(ScriptingApiTest, StringsConvertLenientlyBetweenUtf8AndUtf16)
{
    const char16_t loneSurrogate[] = {u'a', 0xD800, u'b'};
    // The unpaired surrogate is kept as its own three bytes, ED A0 80, instead of being dropped or
    // replaced. The literal is split because "\x80b" would be read as one longer hex escape.
    EXPECT_EQ(ScriptingStringToUtf8(script_runtime::AllocateString(loneSurrogate, 3)), "a\xED\xA0\x80"
                                                                                       "b");
    // A proper pair becomes one code point: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which takes
    // four bytes in UTF-8.
    const char16_t pair[] = {0xD83D, 0xDE00};
    EXPECT_EQ(ScriptingStringToUtf8(script_runtime::AllocateString(pair, 2)), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ScriptingStringToUtf8(nullptr), "");

    // The length counts bytes of UTF-8, not characters. The 5 bytes are "caf" and the two bytes of
    // the accented letter, which give 4 UTF-16 units.
    ScriptingString* text = ScriptingStringNewLength("caf\xC3\xA9 au lait", 5);
    EXPECT_EQ(text->length, 4);
    EXPECT_EQ(ScriptingStringToUtf8(text), "caf\xC3\xA9");
    EXPECT_EQ(ScriptingStringNew("")->length, 0);

    EXPECT_EQ(BindingString::ToUtf8({nullptr}), "");
    EXPECT_TRUE(BindingString::IsNull({nullptr}));
    EXPECT_EQ(BindingString::ToStdString({text}), "caf\xC3\xA9");

    UTF16String units = UTF16StringFromScriptingString(text);
    // The result borrows the string's own characters and does not own them, so it must not be used
    // longer than the string.
    EXPECT_EQ(units.GetCharacters(), text->Characters());
    EXPECT_EQ(units.GetLength(), 4);
    EXPECT_FALSE(units.OwnsCharacters());
    // Null and empty strings look the same here: length 0 and a null character pointer.
    for (ScriptingString* empty : {static_cast<ScriptingString*>(nullptr), ScriptingStringNew("")})
    {
        UTF16String none = UTF16StringFromScriptingString(empty);
        EXPECT_EQ(none.GetLength(), 0);
        EXPECT_EQ(none.GetCharacters(), nullptr);
    }
}

TEST_F(ScriptingApiTest, ArraysTakeTheElementSizeFromTheClass)
{
    ScriptingClass* point = TestClass("Point");
    // The 1 passed here is not Point's size, yet the elements below lie 12 bytes apart.
    ScriptingArray* points = ScriptingArrayNew(point, 1, 3);
    EXPECT_EQ(ScriptingArrayLength(points), 3u);
    EXPECT_EQ(ScriptingArrayLength(nullptr), 0u);
    ScriptingClass* arrayClass = ScriptingObjectGetClass(points);
    EXPECT_EQ(arrayClass, ScriptingArrayClassOf(point, 1));
    EXPECT_EQ(ScriptingTypeGetKind(ScriptingClassGetType(arrayClass)), 0x1d);
    EXPECT_EQ(ScriptingTypeGetKind(ScriptingClassGetType(ScriptingArrayClassOf(point, 2))), 0x14);
    EXPECT_EQ(ScriptingTypeGetElementClass(ScriptingClassGetType(arrayClass)), point);

    // This call does take the element size from its caller: index 2 times 12 is byte 24, the same
    // place that the typed pointer reaches below.
    auto* last = static_cast<test_scripts::Point*>(ScriptingArrayElementAddress(points, 2, 12));
    last->y = 5;
    EXPECT_EQ(reinterpret_cast<test_scripts::Point*>(points->Data())[2].y, 5.0f);

    ScriptingArray* objects = ScriptingArrayNew(CoreClass("System", "Object"), 0, 2);
    ScriptingObject* dog = ScriptingObjectNew(TestClass("Dog"));
    ScriptingArraySetObject(objects, 1, dog);
    EXPECT_EQ(ScriptingArrayGetObject(objects, 1), dog);
    EXPECT_EQ(ScriptingArrayGetObject(objects, 0), nullptr);
    // Elements that are objects are stored as 8-byte references, so index 1 lies 8 bytes into the
    // data.
    EXPECT_EQ(ScriptingArrayElementPointer(objects, 1), objects->Data() + 8);

    char* name = ScriptingTypeGetName(ScriptingClassGetType(arrayClass));
    EXPECT_STREQ(name, "Tests.Point[]");
    ScriptingFree(name);
}

TEST_F(ScriptingApiTest, ListsGrowAndKeepTheirItemsInTheItemsField)
{
    auto* list = script_runtime::New<ScriptingList<int32_t>>();
    ASSERT_NE(list, nullptr);
    for (int32_t i = 0; i < 5; ++i)
        list->Add(i * 10);
    EXPECT_EQ(list->GetCount(), 5);
    ScriptingClass* listClass = ScriptingObjectGetClass(list);
    EXPECT_TRUE(ScriptingClassIsGenericList(listClass));
    // Reaches the items as code without the list's C++ type would: the object's address plus the
    // field's offset gives the slot that holds the array.
    auto* items = *reinterpret_cast<ScriptingArray**>(
        reinterpret_cast<char*>(list) + ScriptingFieldGetOffset(ScriptingGetListItemsField(listClass)));
    // The array may be longer than the list, so GetCount tells how many items are valid, not the
    // array's length.
    EXPECT_GE(ScriptingArrayLength(items), 5u);
    EXPECT_EQ(*static_cast<int32_t*>(ScriptingArrayElementAddress(items, 4, 4)), 40);
}

// Four threads hold slots; a fifth gets none until one of them leaves.
TEST_F(ScriptingApiTest, CountedAttachHasFourSlotsAndCountsRepeatedAttaches)
{
    ScriptingDomain* domain = ScriptingGetDomain();
    std::atomic<int> attached{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
        holders.emplace_back(
            [&]
            {
                ScriptingThread* first = AttachCurrentThreadCounted(domain);
                // The second attach returns the same thread and only raises its count. Four
                // threads attach twice each and all succeed, so a repeated attach takes no further
                // slot.
                ScriptingThread* second = AttachCurrentThreadCounted(domain);
                EXPECT_NE(first, nullptr);
                EXPECT_EQ(first, second);
                EXPECT_EQ(ScriptingThreadCurrent(), first);
                // Counted only after both attaches, so when the main thread sees 4, all the slots
                // are taken and the fifth thread's refusal does not depend on timing.
                ++attached;
                while (!release)
                    std::this_thread::yield();
                EXPECT_TRUE(DetachCurrentThreadCounted());
                EXPECT_EQ(ScriptingThreadCurrent(), first) << "one detach of two leaves the thread attached";
                EXPECT_TRUE(DetachCurrentThreadCounted());
                EXPECT_EQ(ScriptingThreadCurrent(), nullptr);
                // The count is already zero, so there is nothing left to detach.
                EXPECT_FALSE(DetachCurrentThreadCounted());
            });
    while (attached < 4)
        std::this_thread::yield();

    // Both start with the opposite of the expected result, so the checks fail if the thread never
    // writes them. The pointer value 1 is only compared and never followed.
    ScriptingThread* fifth = reinterpret_cast<ScriptingThread*>(1);
    bool fifthDetached = true;
    std::thread(
        [&]
        {
            fifth = AttachCurrentThreadCounted(domain);
            // A refused attach leaves no count behind, so the detach that follows it must answer
            // false.
            fifthDetached = DetachCurrentThreadCounted();
        })
        .join();
    EXPECT_EQ(fifth, nullptr);
    EXPECT_FALSE(fifthDetached);

    release = true;
    // All holders must have ended before the next attempt, or it could still find the slots taken.
    for (std::thread& holder : holders)
        holder.join();

    std::thread(
        [&]
        {
            fifth = AttachCurrentThreadCounted(domain);
            fifthDetached = DetachCurrentThreadCounted();
        })
        .join();
    EXPECT_NE(fifth, nullptr);
    EXPECT_TRUE(fifthDetached);
}
} // namespace
