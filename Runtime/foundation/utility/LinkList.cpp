/*
 * Keeps links that are stored on both sides consistent, so a connection can be dropped by position
 * without a search. Removal fills the gap with the last link, so list order is not kept.
 * LinkListRemoveAt leaves the removed link's other side alone; LinkListDetach and LinkListClearAll
 * clear that side themselves.
 */
#include "Runtime/foundation/utility/LinkList.h"

namespace
{
constexpr int32_t kBackReference = -1;
}

void LinkListPush(LinkListMember& owner, const LinkListLink& link)
{
    owner.links.push_back(link);
}

void LinkListRemoveAt(LinkListMember& owner, int32_t index)
{
    const int32_t count = static_cast<int32_t>(owner.links.size());
    if (index < 0 || index >= count)
        return;
    const int32_t last = count - 1;
    if (index != last)
    {
        const LinkListLink moved = owner.links[last];
        owner.links[index] = moved;
        if (moved.index == kBackReference)
            moved.object->backReference.index = index;
        else
            moved.object->links[moved.index].index = index;
    }
    owner.links.resize(last);
}

void LinkListDetach(LinkListMember& item)
{
    if (item.backReference.object == nullptr)
        return;
    LinkListRemoveAt(*item.backReference.object, item.backReference.index);
    item.backReference = LinkListLink{};
}

void LinkListAttach(LinkListMember& owner, LinkListMember& item)
{
    LinkListDetach(item);
    // Read after the detach, which may shorten this same list: re-attaching to an owner of 3 links
    // leaves 2, so the item gets position 2.
    item.backReference = {&owner, static_cast<int32_t>(owner.links.size())};
    LinkListPush(owner, {&item, kBackReference});
}

void LinkListLinkBoth(LinkListMember& a, LinkListMember& b)
{
    // Taken before the pushes: with 2 links in a and 5 in b, a gains {b, 5} and b gains {a, 2}.
    const int32_t positionInA = static_cast<int32_t>(a.links.size());
    LinkListPush(a, {&b, static_cast<int32_t>(b.links.size())});
    LinkListPush(b, {&a, positionInA});
}

void LinkListClearAll(LinkListMember& object)
{
    // By position: removing a peer's link may repoint later links of this list.
    for (size_t position = 0; position < object.links.size(); ++position)
    {
        const LinkListLink link = object.links[position];
        if (link.index == kBackReference)
            link.object->backReference = LinkListLink{};
        else
            LinkListRemoveAt(*link.object, link.index);
    }
    object.links.clear();
}
