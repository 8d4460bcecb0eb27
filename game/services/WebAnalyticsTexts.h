#pragma once
#include <string_view>

// The fixed texts of the web analytics tracker: the request format (parameter names, fixed values, the
// pieces of the visitor, source, campaign, cookie and event texts), the device facts' page, category and
// action names, the network state names and the log texts. The endpoint and the accounts are settings
// (WebAnalyticsSettings).
namespace Morrowcart::WebAnalyticsTexts
{
inline constexpr std::string_view kModeLog = "Analytics mode set, network state ";                    // F1
inline constexpr std::string_view kSecondAccountMode = "test";                                        // F2
inline constexpr std::string_view kReachableCategory = "Reachable";                                   // F3
inline constexpr std::string_view kNotReachableCategory = "TrackReachableEvent expects its category"; // F4
inline constexpr std::string_view kLaunchPage = "Launch";                                             // F5
inline constexpr std::string_view kDevicePage = "Device";                                             // F6
inline constexpr std::string_view kDeviceCategory = "DeviceFacts";                                    // F7
inline constexpr std::string_view kModeAction = "Mode";                                               // F8
inline constexpr std::string_view kIdentifierAction = "Identifier";                                   // F9
inline constexpr std::string_view kModelAction = "Model";                                             // F10
inline constexpr std::string_view kGenerationAction = "Generation";                                   // F11
inline constexpr std::string_view kSummarySeparator = "|";                                            // F12
inline constexpr std::string_view kSummaryDeleted[3] = {"(R)", "(TM)", "CPU "};        // F13-F15
inline constexpr std::string_view kHardwareAction = "Hardware";                        // F16
inline constexpr std::string_view kSystemAction = "System";                            // F17
inline constexpr std::string_view kNameAction = "Name";                                // F18
inline constexpr std::string_view kNetworkAction = "Network";                          // F19
inline constexpr std::string_view kNetworkNames[3] = {"None", "Carrier", "LocalArea"}; // F20-F22
inline constexpr std::string_view kVisitorLog = "Analytics visitor ";                  // F23
inline constexpr std::string_view kCleanReplacement = "/";                             // F24
inline constexpr std::string_view kCleanDeleted = "(";                                 // F25
inline constexpr std::string_view kEventClose = ")";                                   // F26
inline constexpr std::string_view kNoIdentifierLog = "Analytics request skipped: no device identifier"; // F27
inline constexpr std::string_view kNumberSeparator = ".";                                               // F28
inline constexpr std::string_view kVisitorClose = ".1";                                                 // F29
inline constexpr std::string_view kVisitorEscapedA = ";";                                               // F30
inline constexpr std::string_view kVisitorEscapedB = "+";                                               // F31
inline constexpr std::string_view kSourcePieces[5] = {"src", "(", "direct", "|med", "|cmp"}; // F32-F36
inline constexpr std::string_view kAssign = "=";                                             // F37
inline constexpr std::string_view kNone = "none)";                                           // F38
inline constexpr std::string_view kCampaignPiece = ".1.1.";                                  // F39
// K1 to K17, in the order of the parameter table, and the fixed values V1 to V7.
inline constexpr std::string_view kKeys[17] = {"v",  "hid", "uid", "cs", "sr", "sc", "ul", "je", "fl",
                                               "dp", "rnd", "hn",  "dt", "ac", "ck", "ev", "ni"};
inline constexpr std::string_view kValues[7] = {"4", "UTF-8", "24-bit", "en-us", "0", "-", "1"};
inline constexpr std::string_view kResolutionSeparator = "x";             // R
inline constexpr std::string_view kCookieLabels[2] = {"__v", ";+__c"};    // C1, C2
inline constexpr std::string_view kEventOpen = "5(";                      // X1
inline constexpr std::string_view kEventSeparator = "*";                  // Y
inline constexpr std::string_view kEventValueOpen = ")(";                 // X2
inline constexpr std::string_view kJoin = "=";                            // J
inline constexpr std::string_view kPairSeparator = "&";                   // P
inline constexpr std::string_view kEmptyField = "-";                      // E
inline constexpr std::string_view kReferenceDate = "2009-01-01 00:00:00"; // D
} // namespace Morrowcart::WebAnalyticsTexts
