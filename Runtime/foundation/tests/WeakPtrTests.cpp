/*
 * Follows the shared block between a target and its weak pointers: the target creates it, each
 * weak pointer adds a reference, and the target's destructor clears it so that surviving pointers
 * answer null.
 */
#include "Runtime/foundation/containers/WeakPtr.h"

#include <gtest/gtest.h>

namespace
{
class Target
{
public:
    Target() : m_Shared(WeakPtr<Target>::CreateSharedData(this, kMemAudio)) {}
    ~Target()
    {
        // Clearing comes before releasing, since the release may drop the last reference and the
        // block must not be touched after that.
        m_Shared->ClearTarget();
        m_Shared->Release();
    }

    WeakPtr<Target> GetWeakPtr() const { return WeakPtr<Target>(m_Shared); }
    const WeakPtr<Target>::SharedData& Shared() const { return *m_Shared; }

private:
    WeakPtr<Target>::SharedData* m_Shared;
};
} // namespace

TEST(WeakPtr, BecomesNullWhenTheTargetIsDestroyed)
{
    WeakPtr<Target> kept;
    {
        Target target;
        EXPECT_EQ(target.Shared().GetReferenceCount(), 1);
        EXPECT_EQ(target.Shared().GetLabel(), kMemAudio);
        WeakPtr<Target> first = target.GetWeakPtr();
        WeakPtr<Target> copy = first;
        // One reference belongs to the target itself, the other two to the weak pointers.
        EXPECT_EQ(target.Shared().GetReferenceCount(), 3);
        EXPECT_EQ(copy.Get(), &target);
        // Moving hands the reference over instead of adding one: the count stays at 3 and the
        // source becomes null.
        kept = std::move(copy);
        EXPECT_EQ(copy.Get(), nullptr);
        EXPECT_EQ(target.Shared().GetReferenceCount(), 3);
    }
    // The block outlives the target as long as a weak pointer holds it.
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(WeakPtr<Target>().Get(), nullptr);
}
