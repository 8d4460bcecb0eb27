/*
 * Collects the addresses of the static pool pointers so that one call can null them all.
 */
#include "ui_package/core/ListPool.h"

#include <vector>

namespace UIPackage
{
namespace
{
std::vector<ObjectPool**>& ListPoolSlots()
{
    static std::vector<ObjectPool**> slots;
    return slots;
}
} // namespace

void RememberListPoolSlot(ObjectPool** slot)
{
    ListPoolSlots().push_back(slot);
}

void ForgetListPools()
{
    for (ObjectPool** slot : ListPoolSlots())
        *slot = nullptr;
    // Pool() files its slot again when it remakes a pool, so kept entries would become duplicates.
    ListPoolSlots().clear();
}
} // namespace UIPackage
