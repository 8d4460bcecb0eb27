// The member pickers: the leader's state, random and first members by health or status, the living count.
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <vector>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

// The first member of slots 1 to 4 that passes the test, skipping the excluded one; none when none passes.
template <typename Test> MemberRecord* FirstFollower(MemberRecord* excluded, Test test)
{
    // MemberInSlot raises on an empty slot, so the test gets a real record. The walk stops at the
    // first match and leaves later slots unread.
    for (uint64_t slot = 1; slot < 5; ++slot)
    {
        MemberRecord* member = Store::MemberInSlot(slot);
        if (member != excluded && test(member))
            return member;
    }
    return nullptr;
}

// A random member of slots 1 to 4 that passes the test, other than the excluded one; when none of them passes
// at all, the leader if it passes and is not the excluded one; else none.
template <typename Test> MemberRecord* PickFollowerOrLeader(MemberRecord* excluded, Test test)
{
    // Nobody is excluded in this first check. The leader therefore stands in only when no follower
    // passes at all, not when the excluded one is the sole follower that passes.
    if (FirstFollower(nullptr, test) == nullptr)
    {
        MemberRecord* leader = Store::MemberInSlot(0);
        return test(leader) && leader != excluded ? leader : nullptr;
    }
    std::vector<MemberRecord*> candidates;
    for (uint64_t slot = 1; slot < 5; ++slot)
        if (MemberRecord* member = Store::MemberInSlot(slot); member != excluded && test(member))
            candidates.push_back(member);
    // Reached when the excluded member was the only follower that passed; drawing from an empty
    // list would index past its end.
    if (candidates.empty())
        return nullptr;
    // The draw has to leave out its upper bound: three candidates need an index of 0 to 2.
    return candidates[static_cast<size_t>(
        OxlenEngine::Random::RandomRangeInt(0, static_cast<int32_t>(candidates.size())))];
}

bool IsWell(const MemberRecord* member)
{
    return member->Status == MemberRecord::kWell || member->Status == MemberRecord::kUnderCondition;
}
} // namespace

MemberRecord* GameStateStore::MemberInSlot(uint64_t slot)
{
    // The result is never null: a missing array, a slot beyond its length and an empty slot each
    // raise instead, so callers use the record without a check of their own.
    if (Members == nullptr)
        RaiseNullReference();
    if (slot >= Members->length)
        RaiseIndexOutOfRange();
    MemberRecord* member = (*Members)[slot];
    if (member == nullptr)
        RaiseNullReference();
    return member;
}

bool GameStateStore::IsLeaderAlive()
{
    // Unlike MemberInSlot this answers false for a missing array or leader, so it can be asked
    // before a party exists.
    return Members != nullptr && Members->length >= 1 && (*Members)[0] != nullptr &&
           (*Members)[0]->Health > 0;
}

MemberRecord* GameStateStore::PickRandomMember()
{
    // The new record stands in no slot, so it excludes nobody.
    return PickRandomMemberExcept(NewMemberRecord());
}

MemberRecord* GameStateStore::PickRandomMemberExcept(MemberRecord* excluded)
{
    const auto hasHealth = [](const MemberRecord* member) { return member->Health != 0; };
    if (FirstFollower(nullptr, hasHealth) == nullptr)
    {
        // The leader is returned here without a look at their health.
        MemberRecord* leader = Store::MemberInSlot(0);
        return leader == excluded ? nullptr : leader;
    }
    // Ensures that the loop below can end: at least one slot from 1 to 4 now holds a member it
    // accepts. If the excluded member were the only one with health, it would draw forever.
    if (FirstFollower(excluded, hasHealth) == nullptr)
        return nullptr;
    const int32_t slots = static_cast<int32_t>(Members->length);
    for (;;)
    {
        // Drawing again after a rejected slot keeps the accepted members equally likely.
        const int32_t slot = OxlenEngine::Random::RandomRangeInt(1, slots);
        if (slot > 4)
            continue;
        MemberRecord* member = Store::MemberInSlot(static_cast<uint64_t>(slot));
        if (member != excluded && hasHealth(member))
            return member;
    }
}

MemberRecord* GameStateStore::PickActiveMember()
{
    return PickActiveMemberExcept(NewMemberRecord());
}

MemberRecord* GameStateStore::PickActiveMemberExcept(MemberRecord* excluded)
{
    // Only the status counts here; PickStatusMember also asks for health above 0.
    return PickFollowerOrLeader(excluded, [](const MemberRecord* member) { return member->Status == 0; });
}

MemberRecord* GameStateStore::PickStatusMember()
{
    return PickFollowerOrLeader(nullptr, [](const MemberRecord* member)
                                { return member->Status == 0 && member->Health > 0; });
}

MemberRecord* GameStateStore::FirstWellMember()
{
    return FirstFollower(nullptr, IsWell);
}

MemberRecord* GameStateStore::FirstWellMemberExcept(MemberRecord* excluded)
{
    return FirstFollower(excluded, IsWell);
}

int32_t GameStateStore::CountLivingMembers()
{
    if (Members == nullptr)
        RaiseNullReference();
    int32_t living = 0;
    // Counts by status, not health, and includes the leader: statuses 0, 3, 0, 0, 3 give 3. An
    // empty slot raises.
    for (uint64_t slot = 0; slot < Members->length; ++slot)
        living += Store::MemberInSlot(slot)->Status != 3 ? 1 : 0;
    return living;
}

MemberRecord* GameStateStore::FindPartnerMember(MemberRecord* member)
{
    for (uint64_t slot = 1; slot < 5; ++slot)
    {
        MemberRecord* candidate = MemberInSlot(slot);
        if (candidate != member &&
            (candidate->Status == MemberRecord::kWell || candidate->Status == MemberRecord::kUnderCondition))
            return candidate;
    }
    return nullptr;
}
} // namespace Morrowcart
