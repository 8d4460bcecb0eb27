/*
 * Tests the script-side ads events and natives. Listener objects are bound to event delegates and
 * write what they hear to one shared list, so a test can compare both which handlers ran and in
 * what order. The event fields are static and outlive a test, so the fixture empties them after
 * each one.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/ads/OxlenAdsInternal.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using api::Advertisements::OxlenAdsInternal;
using api::Events::OxlenAction;
using api::Events::OxlenActionStringBoolean;

std::vector<std::string> g_Calls;

// A script class that exists only for these tests; its id tells the recorded calls apart.
struct Listener : ScriptingObject
{
    int32_t id;

    void Heard() { g_Calls.push_back(std::to_string(id)); }
    // Records id, placement and outcome, as in "3:zone:skipped". The placement is converted
    // without a null test.
    void Completed(ScriptingString* placement, bool skipped)
    {
        g_Calls.push_back(std::to_string(id) + ":" + script_runtime::StringToUtf8(placement) + ":" +
                          (skipped ? "skipped" : "watched"));
    }
};

void RegisterListeners(script_runtime::ImageBuilder& image)
{
    image.Class<Listener, ScriptingObject>("Tests", "Listener")
        .Field<&Listener::id>("id")
        .Method<&Listener::Heard>("Heard")
        .Method<&Listener::Completed>("Completed");
}

class AdsApiTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"Listeners.dll", &RegisterListeners}};
    }

    void SetUp() override
    {
        ScriptApiTest::SetUp();
        g_Calls.clear();
    }
    void TearDown() override
    {
        // Done before the base teardown, so that no static event still holds a delegate when the
        // fixture is taken down.
        OxlenAdsInternal::RemoveAllEventHandlers();
        ScriptApiTest::TearDown();
    }

    // Builds a delegate of the wanted event type on a new listener. The same -1 serves Heard,
    // without parameters, and Completed, with two, so the lookup does not depend on the parameter
    // count.
    template <typename Event> static Event* Handler(int32_t id, const char* method)
    {
        auto* listener = script_runtime::New<Listener>();
        listener->id = id;
        ScriptingClass* listenerClass = script_runtime::ClassOf<Listener>();
        return static_cast<Event*>(api::Delegate::Create(
            script_runtime::ClassOf<Event>(), listener, ScriptingClassFindMethod(listenerClass, method, -1)));
    }
};

TEST_F(AdsApiTest, HandlersAreCombinedAndRemovedInOrder)
{
    OxlenAction* first = Handler<OxlenAction>(1, "Heard");
    OxlenAction* second = Handler<OxlenAction>(2, "Heard");
    OxlenAdsInternal::add_onShow(first);
    OxlenAdsInternal::add_onShow(second);
    OxlenAdsInternal::add_onShow(first);
    OxlenAdsInternal::CallShow();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"1", "2", "1"}));
    g_Calls.clear();
    // The first handler is in the list twice, and removal takes the last occurrence: 1, 2, 1
    // becomes 1, 2, not 2, 1.
    OxlenAdsInternal::remove_onShow(first);
    OxlenAdsInternal::CallShow();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"1", "2"}));

    g_Calls.clear();
    OxlenAdsInternal::add_onVideoCompleted(Handler<OxlenActionStringBoolean>(3, "Completed"));
    OxlenAdsInternal::CallVideoCompleted(ScriptingStringNew("zone"), true);
    // No handler was added for hiding, so this call must add nothing to the list.
    OxlenAdsInternal::CallHide();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"3:zone:skipped"}));

    OxlenAdsInternal::RemoveAllEventHandlers();
    g_Calls.clear();
    OxlenAdsInternal::CallShow();
    // The null placement never reaches Completed, because the handlers are gone.
    OxlenAdsInternal::CallVideoCompleted(nullptr, false);
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(AdsApiTest, AHandlerOfAnotherClassIsRefused)
{
    // The reinterpret_cast gets past the C++ type check, leaving the refusal to the runtime's own
    // class check.
    auto* wrong = reinterpret_cast<OxlenAction*>(Handler<OxlenActionStringBoolean>(1, "Completed"));
    EXPECT_EQ(
        RaisedBy([&] { OxlenAdsInternal::add_onShow(wrong); }),
        "System.InvalidCastException: Cannot cast from source type 'OxlenEngine.Events.OxlenAction`2' to "
        "destination type 'OxlenEngine.Events.OxlenAction'.");
    // The refused handler must leave the event as it was, which is empty.
    EXPECT_EQ(OxlenAdsInternal::onShow, nullptr);
}

// The setup calls must go through without raising, even with null arguments, and showing an ad
// still reports false.
TEST_F(AdsApiTest, TheNativesShowNothing)
{
    ScriptingString* zone = ScriptingStringNew("zone");
    OxlenAdsInternal::RegisterNative();
    OxlenAdsInternal::Init(ScriptingStringNew("game"), true, false, nullptr);
    OxlenAdsInternal::SetLogLevel(3);
    OxlenAdsInternal::SetCampaignDataURL(nullptr);
    EXPECT_FALSE(OxlenAdsInternal::Show(zone, nullptr, nullptr));
    EXPECT_FALSE(OxlenAdsInternal::CanShowAds(zone));
}
} // namespace
