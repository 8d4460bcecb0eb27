/*
 * Turns page views and events from the scripts into web requests whose whole content is in the
 * query string. The tracker half decides whether something is sent: Init fixes the account and
 * visitor, Start opens the gate and sends the device facts once, and each Track call checks the
 * gate and the active flag. The request half cleans the texts, builds the parameter list, joins it
 * to the endpoint and starts the request. All state is static and shared, and InitializeStatics
 * resets it at registration. Init has to come before Start, and SetMode before Init, for the facts
 * to go out under the account that the mode selects.
 */
#include "game/services/WebAnalyticsTracker.h"

#include "Assets/Plugins/iOS/GlueSettings.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/serialization/web/WWW.h"
#include "game/services/WebAnalyticsTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/application/Application.h"
#include "script_api/device/Device.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/networking/Network.h"
#include "script_api/random/Random.h"
#include "script_api/screen/Screen.h"
#include "script_api/system/SystemInfo.h"
#include "script_api/time/Time.h"
#include "script_api/web/WWW.h"

#include <cstdio>

namespace Morrowcart
{
namespace
{
// Empty means no override. InitializeStatics leaves it alone, so an override outlasts a reset of
// the tracker.
std::string g_EndpointOverride;

// The requests the tracker sent, each held by a handle until it is given back: nothing else keeps them, and
// one collected before its connection started would be given back unsent. A finished request is given back
// (its native request and connection with it) at the next request, and every one, finished or not, when the
// tracker is torn down.
std::vector<uint32_t> g_HeldRequests;

// The cast is unchecked: it relies on HoldUntilDone being the only place that adds handles to the
// list.
OxlenEngine::WWW* HeldRequest(uint32_t handle)
{
    return static_cast<OxlenEngine::WWW*>(script_runtime::GetHandleTarget(handle));
}

// A request whose native request is gone (given back by a call of its own) counts as finished.
bool Finished(OxlenEngine::WWW* request)
{
    auto* native = request != nullptr ? static_cast<::WWW*>(request->m_Ptr) : nullptr;
    return native == nullptr || native->IsDone();
}

// Gives back the held requests that have finished, or with `all` every held request (a running one is
// cancelled).
void GiveBackRequests(bool all)
{
    // The predicate does the releasing itself and returns true for a handle that may leave the
    // list, so no freed handle stays behind.
    std::erase_if(g_HeldRequests,
                  [all](uint32_t handle)
                  {
                      OxlenEngine::WWW* request = HeldRequest(handle);
                      if (!all && !Finished(request))
                          return false;
                      // Comes before FreeHandle, because the handle is what keeps the request
                      // reachable.
                      if (request != nullptr)
                          request->Dispose();
                      script_runtime::FreeHandle(handle);
                      return true;
                  });
}

// Clears out finished requests first, so the list grows only by those still running.
void HoldUntilDone(OxlenEngine::WWW* request)
{
    GiveBackRequests(false);
    g_HeldRequests.push_back(script_runtime::NewHandle(request));
}

// For arguments a caller has to supply: the text goes through Required before it is converted.
// OrEmptyText is the counterpart for values that may be null.
std::string RequiredText(ScriptingString* text)
{
    return Utf8(Required(text));
}

std::string OrEmptyText(ScriptingString* text)
{
    return text != nullptr ? Utf8(text) : std::string();
}

std::string Escaped(const std::string& text)
{
    return OrEmptyText(OxlenEngine::WWW::EscapeURL(NewString(text)));
}

// The search resumes at the cut, not before it, so a match formed across the cut stays: deleting
// "ab" from "aabb" leaves "ab". The piece must not be empty, since an empty one is found again at
// the same place and the loop would not end.
void DeleteAll(std::string& text, std::string_view piece)
{
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
}

// Builds a new string and searches only the old one, so a replacement that contains the piece is
// not replaced again. "a|b|c" with "|" and "/" gives "a/b/c". As in DeleteAll, the piece must not
// be empty.
void ReplaceAll(std::string& text, std::string_view piece, std::string_view replacement)
{
    std::string replaced;
    size_t from = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, from))
    {
        replaced.append(text, from, at - from).append(replacement);
        from = at + piece.size();
    }
    replaced.append(text, from, std::string::npos);
    text = std::move(replaced);
}

