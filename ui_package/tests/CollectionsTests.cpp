/*
 * Checks the IndexedSet, which pairs a list of slots with a map from element to slot, and the
 * pools that hand out reusable lists. The set tests change slots by removal, writing and sorting,
 * then check that list and map still agree. The pool tests count the lists created to tell reuse
 * from creation. Some tests force a garbage collection, since elements and pooled lists must stay
 * alive through the set or pool alone.
 */
#include "Platform/script_runtime/Heap.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/UIPackageFixture.h"
#include "ui_package/core/IndexedSet.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/ObjectPool.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
using UIPackage::IndexedSet;
using UIPackage::ListPool;
using UIPackage::ObjectPool;

class CollectionsTest : public UIPackageTest
{
protected:
    // Plain objects without content, so that the tests can tell them apart by identity only.
    static ScriptingObject* NewElement()
    {
        return ScriptingObjectNew(ScriptingClassFromName(ScriptingGetCorlib(), "System", "Object"));
    }
    // The set's elements in slot order, as indices into the given elements (-1 for a stranger).
    static std::vector<int> Slots(IndexedSet* set, const std::vector<ScriptingObject*>& elements)
    {
        std::vector<int> slots;
        for (int32_t i = 0; i < set->get_Count(); ++i)
        {
            int found = -1;
            for (size_t e = 0; e < elements.size(); ++e)
                if (elements[e] == set->get_Item(i))
                    found = static_cast<int>(e);
            slots.push_back(found);
        }
        return slots;
    }
    // Every element maps to its slot.
    static void ExpectMapped(IndexedSet* set)
    {
        for (int32_t i = 0; i < set->get_Count(); ++i)
            EXPECT_EQ(set->IndexOf(set->get_Item(i)), i);
    }
};

using ::testing::ElementsAre;

TEST_F(CollectionsTest, RemovalMovesTheLastElementIntoTheHoleAndKeepsTheMapRight)
{
    std::vector<ScriptingObject*> e = {NewElement(), NewElement(), NewElement(), NewElement()};
    IndexedSet* set = IndexedSet::Make();
    for (int i = 0; i < 3; ++i)
        set->Add(e[i]);
    set->Add(e[1]);
    EXPECT_THAT(Slots(set, e), ElementsAre(0, 1, 2)) << "a second Add changes nothing";

    // The last element fills slot 0, so 0, 1, 2 becomes 2, 1. The order of insertion isn't kept,
    // and a caller that removes while looping forward must look at the same slot again.
    set->RemoveAt(0);
    EXPECT_THAT(Slots(set, e), ElementsAre(2, 1));
    EXPECT_EQ(set->IndexOf(e[2]), 0);
    EXPECT_FALSE(set->Contains(e[0]));
    EXPECT_EQ(set->IndexOf(e[0]), -1);
    EXPECT_FALSE(set->Remove(e[3]));
    EXPECT_EQ(set->get_Count(), 2);

    IndexedSet* other = IndexedSet::Make();
    for (int i = 0; i < 3; ++i)
        other->Add(e[i]);
    // Removing the last slot leaves no hole to fill, so the element must simply vanish from the
    // map and not be entered again as the moved one.
    other->RemoveAt(2);
    EXPECT_THAT(Slots(other, e), ElementsAre(0, 1));
    ExpectMapped(other);
}

TEST_F(CollectionsTest, ASlotWriteAndASortMapEverySlotAgain)
{
    std::vector<ScriptingObject*> e;
    IndexedSet* set = IndexedSet::Make();
    // Enough elements to make the map grow and its probe runs wrap.
    for (int i = 0; i < 40; ++i)
    {
        e.push_back(NewElement());
        set->Add(e.back());
    }
    // Removes 14 of the 40 elements, from indices 0, 3, 6 up to 39, and leaves 26. Index 1 isn't
    // among them, so its class can be read below.
    for (int i = 0; i < 40; i += 3)
        EXPECT_TRUE(set->Remove(e[static_cast<size_t>(i)]));
    // The set alone keeps its elements alive (the vector above is no root of the collector).
    ScriptingClass* objectClass = e[1]->GetClass();
    script_runtime::CollectGarbage();
    // The allocations are there to reuse any memory the collection freed. An element lost by the
    // set would then probably show a different class or content. From here on the checks go
    // through the set, since the vector can hold pointers to collected objects.
    for (int i = 0; i < 1000; ++i)
        NewElement();
    for (int32_t i = 0; i < set->get_Count(); ++i)
        EXPECT_EQ(set->get_Item(i)->GetClass(), objectClass);
    ExpectMapped(set);

    ScriptingObject* stranger = NewElement();
    ScriptingObject* replaced = set->get_Item(1);
    // Writing a slot has to drop the old element from the map as well as enter the new one.
    // Otherwise Contains would still find an element that is no longer in any slot.
    set->set_Item(1, stranger);
    EXPECT_EQ(set->IndexOf(stranger), 1);
    EXPECT_FALSE(set->Contains(replaced));

    // Sorted by address, descending.
    set->Sort([](ScriptingObject* lhs, ScriptingObject* rhs)
              { return lhs > rhs ? -1 : (lhs < rhs ? 1 : 0); });
    // The comparison can be strict because the set holds each element once. Sorting moves elements
    // between slots, so the map is checked again afterwards.
    for (int32_t i = 1; i < set->get_Count(); ++i)
        EXPECT_GT(set->get_Item(i - 1), set->get_Item(i));
    ExpectMapped(set);
}

