/*
 * Exercises a link structure in which a member holds an unordered list of links plus one
 * back-reference to the owner it is attached to. A link stores the other object and the position
 * of its counterpart there, so a removal that moves a link must also correct the position stored
 * on the other side. The tests attach, link, remove and clear, then walk the members with one
 * consistency check that follows links in both directions.
 */
#include "Runtime/foundation/utility/LinkList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{
bool SameLink(const LinkListLink& link, const LinkListMember* object, int32_t index)
{
    return link.object == object && link.index == index;
}

// Every link of every member has its counterpart: an item's back-reference naming the link's position,
// or the peer's link naming it back; and every back-reference has the owner's link.
void ExpectConsistent(std::initializer_list<const LinkListMember*> members)
{
    for (const LinkListMember* member : members)
    {
        for (size_t position = 0; position < member->links.size(); ++position)
        {
            const LinkListLink& link = member->links[position];
            const int32_t here = static_cast<int32_t>(position);
            // Index -1 marks a link from an owner to an attached item, whose counterpart is the
            // item's back-reference. Any other index is a position in a peer's own list.
            if (link.index == -1)
                EXPECT_TRUE(SameLink(link.object->backReference, member, here));
            else
            {
                // The bound is asserted before the index is used, so a stale position fails the
                // test instead of reading past the list. A negative index other than -1 turns into
                // a huge size_t and fails here too.
                ASSERT_LT(static_cast<size_t>(link.index), link.object->links.size());
                EXPECT_TRUE(SameLink(link.object->links[link.index], member, here));
            }
        }
        const LinkListLink& back = member->backReference;
        if (back.object != nullptr)
        {
            // An attached item must be named by its owner at the stored position, with -1 as the
            // index. An unattached one has a null object and -1.
            ASSERT_LT(static_cast<size_t>(back.index), back.object->links.size());
            EXPECT_TRUE(SameLink(back.object->links[back.index], member, -1));
        }
        else
            EXPECT_EQ(back.index, -1);
    }
}

std::vector<const LinkListMember*> Others(const LinkListMember& member)
{
    std::vector<const LinkListMember*> others;
    for (const LinkListLink& link : member.links)
        others.push_back(link.object);
    return others;
}

TEST(LinkList, AttachingAnAttachedItemMovesItAndRepointsTheMovedLink)
{
    LinkListMember first, second, a, b, c;
    LinkListAttach(first, a);
    LinkListAttach(first, b);
    LinkListAttach(first, c);
    ExpectConsistent({&first, &a, &b, &c});

    // The first list is a, b, c. Taking a from position 0 moves the last link, c, into the gap,
    // which gives c, b, so the back-reference of c must change from 2 to 0.
    LinkListAttach(second, a);
    EXPECT_EQ(Others(first), (std::vector<const LinkListMember*>{&c, &b}));
    EXPECT_EQ(Others(second), std::vector<const LinkListMember*>{&a});
    EXPECT_TRUE(SameLink(c.backReference, &first, 0));
    ExpectConsistent({&first, &second, &a, &b, &c});

    LinkListDetach(b);
    // The second detach finds no owner and must change nothing.
    LinkListDetach(b);
    EXPECT_EQ(Others(first), std::vector<const LinkListMember*>{&c});
    EXPECT_TRUE(SameLink(b.backReference, nullptr, -1));
    ExpectConsistent({&first, &second, &a, &b, &c});
}

TEST(LinkList, PeersLinkBothWaysAndRemovalRepointsThePeer)
{
    LinkListMember a, b, d;
    LinkListLinkBoth(a, b);
    LinkListLinkBoth(b, d);
    LinkListLinkBoth(a, d);
    ExpectConsistent({&a, &b, &d});

    // Removing b's first link (to a) by hand moves its link to d forward; d's link follows.
    LinkListRemoveAt(b, 0);
    EXPECT_TRUE(SameLink(b.links[0], &d, 0));
    EXPECT_TRUE(SameLink(d.links[0], &b, 0));
    // Position 5 is past the end of a list of one, so the call leaves it alone.
    LinkListRemoveAt(b, 5);
    EXPECT_EQ(b.links.size(), 1u);
}

TEST(LinkList, ClearAllDropsEveryLinkFromTheOtherSides)
{
    LinkListMember object, b, c, d, item, owner;
    LinkListLinkBoth(object, b);
    LinkListLinkBoth(b, d);
    LinkListAttach(object, item);
    LinkListLinkBoth(c, object);
    // c is linked twice on purpose: clearing must remove both of its links, although each removal
    // can shift the other.
    LinkListLinkBoth(object, c);
    LinkListAttach(owner, object);
    ExpectConsistent({&object, &b, &c, &d, &item, &owner});

    LinkListClearAll(object);
    EXPECT_TRUE(object.links.empty());
    // Clearing gives back the list's storage as well as its elements.
    EXPECT_EQ(object.links.capacity(), 0u);
    EXPECT_TRUE(SameLink(item.backReference, nullptr, -1));
    EXPECT_TRUE(c.links.empty());
    EXPECT_EQ(Others(b), std::vector<const LinkListMember*>{&d});
    // Its own membership stays.
    EXPECT_TRUE(SameLink(object.backReference, &owner, 0));
    ExpectConsistent({&object, &b, &c, &d, &item, &owner});
}
} // namespace