// Only Unknown has a name; any other generation is given as its number.
std::string DeviceGenerationName()
{
    const auto generation = OxlenEngine::iOS::Device::get_generation();
    return generation == OxlenEngine::iOS::DeviceGeneration::Unknown
               ? "Unknown"
               : std::to_string(static_cast<int32_t>(generation));
}

// Joins six fields with "|": model, generation, processor, processor count, graphics device and
// its version. A null text leaves its field empty but keeps the separator, so positions hold. When
// the summary is sent as a label, CleanText turns each "|" into "/".
std::string HardwareSummary()
{
    const std::string separator(WebAnalyticsTexts::kSummarySeparator);
    std::string summary = OrEmptyText(OxlenEngine::SystemInfo::get_deviceModel()) + separator +
                          DeviceGenerationName() + separator +
                          OrEmptyText(OxlenEngine::SystemInfo::get_processorType()) + separator +
                          std::to_string(OxlenEngine::SystemInfo::get_processorCount()) + separator +
                          OrEmptyText(OxlenEngine::SystemInfo::get_graphicsDeviceName()) + separator +
                          OrEmptyText(OxlenEngine::SystemInfo::get_graphicsDeviceVersion());
    // Runs over the joined text, so the pieces vanish from every field: a processor "X(R) CPU 5"
    // becomes "X 5".
    for (std::string_view deleted : WebAnalyticsTexts::kSummaryDeleted)
        DeleteAll(summary, deleted);
    return summary;
}

// Used for the log line only, where an empty field would otherwise be invisible; the request
// itself never gets this placeholder.
std::string FieldOrPlaceholder(const std::string& text)
{
    return text.empty() ? std::string(WebAnalyticsTexts::kEmptyField) : text;
}
} // namespace

// A non-empty override wins over the setting, and overriding with an empty text brings the setting
// back. The result may be empty, in which case Send logs that and starts no request.
std::string WebAnalyticsSettings::Endpoint()
{
    return !g_EndpointOverride.empty() ? g_EndpointOverride : GlueSetting("MorrowcartAnalyticsEndpoint");
}

// An empty setting falls back to a fixed text; AccountB does the same with its own setting and
// text.
std::string WebAnalyticsSettings::AccountA()
{
    std::string account = GlueSetting("MorrowcartAnalyticsAccountA");
    return !account.empty() ? account : std::string(TurnTexts::kAnalyticsEndpoint1);
}

std::string WebAnalyticsSettings::AccountB()
{
    std::string account = GlueSetting("MorrowcartAnalyticsAccountB");
    return !account.empty() ? account : std::string(TurnTexts::kAnalyticsEndpoint2);
}

void WebAnalyticsSettings::OverrideEndpoint(std::string endpoint)
{
    g_EndpointOverride = std::move(endpoint);
}

void WebAnalyticsTracker::InitializeStatics()
{
    mode.clear();
    enabled = false;
    initialised = false;
    active = false;
    selectedAccount.clear();
    selectedAccountSet = false;
    deviceFactsSent = false;
    currentPage.clear();
    hasCurrentPage = false;
    // Gated only compares this with 0, so any other value keeps the gate shut until Start.
    gateLevel = 5;
    WebAnalyticsRequest::InitializeStatics();
}

// The second account is for mode "test" and for an empty mode, which is the state before SetMode;
// any other mode gets the first. The result refers to one of the arguments, so it must be copied
// before they go away.
const std::string& WebAnalyticsTracker::ChooseAccount(const std::string& accountA,
                                                      const std::string& accountB)
{
    return mode == WebAnalyticsTexts::kSecondAccountMode || mode.empty() ? accountB : accountA;
}

