#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ScriptInterface.h"

#include <cstdint>

// The kit's doubly linked list of items that carry their own links, with iterators from a pool of its own.
// Items implement IPooledListItem<T> (T is the item's own class: get_prev, set_prev, get_next, set_next), so
// adding and removing allocate nothing; a value that carries no links is wrapped in a PooledListNode<V>.
// Lists, nodes and iterators are script objects on the collector's heap; the C++ calls reach the links
// directly through T's members.
namespace SpriteUI
{
template <typename T> struct PooledLinkedList;

// The link interface in script signatures: IPooledListItem`1 of T.
template <typename T> struct IPooledListItem : script_runtime::ScriptInterface
{
};

// A value wrapped so that it can be a list item.
template <typename V> struct PooledListNode : ScriptingObject
{
    V* val;
    PooledListNode* prev;
    PooledListNode* next;

    void Construct(V* value) { val = value; }
    PooledListNode* get_prev() const { return prev; }
    void set_prev(PooledListNode* value) { prev = value; }
    PooledListNode* get_next() const { return next; }
    void set_next(PooledListNode* value) { next = value; }
};

template <typename T> struct PooledListIterator : ScriptingObject
{
    // The item the iterator stands on; null when the walk is done.
    T* current;
    PooledLinkedList<T>* list;

    void Construct() {}
    T* get_Current() const { return current; }
    void set_Current(T* value) { current = value; }

    // Binds to the list at its head; true when the list is empty (the walk is already done).
    bool Begin(PooledLinkedList<T>* value)
    {
        list = value;
        current = value->head;
        return current == nullptr;
    }
    // Gives the iterator back to its list's pool (once, however often it is called).
    void End() { list->IteratorDone(this); }
    bool get_Done() const { return current == nullptr; }

    // Steps on; at the end the iterator goes back to its list's pool and the result is false.
    bool Next()
    {
        if (current != nullptr)
        {
            current = current->get_next();
            if (current != nullptr)
                return true;
        }
        list->IteratorDone(this);
        return false;
    }
    // Steps on without ever giving the iterator back.
    bool NextNoRemove()
    {
        if (current == nullptr)
            return false;
        current = current->get_next();
        return current != nullptr;
    }
};

template <typename T> struct PooledLinkedList : ScriptingObject
{
    using Iterator = PooledListIterator<T>;

    // Iterators handed out and not given back yet, and given-back iterators ready for reuse; iterators are
    // never destroyed, so the pool holds as many as were ever in use at once.
    ScriptingList<Iterator*>* activeIterators;
    ScriptingList<Iterator*>* freeIterators;
    T* head;
    // The list's own cursor and the item it moves to next, taken in advance so that a walk may remove the
    // item it stands on.
    T* current;
    T* nextItem;
    int32_t count;

    void Construct()
    {
        activeIterators = script_runtime::New<ScriptingList<Iterator*>>();
        freeIterators = script_runtime::New<ScriptingList<Iterator*>>();
    }

    int32_t get_Count() const { return count; }
    bool get_Empty() const { return head == nullptr; }
    T* get_Head() const { return head; }
    T* get_Current() const { return current; }
    void set_Current(T* value) { current = value; }

    // An iterator standing on the head: the last one given back (last in, first out), or a new one.
    Iterator* Begin()
    {
        Iterator* iterator;
        if (freeIterators->GetCount() > 0)
        {
            int32_t last = freeIterators->GetCount() - 1;
            iterator = (*freeIterators)[last];
            freeIterators->RemoveAt(last);
        }
        else
        {
            iterator = script_runtime::New<Iterator>();
            iterator->Construct();
        }
        activeIterators->Add(iterator);
        iterator->Begin(this);
        return iterator;
    }

    // Puts the iterator into the pool when it was in use; an iterator given back twice is pooled once.
    void IteratorDone(Iterator* iterator)
    {
        if (activeIterators->Remove(iterator))
            freeIterators->Add(iterator);
    }

    bool Rewind()
    {
        current = head;
        nextItem = current != nullptr ? current->get_next() : nullptr;
        return current != nullptr;
    }

    bool MoveNext()
    {
        current = nextItem;
        if (current == nullptr)
            return false;
        nextItem = current->get_next();
        return true;
    }

    // The item becomes the head. An item in no list has null links, so a first item's links stay as they are.
    void Add(T* item)
    {
        if (head != nullptr)
        {
            item->set_next(head);
            head->set_prev(item);
        }
        head = item;
        ++count;
    }

    // Unlinks an item of this list (membership is not checked). Iterators standing on the item move to its
    // next item when it is the head, otherwise to its previous one, so that their next step lands on the
    // item after it. The own cursor and nextItem are left alone: a cursor walk removes only the item it
    // stands on and has already taken the next one.
    void Remove(T* item)
    {
        if (item == nullptr || head == nullptr)
            return;
        T* prev = item->get_prev();
        T* next = item->get_next();
        if (head == item)
        {
            head = next;
            MoveIterators(item, next);
        }
        else
        {
            MoveIterators(item, prev);
            if (next != nullptr)
            {
                if (prev != nullptr)
                    prev->set_next(next);
                next->set_prev(prev);
            }
            else if (prev != nullptr)
                prev->set_next(nullptr);
        }
        item->set_next(nullptr);
        item->set_prev(nullptr);
        --count;
    }

    // Unlinks every item; the own cursor ends as null, nextItem and the iterators are left alone.
    void Clear()
    {
        count = 0;
        if (head == nullptr)
            return;
        current = head;
        head = nullptr;
        while (current != nullptr)
        {
            T* next = current->get_next();
            current->set_prev(nullptr);
            current->set_next(nullptr);
            current = next;
        }
    }

private:
    void MoveIterators(T* from, T* to)
    {
        for (int32_t i = 0; i < activeIterators->GetCount(); ++i)
        {
            Iterator* iterator = (*activeIterators)[i];
            if (iterator->current != nullptr && iterator->current == from)
                iterator->current = to;
        }
    }
};
} // namespace SpriteUI
