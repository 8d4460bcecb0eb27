#include "Platform/script_runtime/Heap.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Invocation.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <thread>
#include <typeinfo>
#include <vector>

using namespace script_runtime;
using test_scripts::Tracked;
using ::testing::UnorderedElementsAre;

namespace
{
// Makes tracked objects in a frame of its own, so that no pointer to them stays on the test's stack;
// the ones with keep set are held by a strong handle.
[[gnu::noinline]] std::vector<uint32_t> MakeTracked(std::initializer_list<std::pair<int32_t, bool>> objects)
{
    std::vector<uint32_t> handles;
    for (auto [id, keep] : objects)
    {
        Tracked* tracked = New<Tracked>();
        tracked->id = id;
        if (keep)
            handles.push_back(NewHandle(tracked));
    }
    return handles;
}

// Overwrites the stack below the caller, where earlier calls may have left pointers to managed objects
// that the collector would take for references.
[[gnu::noinline]] void ClearStackBelowHeapTest()
{
    volatile char buffer[64 * 1024];
    for (size_t i = 0; i < sizeof(buffer); ++i)
        buffer[i] = 0;
}

[[gnu::noinline]] int32_t TrackedId(uint32_t handle)
{
    return static_cast<Tracked*>(GetHandleTarget(handle))->id;
}

void CollectAndDrainHeap()
{
    ClearStackBelowHeapTest();
    for (int i = 0; i < 3; ++i)
    {
        CollectGarbage();
        RunPendingFinalizers();
    }
}

TEST_F(ScriptRuntimeTest, HandleHeldObjectsSurviveCollectionsOthersAreFinalisedOnTheDrain)
{
    std::vector<uint32_t> handles = MakeTracked({{1, true}, {2, false}, {3, true}, {4, false}});
    CollectGarbage();
    EXPECT_TRUE(test_scripts::FinalizedIds().empty()) << "finalisers wait for the drain";
    CollectAndDrainHeap();
    EXPECT_THAT(test_scripts::FinalizedIds(), UnorderedElementsAre(2, 4));

    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(TrackedId(handles[0]), 1);
    EXPECT_EQ(TrackedId(handles[1]), 3);

    for (uint32_t handle : handles)
        FreeHandle(handle);
    EXPECT_EQ(GetHandleTarget(handles[0]), nullptr);
    CollectAndDrainHeap();
    EXPECT_THAT(test_scripts::FinalizedIds(), UnorderedElementsAre(2, 4, 1, 3));
}

// An object still reachable at the shut-down (a handle never freed, or a stale pointer the conservative scan
// takes for a reference) is finalised there too, so what its finaliser frees does not leak.
TEST_F(ScriptRuntimeTest, TheShutDownFinalisesEveryObjectLeftReachableOrNot)
{
    std::vector<uint32_t> handles = MakeTracked({{1, true}, {2, false}});
    ASSERT_EQ(handles.size(), 1u);
    Shutdown();
    EXPECT_THAT(test_scripts::FinalizedIds(), UnorderedElementsAre(1, 2));
}

TEST_F(ScriptRuntimeTest, FreedHandleNumbersAreReusedAndFreeingTwiceIsHarmless)
{
    const uint32_t before = CountLiveHandles();
    uint32_t first = NewHandle(New<Tracked>());
    FreeHandle(first);
    FreeHandle(first);
    uint32_t second = NewHandle(New<Tracked>());
    EXPECT_EQ(second, first);
    EXPECT_EQ(CountLiveHandles(), before + 1);
    FreeHandle(second);
    EXPECT_EQ(GetHandleTarget(0), nullptr);
}

// C++ reads arrays and lists through the typed views of their element's C++ type; each must be the object's
// own type, or the view is a cast to a type the object is not.
TEST_F(ScriptRuntimeTest, ArraysAndListsAreObjectsOfTheTypedViewsCodeReadsThemThrough)
{
    using test_scripts::Animal;
    using test_scripts::Dog;
    using test_scripts::Mood;
    using test_scripts::Point;
    const struct
    {
        ScriptingClass* element;
        const std::type_info& view;
    } arrays[] = {
        {ClassOf<ScriptingObject>(), typeid(ScriptingArrayOf<ScriptingObject*>)},
        {ClassOf<ScriptingString>(), typeid(ScriptingArrayOf<ScriptingString*>)},
        {ClassOf<Animal>(), typeid(ScriptingArrayOf<Animal*>)},
        {ClassOf<Dog>(), typeid(ScriptingArrayOf<Dog*>)},
        {ClassOf<int32_t>(), typeid(ScriptingArrayOf<int32_t>)},
        {ClassOf<Point>(), typeid(ScriptingArrayOf<Point>)},
        {ClassOf<Mood>(), typeid(ScriptingArrayOf<Mood>)},
        {ClassOf<ScriptingListInterface>(), typeid(ScriptingArrayOf<ScriptingListInterface*>)},
        {ClassOf<ScriptingArrayOf<int32_t>>(), typeid(ScriptingArrayOf<ScriptingArrayOf<int32_t>*>)},
        {ClassOf<ScriptingList<int32_t>>(), typeid(ScriptingArrayOf<ScriptingList<int32_t>*>)},
    };
    for (const auto& array : arrays)
    {
        ScriptingArray* made = AllocateArray(array.element, 2);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), array.view) << array.element->name;
    }
    auto* dogs = static_cast<ScriptingArrayOf<Dog*>*>(AllocateArray(ClassOf<Dog>(), 1));
    (*dogs)[0] = New<Dog>();
    EXPECT_EQ((*dogs)[0]->legs, 0) << "no constructor runs";

    ScriptingList<int32_t>* numbers = New<ScriptingList<int32_t>>();
    EXPECT_EQ(typeid(*numbers), typeid(ScriptingList<int32_t>));
    numbers->Add(7);
    EXPECT_EQ((*numbers)[0], 7);
    EXPECT_EQ(typeid(*numbers->items), typeid(ScriptingArrayOf<int32_t>));

    // A list class made first from metadata takes the typed view once C++ names it.
    ScriptingClass* animals = ListClassOf(ClassOf<Animal>());
    EXPECT_EQ(ClassOf<ScriptingList<Animal*>>(), animals);
    ScriptingObject* list = AllocateObject(animals);
    EXPECT_EQ(typeid(*list), typeid(ScriptingList<Animal*>));
    // So does an array class of arrays.
    ScriptingClass* pointRows = ArrayClassOf(ArrayClassOf(ClassOf<Point>(), 1), 1);
    EXPECT_EQ(ClassOf<ScriptingArrayOf<ScriptingArrayOf<Point>*>>(), pointRows);
    ScriptingArray* rows = AllocateArray(ClassOf<ScriptingArrayOf<Point>>(), 1);
    EXPECT_EQ(typeid(*rows), typeid(ScriptingArrayOf<ScriptingArrayOf<Point>*>));
}