// Shut only while the tracker is not enabled and gateLevel is not 0; a gateLevel of 0 would let
// calls through even after Stop.
bool WebAnalyticsTracker::Gated()
{
    return !enabled && gateLevel != 0;
}

// Init reads the mode once, when it chooses the account, so a later change does not move requests
// to the other account.
void WebAnalyticsTracker::SetMode(ScriptingString* text)
{
    mode = RequiredText(text);
    LogLine(std::string(WebAnalyticsTexts::kModeLog) + std::to_string(ReachabilityCode()));
}

void WebAnalyticsTracker::Init(ScriptingString* accountA, ScriptingString* accountB)
{
    // Both arguments are converted before the repeat check, so they go through Required on every
    // call, even one that then does nothing.
    const std::string first = RequiredText(accountA);
    const std::string second = RequiredText(accountB);
    if (initialised)
        return;
    initialised = true;
    active = true;
    WebAnalyticsRequest::SetVisitor(ChooseAccount(first, second),
                                    OrEmptyText(OxlenEngine::SystemInfo::get_deviceUniqueIdentifier()));
}

// Needs an earlier Init: while active is false the facts are walked through without a request, and
// deviceFactsSent then keeps a later Start from sending them.
void WebAnalyticsTracker::Start()
{
    enabled = true;
    SendDeviceFacts();
}

// Shuts the gate for new calls only. Requests already started go on, and a later Start resumes
// tracking without repeating the device facts.
void WebAnalyticsTracker::Stop()
{
    enabled = false;
}

void WebAnalyticsTracker::SelectAccount(ScriptingString* accountA, ScriptingString* accountB)
{
    // The converted arguments are temporaries that live until the end of this statement, so the
    // assignment copies the chosen one in time.
    selectedAccount = ChooseAccount(RequiredText(accountA), RequiredText(accountB));
    selectedAccountSet = true;
}

void WebAnalyticsTracker::TrackPage(ScriptingString* page)
{
    const std::string text = RequiredText(page);
    if (Gated())
        return;
    // Recorded even while active is false, and kept as given; the cleaning happens in
    // SendPageView. TrackEvent can therefore compare it directly with its own page text.
    currentPage = text;
    hasCurrentPage = true;
    if (active)
        WebAnalyticsRequest::SendPageView(text);
}

// An event on a page other than the current one first sends a page view: an event on "Device"
// after "Launch" makes two requests, the next one on "Device" makes one.
void WebAnalyticsTracker::TrackEvent(ScriptingString* page, ScriptingString* category,
                                     ScriptingString* action, ScriptingString* label, int32_t value)
{
    const std::string pageText = RequiredText(page);
    std::string categoryText = RequiredText(category);
    std::string actionText = RequiredText(action);
    std::string labelText = RequiredText(label);
    if (Gated())
        return;
    // hasCurrentPage tells "no page yet" from a current page whose text is empty.
    if (!hasCurrentPage || currentPage != pageText)
        TrackPage(page);
    if (active)
        WebAnalyticsRequest::Send(pageText, categoryText, actionText, labelText, value);
}

// Drops the event when the reachability code is 0. The gate is checked before the arguments are
// touched, unlike in TrackEvent.
void WebAnalyticsTracker::TrackReachableEvent(ScriptingString* page, ScriptingString* category,
                                              ScriptingString* action, ScriptingString* label, int32_t value)
{
    if (Gated())
        return;
    // A different category only causes a warning; the event is still sent under it.
    if (RequiredText(category) != WebAnalyticsTexts::kReachableCategory)
        LogWarningLine(WebAnalyticsTexts::kNotReachableCategory);
    if (ReachabilityCode() != 0)
        TrackEvent(page, category, action, label, value);
}

// Sends the same fact twice: once under "Reachable", only if the network is reachable, and once
// under the caller's category regardless.
void WebAnalyticsTracker::TrackDualEvent(ScriptingString* page, ScriptingString* category,
                                         ScriptingString* action, ScriptingString* label, int32_t value)
{
    if (Gated())
        return;
    TrackReachableEvent(page, NewString(WebAnalyticsTexts::kReachableCategory), action, label, value);
    TrackEvent(page, category, action, label, value);
}

