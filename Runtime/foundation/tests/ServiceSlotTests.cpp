/*
 * Checks the registry that names the service slots currently holding something. Services are
 * installed and removed, once through a scoped guard and otherwise directly, and the list of names
 * is searched after each step. Slots are static, so what is installed directly is also removed by
 * hand.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// An empty type local to these tests, so no other code can fill its slot and disturb the checks.
struct ListedService
{
};
struct OtherTag
{
};

bool Lists(const char* fragment)
{
    // Fetched anew on each call, because the list changes as slots are filled and emptied.
    const std::vector<const char*> installed = ServiceSlotRegistry::InstalledServiceSlots();
    return std::any_of(installed.begin(), installed.end(),
                       [fragment](const char* name)
                       { return std::string(name).find(fragment) != std::string::npos; });
}

TEST(ServiceSlotRegistryTest, ListsASlotWhileItHoldsAServiceAndTellsTaggedSlotsApart)
{
    ListedService service;
    EXPECT_FALSE(Lists("ListedService"));
    {
        // Leaving the inner block empties the slot again, which the check after it relies on.
        ScopedService<ListedService> installed(&service);
        EXPECT_TRUE(Lists("ListedService"));
        EXPECT_FALSE(Lists("OtherTag"));
    }
    EXPECT_FALSE(Lists("ListedService"));

    ServiceSlot<ListedService, OtherTag>::Install(&service);
    EXPECT_TRUE(Lists("OtherTag"));
    ServiceSlot<ListedService, OtherTag>::Install(nullptr);
    EXPECT_FALSE(Lists("OtherTag"));

    // Filled again, the slot is listed once.
    ServiceSlot<ListedService>::Install(&service);
    // The slot was filled and emptied before, so a registry that added a name on each install
    // would count 2 here.
    const std::vector<const char*> installed = ServiceSlotRegistry::InstalledServiceSlots();
    EXPECT_EQ(std::count_if(installed.begin(), installed.end(),
                            [](const char* name)
                            { return std::string(name).find("ListedService") != std::string::npos; }),
              1);
    ServiceSlot<ListedService>::Install(nullptr);
}
} // namespace
