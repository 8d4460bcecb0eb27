// The touching-pair table: the pair hash, growth and shrinking, removed slots reused and probed past.
#include "Collider2DFixture.h"

namespace
{
TEST(ColliderPairHash2D, FollowsTheFourJenkinsSteps)
{
    EXPECT_EQ(HashColliderPair(1, 2), 0xE40F8370u);
    EXPECT_EQ(HashColliderPair(100, 200), 0x6F786B12u);
}

class ContactTable2DTest : public Collider2DTest
{
protected:
    // Colliders not on any game object: only their instance IDs matter to the table.
    std::vector<TestBoxCollider2D*> MakeColliders(int32_t count)
    {
        std::vector<TestBoxCollider2D*> colliders;
        for (int32_t i = 0; i < count; ++i)
            colliders.push_back(Produce<TestBoxCollider2D>());
        return colliders;
    }
};

TEST_F(ContactTable2DTest, GrowsPastHalfAndShrinksUnderAFifthNeverBelow32)
{
    const std::vector<TestBoxCollider2D*> colliders = MakeColliders(18);
    ContactTable2D table;
    EXPECT_EQ(table.GetBucketCount(), 32u);
    for (int32_t i = 1; i <= 16; ++i)
        table.FindOrInsert(MakeColliderPairKey(colliders[0], colliders[i])).touchCount = i;
    EXPECT_EQ(table.GetBucketCount(), 32u);
    table.FindOrInsert(MakeColliderPairKey(colliders[17], colliders[0])).touchCount = 17;
    EXPECT_EQ(table.GetBucketCount(), 64u);
    EXPECT_EQ(table.GetLiveCount(), 17u);
    for (int32_t i = 1; i <= 17; ++i)
        EXPECT_EQ(table.Find(MakeColliderPairKey(colliders[i], colliders[0]))->touchCount, i) << i;

    // 13 live entries are a fifth of 64 or more; 12 are not.
    for (int32_t i = 1; i <= 4; ++i)
        table.Erase(MakeColliderPairKey(colliders[0], colliders[i]));
    table.ShrinkIfSparse();
    EXPECT_EQ(table.GetBucketCount(), 64u);
    table.Erase(MakeColliderPairKey(colliders[0], colliders[5]));
    table.ShrinkIfSparse();
    EXPECT_EQ(table.GetBucketCount(), 32u);
    for (int32_t i = 6; i <= 17; ++i)
        table.Erase(MakeColliderPairKey(colliders[0], colliders[i]));
    table.ShrinkIfSparse();
    EXPECT_EQ(table.GetBucketCount(), 32u);
    EXPECT_EQ(table.GetLiveCount(), 0u);
}

TEST_F(ContactTable2DTest, RemovedSlotsAreReusedAndProbedPast)
{
    const std::vector<TestBoxCollider2D*> colliders = MakeColliders(40);
    ContactTable2D table;
    const size_t mask = table.GetBucketCount() - 1;
    // Two keys of one home bucket: the second lands on the probe after the first.
    const ColliderPairKey2D first = MakeColliderPairKey(colliders[0], colliders[1]);
    const auto home = [&](const ColliderPairKey2D& key)
    {
        return HashColliderPair(static_cast<uint32_t>(key.first->GetInstanceID()),
                                static_cast<uint32_t>(key.second->GetInstanceID())) &
               mask;
    };
    ColliderPairKey2D second;
    for (size_t i = 2; i < colliders.size(); ++i)
    {
        const ColliderPairKey2D candidate = MakeColliderPairKey(colliders[0], colliders[i]);
        if (home(candidate) == home(first))
        {
            second = candidate;
            break;
        }
    }
    ASSERT_NE(second.first, nullptr) << "no second key of the same home bucket";
    table.FindOrInsert(first).touchCount = 1;
    table.FindOrInsert(second).touchCount = 2;
    table.Erase(first);
    ASSERT_NE(table.Find(second), nullptr);
    EXPECT_EQ(table.Find(second)->touchCount, 2);
    EXPECT_EQ(table.Find(first), nullptr);
    // The first key goes back into its removed home slot.
    table.FindOrInsert(first).touchCount = 3;
    EXPECT_EQ(table.GetBucket(home(first)).key, first);
    EXPECT_EQ(table.GetLiveCount(), 2u);
}
} // namespace
