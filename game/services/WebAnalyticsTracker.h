#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The installation's analytics settings, keys of the bundle's "Info.plist": "MorrowcartAnalyticsEndpoint"
// (the address requests go to, query excluded; none by default: nothing is sent) and the two accounts
// "MorrowcartAnalyticsAccountA" and "MorrowcartAnalyticsAccountB" (the game's own account texts when absent).
struct WebAnalyticsSettings
{
    static std::string Endpoint();
    static std::string AccountA();
    static std::string AccountB();
    // Tests point the tracker at a server of their own; an empty override reads the bundle again.
    static void OverrideEndpoint(std::string endpoint);
};

// The tracker's calls: page views and events as GET requests whose query carries everything, once per
// process the device's facts. Every text must not be null (the null-reference error before anything is
// sent). Until Start, and after Stop, the tracking calls do nothing.
struct WebAnalyticsTracker : ScriptingObject
{
    static inline std::string mode;
    static inline bool enabled = false;
    static inline bool initialised = false;
    static inline bool active = false;
    static inline std::string selectedAccount;
    static inline bool selectedAccountSet = false;
    static inline bool deviceFactsSent = false;
    static inline std::string currentPage;
    static inline bool hasCurrentPage = false;
    static inline int32_t gateLevel = 5;

    // The class state at its start values (a new process).
    static void InitializeStatics();

    static void SetMode(ScriptingString* text);
    static void Init(ScriptingString* accountA, ScriptingString* accountB);
    static void Start();
    static void Stop();
    static void SelectAccount(ScriptingString* accountA, ScriptingString* accountB);
    static void TrackPage(ScriptingString* page);
    static void TrackEvent(ScriptingString* page, ScriptingString* category, ScriptingString* action,
                           ScriptingString* label, int32_t value);
    static void TrackReachableEvent(ScriptingString* page, ScriptingString* category, ScriptingString* action,
                                    ScriptingString* label, int32_t value);
    static void TrackDualEvent(ScriptingString* page, ScriptingString* category, ScriptingString* action,
                               ScriptingString* label, int32_t value);
    static void SendDeviceFacts();
    static int32_t ReachabilityCode();
    static std::string ReachabilityName();

    // Account B for the second account's mode or an empty mode, else account A.
    static const std::string& ChooseAccount(const std::string& accountA, const std::string& accountB);
    // Whether the tracking calls return at once.
    static bool Gated();
};

// The sender's identity and the composition of each request. The parameter table enumerates in the order its
// pairs were added.
struct WebAnalyticsRequest : ScriptingObject
{
    static inline std::string account;
    static inline std::string deviceIdentifier;
    static inline int64_t visitorNumber = 0;
    static inline std::vector<std::pair<std::string, std::string>> parameters;

    static void InitializeStatics();

    static void SetVisitor(const std::string& accountText, const std::string& identifier);
    // The visitor number of a joined identifier and address text: its 31-multiplier hash over UTF-16 units as
    // a signed 32-bit value, widened, made positive, and raised by 10,000,000 when below 8 digits.
    static int64_t VisitorNumberOf(const std::u16string& text);
    static int64_t VisitorNumberOfHash(int32_t hash);
    static void SendPageView(const std::string& page);
    static void Send(std::string page, std::string category, std::string action, std::string label,
                     int32_t value);
    static std::string CleanText(const std::string& text);
    // The requests sent and not yet given back.
    static size_t HeldRequestCount();
    // The tracker's tear-down: every held request is given back, a running one cancelled.
    static void GiveBackAll();
    // Whole seconds from the reference date to now (local time), summed in 32 bits and widened.
    static int64_t SecondsSinceReference();
    static int64_t SecondsSinceReferenceAt(std::time_t localNowSeconds);
};
// The two static classes with their calls; a runtime start sets their state to its start values.
void RegisterWebAnalytics(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