// The preload thread names list and array classes while it reads script fields, as the main thread runs
// scripts: both must come away with the one class made for each.
TEST_F(ScriptRuntimeTest, ThreadsNamingArrayAndListClassesAtOnceShareTheOneClassMadeForEach)
{
    const std::vector<ScriptingClass*> elements{ClassOf<test_scripts::Animal>(), ClassOf<test_scripts::Dog>(),
                                                ClassOf<test_scripts::Point>(), ClassOf<test_scripts::Mood>(),
                                                ClassOf<ScriptingString>()};
    std::latch start(2);
    auto name = [&](std::vector<ScriptingClass*>& named)
    {
        start.arrive_and_wait();
        for (ScriptingClass* element : elements)
        {
            named.push_back(ListClassOf(element));
            for (int32_t rank = 1; rank <= 3; ++rank)
                named.push_back(ArrayClassOf(element, rank));
            named.push_back(ArrayClassOf(ArrayClassOf(element, 1), 1));
        }
    };
    std::vector<ScriptingClass*> first;
    std::vector<ScriptingClass*> second;
    std::thread other(name, std::ref(second));
    name(first);
    other.join();
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::count(first.begin(), first.end(), nullptr), 0);
    for (ScriptingClass* element : elements)
        EXPECT_EQ(ListClassOf(element)->genericArgument, element);
}
} // namespace