// Sends the launch page view and the facts about the device, once between resets. With the gate
// open, Init done, an identifier and an endpoint, a reachable network gives 16 requests: two page
// views ("Launch" and "Device"), six dual facts at two each, and the name and network events. With
// reachability code 0 there are 10, as each dual fact sends one.
void WebAnalyticsTracker::SendDeviceFacts()
{
    if (deviceFactsSent)
        return;
    // Set before anything is sent, so the first call uses up the single run even when the gate is
    // shut.
    deviceFactsSent = true;
    TrackPage(NewString(WebAnalyticsTexts::kLaunchPage));
    ScriptingString* page = NewString(WebAnalyticsTexts::kDevicePage);
    ScriptingString* category = NewString(WebAnalyticsTexts::kDeviceCategory);
    const std::pair<std::string_view, ScriptingString*> dualFacts[] = {
        {WebAnalyticsTexts::kModeAction, NewString(mode)},
        {WebAnalyticsTexts::kIdentifierAction, OxlenEngine::SystemInfo::get_deviceUniqueIdentifier()},
        {WebAnalyticsTexts::kModelAction, OxlenEngine::SystemInfo::get_deviceModel()},
        {WebAnalyticsTexts::kGenerationAction, NewString(DeviceGenerationName())},
        {WebAnalyticsTexts::kHardwareAction, NewString(HardwareSummary())},
        {WebAnalyticsTexts::kSystemAction, OxlenEngine::SystemInfo::get_operatingSystem()}};
    for (const auto& [action, label] : dualFacts)
        TrackDualEvent(page, category, NewString(action), label, 1);
    TrackEvent(page, category, NewString(WebAnalyticsTexts::kNameAction),
               OxlenEngine::SystemInfo::get_deviceName(), 1);
    // The network event carries the reachability code as its value, where the other facts use 1.
    TrackEvent(page, category, NewString(WebAnalyticsTexts::kNetworkAction), NewString(ReachabilityName()),
               ReachabilityCode());
}

int32_t WebAnalyticsTracker::ReachabilityCode()
{
    return static_cast<int32_t>(OxlenEngine::Application::get_internetReachability());
}

std::string WebAnalyticsTracker::ReachabilityName()
{
    const int32_t code = ReachabilityCode();
    // Codes other than 1 and 2 are read as index 0, "None", which keeps the index inside the three
    // names.
    return std::string(WebAnalyticsTexts::kNetworkNames[code == 1 || code == 2 ? code : 0]);
}

void WebAnalyticsRequest::InitializeStatics()
{
    account.clear();
    // With the identifier empty, Send skips every request until SetVisitor supplies one.
    deviceIdentifier.clear();
    visitorNumber = 0;
    parameters.clear();
    // A runtime start makes new handles; the old runtime's are gone with it.
    g_HeldRequests.clear();
}

// Multiplies by 31 and adds each UTF-16 unit: "ab" gives 97 * 31 + 98 = 3105, and so visitor
// number 10003105. The sum is unsigned because it wraps on longer texts, which would be undefined
// for a signed type.
int64_t WebAnalyticsRequest::VisitorNumberOf(const std::u16string& text)
{
    uint32_t hash = 0;
    for (char16_t unit : text)
        hash = hash * 31u + static_cast<uint32_t>(unit);
    return VisitorNumberOfHash(static_cast<int32_t>(hash));
}

// Gives a positive number of at least eight digits: -5 becomes 5 and then 10000005, while 12345678
// stays as it is.
int64_t WebAnalyticsRequest::VisitorNumberOfHash(int32_t hash)
{
    // Widened before the sign change, since the negative of the lowest 32-bit value does not fit
    // in 32 bits.
    int64_t number = hash;
    if (number < 0)
        number = -number;
    if (number <= 9'999'999)
        number += 10'000'000;
    return number;
}

