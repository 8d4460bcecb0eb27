/*
 * Tests the script side of culling groups: the release of the native group and the delivery of
 * state changes. Events go from an array through SendEvents to the group's callback, whose native
 * thunk, Note, stores them in g_Delivered. Note can also swap the callback in mid-delivery,
 * steered by static fields that a test sets before sending and SetUp resets.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/rendering/culling/CullingGroup.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "artifacts/generated/common/runtime/CullingGroupNatives.h"
#include "script_api/system/CullingGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;

// The records the state-changed callbacks were handed: the callback's number and the record's index.
std::vector<std::pair<int32_t, int32_t>> g_Delivered;

class CullingGroupTest : public ScriptApiTest
{
protected:
    // A group holding a native group, as the native side makes them.
    api::CullingGroup* NewGroup()
    {
        auto* group =
            static_cast<api::CullingGroup*>(ScriptingObjectNew(ApiClass("OxlenEngine", "CullingGroup")));
        // The script object owns this native group from here on, so a test has to end it through
        // Dispose or Finalize.
        group->m_Ptr = OXLEN_NEW(CullingGroup, kMemCulling);
        return group;
    }

    // A state-changed callback that notes each record under its number; callback 2 clears the group's
    // callback when it is handed the record of index 11.
    api::CullingGroupStateChanged* NewCallback(intptr_t number)
    {
        auto* callback = static_cast<api::CullingGroupStateChanged*>(
            ScriptingObjectNew(script_runtime::ClassOf<api::CullingGroupStateChanged>()));
        // The number takes the place of a function address and is never called. The thunk receives
        // it back as its first argument, which tells the callbacks apart.
        callback->m_NativeFunction = reinterpret_cast<void*>(number);
        callback->m_NativeThunk = reinterpret_cast<void*>(&Note);
        return callback;
    }

    // Notes the record first and swaps the callback afterwards, so the record that triggers the
    // swap still counts for the old callback.
    static ScriptingObject* Note(void* function, void** arguments)
    {
        const auto& record = *static_cast<const api::CullingGroupEvent*>(arguments[0]);
        g_Delivered.emplace_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(function)), record.m_Index);
        if (s_ReplaceAfter == record.m_Index && s_Group != nullptr)
            s_Group->m_OnStateChanged = s_Replacement;
        return nullptr;
    }

    void SetUp() override
    {
        ScriptApiTest::SetUp();
        g_Delivered.clear();
        s_Group = nullptr;
        s_Replacement = nullptr;
        s_ReplaceAfter = -1;
    }

    // Static because the thunk is a plain function that gets no fixture. A null s_Replacement
    // clears the group's callback, and -1 matches none of the indices used here.
    static inline api::CullingGroup* s_Group = nullptr;
    static inline api::CullingGroupStateChanged* s_Replacement = nullptr;
    static inline int32_t s_ReplaceAfter = -1;
};

TEST_F(CullingGroupTest, OnlyAGroupCollectedWithoutDisposeReportsTheFailure)
{
    api::CullingGroup* disposed = NewGroup();
    disposed->Dispose();
    EXPECT_EQ(disposed->m_Ptr, nullptr);
    ReportCapture reports;
    // Dispose has set the native pointer to null, so the finaliser finds nothing to report.
    disposed->Finalize();
    reports.ExpectNoReports();

    api::CullingGroup* forgotten = NewGroup();
    forgotten->Finalize();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Culling group was not disposed. You have to call Dispose explicitly from "
              "the main thread. This will likely result in a crash.");
    // The finaliser clears the pointer even when it reports, so the group counts as released
    // afterwards.
    EXPECT_EQ(forgotten->m_Ptr, nullptr);
    EXPECT_EQ(culling_group_natives::CullingGroupOf(forgotten), nullptr);
}

TEST_F(CullingGroupTest, EventsAreHandedOneRecordOfEightBytesAtATime)
{
    api::CullingGroup* group = NewGroup();
    // SendEvents receives the address of the first record as a number and steps through the array,
    // which must stay alive during the call.
    const api::CullingGroupEvent events[] = {{10, 0, 1}, {11, 1, 0}, {12, 0, 1}};
    const auto address = reinterpret_cast<intptr_t>(events);

    // A group without a callback when the delivery begins ignores the events quietly.
    api::CullingGroup::SendEvents(group, address, 3);
    EXPECT_TRUE(g_Delivered.empty());

    group->m_OnStateChanged = NewCallback(1);
    for (int32_t count : {0, -1})
        api::CullingGroup::SendEvents(group, address, count);
    EXPECT_TRUE(g_Delivered.empty());

    // Callback 1 hands over to callback 2 after the record of index 10.
    s_Group = group;
    s_Replacement = NewCallback(2);
    s_ReplaceAfter = 10;
    // The callback is read again for each record: index 10 goes to callback 1, which installs
    // callback 2, and 11 and 12 go there.
    api::CullingGroup::SendEvents(group, address, 3);
    EXPECT_THAT(g_Delivered, ElementsAre(std::pair(1, 10), std::pair(2, 11), std::pair(2, 12)));
    group->Dispose();
}

TEST_F(CullingGroupTest, ANullGroupOrACallbackClearedDuringTheDeliveryRaises)
{
    const api::CullingGroupEvent events[] = {{10, 0, 1}, {11, 1, 0}};
    const auto address = reinterpret_cast<intptr_t>(events);
    EXPECT_EQ(RaisedBy([&] { api::CullingGroup::SendEvents(nullptr, address, 2); }),
              "System.NullReferenceException: ");

    api::CullingGroup* group = NewGroup();
    group->m_OnStateChanged = NewCallback(1);
    s_Group = group;
    // s_Replacement is still null from SetUp, so the callback is cleared after index 10. Record 11
    // then finds none and raises, unlike a delivery that starts without a callback.
    s_ReplaceAfter = 10;
    EXPECT_EQ(RaisedBy([&] { api::CullingGroup::SendEvents(group, address, 2); }),
              "System.NullReferenceException: ");
    EXPECT_THAT(g_Delivered, ElementsAre(std::pair(1, 10)));
    group->Dispose();
}
} // namespace
