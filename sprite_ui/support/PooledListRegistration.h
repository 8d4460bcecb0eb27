#pragma once
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/support/PooledLinkedList.h"

#include <string>

// The generic instances of the pooled list. The runtime has no generic definitions to instantiate, so each
// instance is a class of its own named after its argument ("PooledLinkedList`1<KitAnimation>").
namespace SpriteUI
{
// "Definition<Argument>".
std::string GenericInstanceName(const char* definition, const std::string& argument);

// IPooledListItem`1 of a class that carries its own links, registered before that class so that it can name
// the interface it implements.
template <typename T>
void RegisterPooledListItemInterface(script_runtime::ImageBuilder& image, const std::string& argumentName)
{
    image.Interface<IPooledListItem<T>>("", GenericInstanceName("IPooledListItem`1", argumentName).c_str())
        .template AbstractMethod<T*()>("get_prev")
        .template AbstractMethod<void(T*)>("set_prev")
        .template AbstractMethod<T*()>("get_next")
        .template AbstractMethod<void(T*)>("set_next");
}

// PooledListIterator`1 and PooledLinkedList`1 of an item class.
template <typename T>
void RegisterPooledListOf(script_runtime::ImageBuilder& image, const std::string& argumentName)
{
    using Iterator = PooledListIterator<T>;
    using List = PooledLinkedList<T>;
    image
        .Class<Iterator, ScriptingObject>("",
                                          GenericInstanceName("PooledListIterator`1", argumentName).c_str())
        .template Field<&Iterator::current>("current")
        .template Field<&Iterator::list>("list")
        .template Constructor<&Iterator::Construct>()
        .template Method<&Iterator::get_Current>("get_Current")
        .template Method<&Iterator::set_Current>("set_Current")
        .template Method<&Iterator::Begin>("Begin")
        .template Method<&Iterator::End>("End")
        .template Method<&Iterator::get_Done>("get_Done")
        .template Method<&Iterator::Next>("Next")
        .template Method<&Iterator::NextNoRemove>("NextNoRemove");
    image.Class<List, ScriptingObject>("", GenericInstanceName("PooledLinkedList`1", argumentName).c_str())
        .template Field<&List::activeIterators>("activeIterators")
        .template Field<&List::freeIterators>("freeIterators")
        .template Field<&List::head>("head")
        .template Field<&List::current>("current")
        .template Field<&List::nextItem>("nextItem")
        .template Field<&List::count>("count")
        .template Constructor<&List::Construct>()
        .template Method<&List::get_Count>("get_Count")
        .template Method<&List::get_Empty>("get_Empty")
        .template Method<&List::get_Head>("get_Head")
        .template Method<&List::get_Current>("get_Current")
        .template Method<&List::set_Current>("set_Current")
        .template Method<&List::Begin>("Begin")
        .template Method<&List::IteratorDone>("IteratorDone")
        .template Method<&List::Rewind>("Rewind")
        .template Method<&List::MoveNext>("MoveNext")
        .template Method<&List::Add>("Add")
        .template Method<&List::Remove>("Remove")
        .template Method<&List::Clear>("Clear");
}

// PooledListNode`1 of a value class with its link interface, iterator and list.
template <typename V>
void RegisterPooledListNodesOf(script_runtime::ImageBuilder& image, const std::string& valueName)
{
    using Node = PooledListNode<V>;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    const std::string nodeName = GenericInstanceName("PooledListNode`1", valueName);
    RegisterPooledListItemInterface<Node>(image, nodeName);
    image.Class<Node, ScriptingObject>("", nodeName.c_str())
        .Implements(script_runtime::ClassOf<IPooledListItem<Node>>())
        .template Field<&Node::val>("val")
        .template Field<&Node::prev>("prev")
        .template Field<&Node::next>("next")
        .template Constructor<&Node::Construct>()
        .template Method<&Node::get_prev>("get_prev", kVirtual)
        .template Method<&Node::set_prev>("set_prev", kVirtual)
        .template Method<&Node::get_next>("get_next", kVirtual)
        .template Method<&Node::set_next>("set_next", kVirtual);
    RegisterPooledListOf<Node>(image, nodeName);
}

// The kit's lists of wrapped engine objects and controls.
void RegisterKitPooledLists(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