// The number is hashed from the device identifier followed by the IP address, so the same device
// gets another number at another address. It is worked out only here and stays the same for all
// later requests.
void WebAnalyticsRequest::SetVisitor(const std::string& accountText, const std::string& identifier)
{
    account = accountText;
    deviceIdentifier = identifier;
    ScriptingString* address = OxlenEngine::Network::get_player().get_ipAddress();
    ScriptingString* joined =
        NewString(OrEmptyText(OxlenEngine::SystemInfo::get_deviceUniqueIdentifier()) + OrEmptyText(address));
    visitorNumber =
        VisitorNumberOf(std::u16string(joined->Characters(), static_cast<size_t>(joined->length)));
    LogLine(std::string(WebAnalyticsTexts::kVisitorLog) + std::to_string(visitorNumber));
}

// The empty category and action make Send leave out the event parameters. The page is cleaned here
// because Send does not clean its page argument.
void WebAnalyticsRequest::SendPageView(const std::string& page)
{
    Send(CleanText(page), "", "", "", 0);
}

// Removes the characters that the request texts use as marks: "|" becomes "/", and both
// parentheses are deleted, as they delimit the parts of an event. "a|b (c)" becomes "a/b c".
std::string WebAnalyticsRequest::CleanText(const std::string& text)
{
    std::string cleaned = text;
    ReplaceAll(cleaned, WebAnalyticsTexts::kSummarySeparator, WebAnalyticsTexts::kCleanReplacement);
    DeleteAll(cleaned, WebAnalyticsTexts::kCleanDeleted);
    DeleteAll(cleaned, WebAnalyticsTexts::kEventClose);
    return cleaned;
}