TEST_F(CollectionsTest, UnsupportedAndOutOfRangeCallsRaiseAndLeaveTheSet)
{
    ScriptingObject* a = NewElement();
    IndexedSet* set = IndexedSet::Make();
    set->Add(a);
    EXPECT_THAT(RaisedBy([&] { set->Insert(0, NewElement()); }),
                ::testing::StartsWith("System.NotSupportedException"));
    EXPECT_THAT(RaisedBy([&] { set->GetEnumerator(); }),
                ::testing::StartsWith("System.NotImplementedException"));
    // With one element, index 1 is the first one past the end, and -1 below tests the other side.
    // The count and slot checked at the end show that no failed call left a partial change.
    EXPECT_THAT(RaisedBy([&] { set->RemoveAt(1); }),
                ::testing::StartsWith("System.ArgumentOutOfRangeException"));
    EXPECT_THAT(RaisedBy([&] { set->set_Item(-1, NewElement()); }),
                ::testing::StartsWith("System.ArgumentOutOfRangeException"));
    EXPECT_EQ(set->get_Count(), 1);
    EXPECT_EQ(set->IndexOf(a), 0);
}

TEST_F(CollectionsTest, APoolMakesElementsOnlyFromAnEmptyStack)
{
    ObjectPool* pool = ListPool<ScriptingObject*>::Pool();
    std::vector<ScriptingList<ScriptingObject*>*> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(ListPool<ScriptingObject*>::Get());
    for (ScriptingList<ScriptingObject*>* list : first)
        ListPool<ScriptingObject*>::Release(list);
    // These three calls take back the released lists, so the count of created lists stays at 3 and
    // doesn't become 6.
    for (int i = 0; i < 3; ++i)
        ListPool<ScriptingObject*>::Get();
    EXPECT_EQ(pool->get_countAll(), 3);
}

TEST_F(CollectionsTest, ListsComeOutEmptyAndADoubleReleaseIsLoggedAndNotPooledTwice)
{
    ScriptingList<int32_t>* full = ListPool<int32_t>::Get();
    full->Add(4);
    full->Add(5);
    ListPool<int32_t>::Release(full);
    // The pool's own statics keep the list alive through a collection and the allocations after it.
    script_runtime::CollectGarbage();
    for (int i = 0; i < 1000; ++i)
        script_runtime::New<ScriptingList<int32_t>>()->Add(i);
    ScriptingList<int32_t>* again = ListPool<int32_t>::Get();
    // The same list comes back, without the 4 and 5 it held when it was released.
    EXPECT_EQ(again, full);
    EXPECT_EQ(again->GetClass(), script_runtime::ClassOf<ScriptingList<int32_t>>());
    EXPECT_EQ(again->GetCount(), 0);

    ReportCapture reports;
    ListPool<int32_t>::Release(again);
    // The second release is reported and ignored. If the list were pooled twice, the next two Get
    // calls would hand the same list to two users. As it is, the first takes the pooled list and
    // the second creates a new one, which makes 2 in all.
    ListPool<int32_t>::Release(again);
    reports.ExpectReports({"given back last"});
    ScriptingList<int32_t>* one = ListPool<int32_t>::Get();
    ScriptingList<int32_t>* two = ListPool<int32_t>::Get();
    EXPECT_NE(one, two);
    EXPECT_EQ(ListPool<int32_t>::Pool()->get_countAll(), 2);
}
} // namespace
