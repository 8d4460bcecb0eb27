/*
 * Checks how a named slot finds its native function. The tests register First or Second under
 * chosen names and call through a slot of their own; the two results differ by one, so the number
 * returned tells which function was found. The lookup happens on the first Get and its result
 * stays in the slot, so a binding has to be registered before that call.
 */
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace
{
namespace api = OxlenEngine;

int g_SlotCalls = 0;

int32_t First(int32_t value)
{
    ++g_SlotCalls;
    return value + 1;
}

int32_t Second(int32_t value)
{
    ++g_SlotCalls;
    return value + 2;
}

class BindingSlotTest : public ScriptApiTest
{
};

TEST_F(BindingSlotTest, TheFirstCallResolvesTheSlotAndLaterCallsKeepIt)
{
    // Registered without parameter types while the slot asks with them, so this first call already
    // resolves by the short name.
    RegisterBinding("Tests.Slots::Add", reinterpret_cast<const void*>(&First));
    api::NamedBindingSlot slot = {"Tests.Slots::Add(System.Int32)", {}};
    EXPECT_EQ(slot.slot.function, nullptr);
    EXPECT_EQ(slot.Get<int32_t (*)(int32_t)>()(1), 2);
    EXPECT_NE(slot.slot.function, nullptr);
    // The slot is filled once: a binding registered again later is not looked up again.
    RegisterBinding("Tests.Slots::Add", reinterpret_cast<const void*>(&Second));
    EXPECT_EQ(slot.Get<int32_t (*)(int32_t)>()(1), 2);
}

TEST_F(BindingSlotTest, NamesResolveByTheFullNameFirstThenByTheShortName)
{
    RegisterBinding("Tests.Slots::Exact(System.Int32)", reinterpret_cast<const void*>(&Second));
    RegisterBinding("Tests.Slots::Exact", reinterpret_cast<const void*>(&First));
    RegisterBinding("Tests.Slots::Short", reinterpret_cast<const void*>(&First));
    struct Case
    {
        const char* requested;
        int32_t expected;
    } cases[] = {
        {"Tests.Slots::Exact(System.Int32)", 12},
        {"Tests.Slots::Exact(System.Single)", 11},
        {"Tests.Slots::Short(System.Int32)", 11},
        {"Tests.Slots::Short", 11},
    };
    for (const Case& c : cases)
    {
        // A new slot for each case, since a filled one would keep its first function. From 10,
        // Second gives 12 and First gives 11; the System.Single request has no exact match and
        // falls back to First.
        api::NamedBindingSlot slot = {c.requested, {}};
        EXPECT_EQ(slot.Get<int32_t (*)(int32_t)>()(10), c.expected) << c.requested;
    }

    // A name that resolves to nothing raises naming it, and leaves the slot empty.
    for (const char* missing :
         {"Tests.Slots::Missing(System.Int32)", "Tests.Slots::Z", "X::Z", "NoParenthesis"})
    {
        api::NamedBindingSlot slot = {missing, {}};
        EXPECT_EQ(RaisedBy([&] { slot.Get<int32_t (*)(int32_t)>(); }),
                  std::string("System.MissingMethodException: The native function ") + missing +
                      " is not registered");
        EXPECT_EQ(slot.slot.function, nullptr);
    }
}
} // namespace
