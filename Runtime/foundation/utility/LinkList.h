#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

struct LinkListMember;

// One link of a member's list: the member at the other side and the position of the matching link in
// that member's list, or -1 when the other side is an item that keeps a single back-reference instead.
struct LinkListLink
{
    LinkListMember* object = nullptr;
    int32_t index = -1;
};
static_assert(sizeof(void*) != 8 || sizeof(LinkListLink) == 16);

// What an object taking part in link lists holds: its own list of links, and, while it belongs to one
// owner as an item, its back-reference {owner, position of its link in the owner's list}.
//
// Two kinds of connection keep both sides consistent:
// - owner and item (LinkListAttach): the owner's link {item, -1}, the item's back-reference;
// - two peers (LinkListLinkBoth): a link in each list, each naming the other's position.
struct LinkListMember
{
    dynamic_array<LinkListLink> links;
    LinkListLink backReference;
};

// Appends one link (the list's capacity doubles from 1; storage it does not own is copied first).
void LinkListPush(LinkListMember& owner, const LinkListLink& link);
// Removes the link at the position by moving the last link into it and repointing the moved link's other
// side (the item's back-reference, or the peer's link) at its new position. A position outside the list
// changes nothing.
void LinkListRemoveAt(LinkListMember& owner, int32_t index);
// Takes the item out of its owner's list, if it has an owner, and clears its back-reference.
void LinkListDetach(LinkListMember& item);
// Makes the item belong to the owner, leaving any earlier owner.
void LinkListAttach(LinkListMember& owner, LinkListMember& item);
// Links two peers with a link in each list.
void LinkListLinkBoth(LinkListMember& a, LinkListMember& b);
// Drops every link of the object's list from the other sides (items lose their back-reference, peers
// their matching link), then frees the list. The object's own back-reference stays.
void LinkListClearAll(LinkListMember& object);