int64_t WebAnalyticsRequest::SecondsSinceReferenceAt(std::time_t localNowSeconds)
{
    std::tm reference{};
    std::sscanf(std::string(WebAnalyticsTexts::kReferenceDate).c_str(), "%d-%d-%d %d:%d:%d",
                &reference.tm_year, &reference.tm_mon, &reference.tm_mday, &reference.tm_hour,
                &reference.tm_min, &reference.tm_sec);
    // The text gives the full year and a month counted from 1, while tm counts years from 1900 and
    // months from 0: 2009 and 1 become 109 and 0.
    reference.tm_year -= 1900;
    reference.tm_mon -= 1;
    // The argument already has the zone offset added, so the reference is read with timegm, which
    // applies no zone of its own.
    const int64_t difference =
        static_cast<int64_t>(localNowSeconds) - static_cast<int64_t>(timegm(&reference));
    // Splits the difference and adds it up again in 32 bits: 90061 seconds are 1 day, 1 hour, 1
    // minute and 1 second, and give 90061 again. Unsigned arithmetic keeps a time before the
    // reference exact too: -1 wraps and comes back as -1.
    const auto days = static_cast<int32_t>(difference / 86'400);
    const auto hours = static_cast<int32_t>(difference % 86'400 / 3'600);
    const auto minutes = static_cast<int32_t>(difference % 3'600 / 60);
    const auto seconds = static_cast<int32_t>(difference % 60);
    const uint32_t sum = static_cast<uint32_t>(days) * 86'400u + static_cast<uint32_t>(hours) * 3'600u +
                         static_cast<uint32_t>(minutes) * 60u + static_cast<uint32_t>(seconds);
    return static_cast<int32_t>(sum);
}

int64_t WebAnalyticsRequest::SecondsSinceReference()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the local offset from UTC in seconds, daylight saving included, so one hour
    // east adds 3600.
    return SecondsSinceReferenceAt(now + local.tm_gmtoff);
}

// Builds one request and starts it without waiting for a reply. It returns early with a log line
// when there is no device identifier or no endpoint.
void WebAnalyticsRequest::Send(std::string page, std::string category, std::string action, std::string label,
                               int32_t value)
{
    namespace Texts = WebAnalyticsTexts;
    const float startedAt = OxlenEngine::Time::get_realtimeSinceStartup();
    // Cleaned before the test for empty texts below, so a category made only of parentheses counts
    // as empty and the event is left out.
    category = CleanText(category);
    action = CleanText(action);
    label = CleanText(label);
    if (deviceIdentifier.empty())
    {
        LogLine(Texts::kNoIdentifierLog);
        return;
    }
    const int64_t random = OxlenEngine::Random::RandomRangeInt(1'000'000'000, 2'000'000'000);
    const int64_t now = SecondsSinceReference();
    const std::string separator(Texts::kNumberSeparator);
    // With visitor 10003105, random 1500000000 and time 500 this begins
    // "10003105.1500000000.500.500.500.1". The ";" and "+" after it are escaped here and once more
    // with the whole cookie.
    const std::string visitor = std::to_string(visitorNumber) + separator + std::to_string(random) +
                                separator + std::to_string(now) + separator + std::to_string(now) +
                                separator + std::to_string(now) + std::string(Texts::kVisitorClose) +
                                Escaped(std::string(Texts::kVisitorEscapedA)) +
                                Escaped(std::string(Texts::kVisitorEscapedB));
    const std::string assign(Texts::kAssign);
    const std::string none(Texts::kNone);
    const std::string source =
        std::string(Texts::kSourcePieces[0]) + assign + std::string(Texts::kSourcePieces[1]) + none +
        std::string(Texts::kSourcePieces[2]) + assign + std::string(Texts::kSourcePieces[1]) + none +
        std::string(Texts::kSourcePieces[3]) + assign + std::string(Texts::kSourcePieces[4]) +
        Escaped(std::string(Texts::kVisitorEscapedA));
    // With the same numbers this begins "10003105.500.1.1." and the source text follows.
    const std::string campaign = std::to_string(visitorNumber) + separator + std::to_string(now) +
                                 std::string(Texts::kCampaignPiece) + source;
    // Only an empty page falls back to the name of the loaded level.
    if (page.empty())
        page = OrEmptyText(OxlenEngine::Application::get_loadedLevelName());
    const OxlenEngine::Resolution resolution = OxlenEngine::Screen::get_currentResolution();

    // The list is shared and keeps the pairs of the last request built, so it has to be emptied
    // before new ones are added.
    parameters.clear();
    auto add = [](std::string_view key, std::string pairValue)
    { parameters.emplace_back(key, std::move(pairValue)); };
    add(Texts::kKeys[0], std::string(Texts::kValues[0]));
    add(Texts::kKeys[1], std::to_string(random));
    add(Texts::kKeys[2], Escaped(deviceIdentifier));
    add(Texts::kKeys[3], std::string(Texts::kValues[1]));
    add(Texts::kKeys[4], std::to_string(resolution.get_width()) + std::string(Texts::kResolutionSeparator) +
                             std::to_string(resolution.get_height()));
    add(Texts::kKeys[5], std::string(Texts::kValues[2]));
    add(Texts::kKeys[6], std::string(Texts::kValues[3]));
    add(Texts::kKeys[7], std::string(Texts::kValues[4]));
    add(Texts::kKeys[8], std::string(Texts::kValues[5]));
    add(Texts::kKeys[9], Escaped(page));
    // The same random number as in the second parameter and in the visitor text, drawn once per
    // request.
    add(Texts::kKeys[10], std::to_string(random));
    add(Texts::kKeys[11], std::string(Texts::kValues[5]));
    // The texts of the page, the account, the cookie and the event are escaped as well: a space or a
    // reserved character in them (a device name, a label) would otherwise break the address or add pairs.
    add(Texts::kKeys[12], Escaped(page));
    add(Texts::kKeys[13], Escaped(account));
    add(Texts::kKeys[14], Escaped(std::string(Texts::kCookieLabels[0]) + assign + visitor +
                                  std::string(Texts::kCookieLabels[1]) + assign + campaign));
    // Needs both texts, so a page view ends with 15 parameters and an event with 17.
    if (!category.empty() && !action.empty())
    {
        std::string event =
            std::string(Texts::kEventOpen) + category + std::string(Texts::kEventSeparator) + action;
        // Category "DeviceFacts", action "Mode", label "test" and value 1 give
        // "5(DeviceFacts*Mode*test)(1)". Without a label it is "5(DeviceFacts*Mode)", and the
        // value is not sent.
        if (label.empty())
            event += std::string(Texts::kEventClose);
        else
            event += std::string(Texts::kEventSeparator) + label + std::string(Texts::kEventValueOpen) +
                     std::to_string(value) + std::string(Texts::kEventClose);
        add(Texts::kKeys[15], Escaped(event));
        add(Texts::kKeys[16], std::string(Texts::kValues[6]));
    }

    const std::string endpoint = WebAnalyticsSettings::Endpoint();
    if (endpoint.empty())
    {
        LogLine("Analytics request not sent: no endpoint is set");
        return;
    }
    // The first pair follows the "?" directly and the others get a "&" before them:
    // "?v=4&hid=1500000000&uid=...".
    std::string address = endpoint + "?";
    for (size_t i = 0; i < parameters.size(); ++i)
        address += (i > 0 ? std::string(Texts::kPairSeparator) : std::string()) + parameters[i].first +
                   std::string(Texts::kJoin) + parameters[i].second;
    auto* request = script_runtime::New<OxlenEngine::WWW>();
    request->Construct(NewString(address));
    // Without the handle nothing would refer to the request once this method returns.
    HoldUntilDone(request);
    // Covers building and starting the request, not the time until a reply.
    const float spent = OxlenEngine::Time::get_realtimeSinceStartup() - startedAt;
    LogLine("Analytics request sent in " + OxlenEngine::FormatSingle(spent) +
            "s: " + FieldOrPlaceholder(page) + " " + FieldOrPlaceholder(category) + " " +
            FieldOrPlaceholder(action) + " " + FieldOrPlaceholder(label) + " " + std::to_string(value));
}

// Includes finished requests that no later Send or GiveBackAll has released yet.
size_t WebAnalyticsRequest::HeldRequestCount()
{
    return g_HeldRequests.size();
}

// Leaves the list empty. It has to run before InitializeStatics, which drops the handles without
// disposing of their requests.
void WebAnalyticsRequest::GiveBackAll()
{
    GiveBackRequests(true);
}

void RegisterWebAnalytics(script_runtime::ImageBuilder& image)
{
    // Sealed together with abstract is how the runtime's type attributes express a static class,
    // one that can be neither derived from nor created.
    constexpr uint32_t kStaticClass = kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract;
    image.Class<WebAnalyticsTracker, ScriptingObject>("", "WebAnalyticsTracker", kStaticClass)
        .Method<&WebAnalyticsTracker::SetMode>("SetMode")
        .Method<&WebAnalyticsTracker::Init>("Init")
        .Method<&WebAnalyticsTracker::Start>("Start")
        .Method<&WebAnalyticsTracker::Stop>("Stop")
        .Method<&WebAnalyticsTracker::SelectAccount>("SelectAccount")
        .Method<&WebAnalyticsTracker::TrackPage>("TrackPage")
        .Method<&WebAnalyticsTracker::TrackEvent>("TrackEvent")
        .Method<&WebAnalyticsTracker::TrackReachableEvent>("TrackReachableEvent")
        .Method<&WebAnalyticsTracker::TrackDualEvent>("TrackDualEvent")
        .Method<&WebAnalyticsTracker::SendDeviceFacts>("SendDeviceFacts")
        .Method<&WebAnalyticsTracker::ReachabilityCode>("ReachabilityCode");
    image.Class<WebAnalyticsRequest, ScriptingObject>("", "WebAnalyticsRequest", kStaticClass)
        .Method<&WebAnalyticsRequest::SecondsSinceReference>("SecondsSinceReference");
    // Registration also sets the starting values, so a new runtime begins with the gate shut and
    // the device facts unsent.
    WebAnalyticsTracker::InitializeStatics();
}
} // namespace Morrowcart
