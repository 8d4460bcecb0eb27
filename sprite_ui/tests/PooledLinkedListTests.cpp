/*
 * Tests a doubly linked list whose items carry their own links, so adding and removing rewires
 * items without allocating. Walks use either the list's own cursor or iterators that the list
 * hands out from a pool and takes back. Removing an item also moves any iterator that stands on
 * it, so a walk can go on while the list changes. Most cases turn what they see into a short
 * string of item names, which is compared with the expected one.
 */
#include "Platform/script_runtime/GarbageCollector.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/PooledListRegistration.h"
#include "support/KitScriptFixture.h"

#include <functional>
#include <string>

namespace
{
using namespace SpriteUI;

// An item that carries its own links.
struct LinkedItem : ScriptingObject
{
    // The name is not registered as a script field; it serves the tests' own output.
    char name;
    // There is one pair of links, so an item can be in one list at a time.
    LinkedItem* prev;
    LinkedItem* next;

    LinkedItem* get_prev() const { return prev; }
    void set_prev(LinkedItem* value) { prev = value; }
    LinkedItem* get_next() const { return next; }
    void set_next(LinkedItem* value) { next = value; }
};

using List = PooledLinkedList<LinkedItem>;
using Iterator = PooledListIterator<LinkedItem>;

// The interface is registered before the class that implements it, since Implements looks it up,
// and the list types come last because they build on the item.
void RegisterListTestImage(script_runtime::ImageBuilder& image)
{
    RegisterPooledListItemInterface<LinkedItem>(image, "Tests.LinkedItem");
    image.Class<LinkedItem, ScriptingObject>("Tests", "LinkedItem")
        .Implements(script_runtime::ClassOf<IPooledListItem<LinkedItem>>())
        .Field<&LinkedItem::prev>("prev")
        .Field<&LinkedItem::next>("next");
    RegisterPooledListOf<LinkedItem>(image, "Tests.LinkedItem");
}

class PooledLinkedListTest : public KitScriptTest
{
protected:
    // Hands the registration to the base, so that the test's own types exist beside the kit's
    // classes.
    PooledLinkedListTest() : KitScriptTest(&RegisterListTestImage) {}

    static List* NewList()
    {
        auto* list = script_runtime::New<List>();
        list->Construct();
        return list;
    }
    static LinkedItem* NewItem(char name)
    {
        auto* item = script_runtime::New<LinkedItem>();
        item->name = name;
        return item;
    }
    // A null item becomes a dash, so a missing neighbour can be written into an expected string.
    static std::string NameOf(const LinkedItem* item)
    {
        return item != nullptr ? std::string(1, item->name) : "-";
    }
    // The items from the head through an iterator that is given back at the end.
    static std::string Walk(List* list)
    {
        // An empty list gives no names, just " count 0", which is why some expected strings below
        // hold two spaces in a row.
        std::string names;
        Iterator* iterator = list->Begin();
        while (!iterator->get_Done())
        {
            names += NameOf(iterator->get_Current());
            iterator->Next();
        }
        // After a full walk the last Next has already given the iterator back and this does
        // nothing more. On an empty list Next never runs, so this call is what returns it.
        iterator->End();
        return names + " count " + std::to_string(list->get_Count());
    }
    // Tells that an item has no neighbours. The sole item of a list passes as well, so this alone
    // does not prove that it was removed.
    static bool Unlinked(const LinkedItem* item) { return item->prev == nullptr && item->next == nullptr; }
};

// Each scenario runs on a fresh list built by Add(A), Add(B), Add(C) and describes what it observed.
TEST_F(PooledLinkedListTest, Scenarios)
{
    struct Scenario
    {
        const char* name;
        std::function<std::string(List*, LinkedItem*, LinkedItem*, LinkedItem*)> run;
        const char* expected;
    };
    // Add puts an item at the head, so adding A, B and C gives the order C, B, A.
    const Scenario scenarios[] = {
        {"the walk from the head",
         [](List* list, LinkedItem*, LinkedItem*, LinkedItem*) { return Walk(list); }, "CBA count 3"},
        {"an iterator on B when B is removed",
         [](List* list, LinkedItem*, LinkedItem* b, LinkedItem*)
         {
             // The iterator moves from C to B, and the removal of B sets it back to C. The
             // following Next then reaches A, so nothing is skipped or seen twice after the
             // removed item.
             Iterator* iterator = list->Begin();
             iterator->Next();
             list->Remove(b);
             std::string stands = NameOf(iterator->get_Current());
             iterator->Next();
             return stands + NameOf(iterator->get_Current()) + " " + Walk(list);
         },
         "CA CA count 2"},
        {"an iterator on the head C when C is removed",
         [](List* list, LinkedItem*, LinkedItem*, LinkedItem* c)
         {
             // The head has no item before it, so the iterator moves on to B instead. A caller
             // that now calls Next goes straight to A, so B must be read first.
             Iterator* iterator = list->Begin();
             list->Remove(c);
             std::string stands = NameOf(iterator->get_Current());
             iterator->Next();
             return stands + NameOf(iterator->get_Current()) + " " + Walk(list) +
                    (Unlinked(c) ? " unlinked" : "");
         },
         "BA BA count 2 unlinked"},
        {"removing the tail",
         [](List* list, LinkedItem* a, LinkedItem* b, LinkedItem*)
         {
             // B becomes the tail, so its link to A has to be cleared as well as A's own links.
             list->Remove(a);
             return Walk(list) + (b->next == nullptr && Unlinked(a) ? " tail cut" : "");
         },
         "CB count 2 tail cut"},
        {"removing null",
         [](List* list, LinkedItem*, LinkedItem*, LinkedItem*)
         {
             list->Remove(nullptr);
             return Walk(list);
         },
         "CBA count 3"},
        {"removing from an empty list",
         [](List*, LinkedItem* a, LinkedItem* b, LinkedItem*)
         {
             // Here b belongs to another list. The empty list must keep its count at 0 and leave b
             // between C and A, with a still pointing back to b.
             List* empty = NewList();
             empty->Remove(b);
             return std::to_string(empty->get_Count()) + " " + NameOf(b->prev) + NameOf(b->next) +
                    NameOf(a->prev);
         },
         "0 CAB"},
        {"clearing",
         [](List* list, LinkedItem* a, LinkedItem* b, LinkedItem* c)
         {
             // Clearing also cuts the links of the items, which lets them be added to a list
             // again, and takes the cursor off its item.
             list->Clear();
             bool unlinked = Unlinked(a) && Unlinked(b) && Unlinked(c);
             return std::string(list->get_Empty() ? "empty " : "") + Walk(list) +
                    (unlinked ? " unlinked" : "") + " cursor " + NameOf(list->get_Current());
         },
         "empty  count 0 unlinked cursor -"},
        {"a cursor walk that removes each item it stands on",
         [](List* list, LinkedItem*, LinkedItem*, LinkedItem*)
         {
             std::string visited;
             // The current item is removed before MoveNext is called, so the list has to keep the
             // cursor in a place from which the next item is still found. The visits C, B, A show
             // that none is lost.
             for (bool more = list->Rewind(); more; more = list->MoveNext())
             {
                 visited += NameOf(list->get_Current());
                 list->Remove(list->get_Current());
             }
             return visited + " " + Walk(list);
         },
         "CBA  count 0"},
    };
    for (const Scenario& scenario : scenarios)
    {
        // Every scenario gets new items as well as a new list, because removals change the links
        // that the items hold.
        List* list = NewList();
        LinkedItem* a = NewItem('A');
        LinkedItem* b = NewItem('B');
        LinkedItem* c = NewItem('C');
        list->Add(a);
        list->Add(b);
        list->Add(c);
        EXPECT_EQ(scenario.run(list, a, b, c), scenario.expected) << scenario.name;
    }
}

TEST_F(PooledLinkedListTest, IteratorsReturnToThePoolOnce)
{
    List* empty = NewList();
    Iterator* first = empty->Begin();
    EXPECT_TRUE(first->get_Done());
    first->End();
    // Begin takes the iterator that End has just returned instead of making a new one.
    EXPECT_EQ(empty->Begin(), first);

    // A final Next gives the iterator back; the End after it must not pool it a second time.
    List* list = NewList();
    list->Add(NewItem('A'));
    Iterator* walker = list->Begin();
    // With a single item there is nothing to move to, so Next returns false and hands the iterator
    // back by itself.
    EXPECT_FALSE(walker->Next());
    walker->End();
    // Had the walker been pooled twice, both calls would return it and two walks would move the
    // same iterator.
    Iterator* one = list->Begin();
    Iterator* two = list->Begin();
    EXPECT_EQ(one, walker);
    EXPECT_NE(two, walker);
    EXPECT_EQ(list->activeIterators->GetCount(), 2);
    EXPECT_EQ(list->freeIterators->GetCount(), 0);

    // NextNoRemove never gives the iterator back.
    EXPECT_FALSE(one->NextNoRemove());
    EXPECT_EQ(list->activeIterators->GetCount(), 2);
}

TEST_F(PooledLinkedListTest, AddingAndRemovingLinkedItemsAllocateNothing)
{
    List* list = NewList();
    // The items and the open iterator are made before the count is taken, so their memory is not
    // part of the difference.
    LinkedItem* items[] = {NewItem('A'), NewItem('B'), NewItem('C'), NewItem('D')};
    // An open walk makes every removal look at the iterators in use.
    Iterator* open = list->Begin();
    // This total covers all allocation so far and does not fall when memory is collected, so even
    // garbage from a single call would show.
    const size_t before = GC_get_total_bytes();
    for (int round = 0; round < 100; ++round)
    {
        for (LinkedItem* item : items)
            list->Add(item);
        // Items leave in the order they came, so the tail is removed each time, until D goes as
        // the last item and the list is empty.
        for (LinkedItem* item : items)
            list->Remove(item);
    }
    EXPECT_EQ(GC_get_total_bytes() - before, 0u);
    EXPECT_TRUE(list->get_Empty());
    EXPECT_EQ(list->get_Count(), 0);
    open->End();
}

TEST_F(PooledLinkedListTest, TheKitsNodeListsAreGenericInstances)
{
    using Node = PooledListNode<OxlenEngine::GameObject>;
    ScriptingClass* nodeClass = script_runtime::ClassOf<Node>();
    ASSERT_NE(nodeClass, nullptr);
    // The number after the backquote is the count of type parameters, followed by the argument
    // under its full name.
    EXPECT_EQ(nodeClass->name, "PooledListNode`1<OxlenEngine.GameObject>");
    EXPECT_TRUE(script_runtime::IsSubclassOf(nodeClass, script_runtime::ClassOf<IPooledListItem<Node>>()));
    ASSERT_NE(KitClass("PooledLinkedList`1<PooledListNode`1<IUIObject>>"), nullptr);

    auto* list = script_runtime::New<PooledLinkedList<Node>>();
    list->Construct();
    auto* node = script_runtime::New<Node>();
    // A node may carry a null value, since the list works with the node's links and not with what
    // it holds.
    node->Construct(nullptr);
    list->Add(node);
    EXPECT_EQ(list->get_Head(), node);
}
} // namespace
