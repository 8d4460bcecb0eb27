#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <string>

class WWW;

// Where the hardware statistics report goes: the statistics service's address (scheme and host, the
// report's path "/HWStats.cgi" is added) and its 28-character report salt. Both are settings of the
// installation, read from the bundle's information file ("OxlenHardwareStatsEndpoint",
// "OxlenHardwareStatsSalt"); without both no report is sent.
struct HardwareStatsSettings
{
    std::string endpoint;
    std::string salt;
};
HardwareStatsSettings ReadHardwareStatsSettings();

// The request of a sent report, kept until the player's clean-up.
struct HardwareStatsRequestHolder
{
    WWW* request = nullptr;
};

// Posts the description of the device and its graphics hardware to the statistics service, once per
// preferences store: only in an interactive session, with the player settings' submitAnalytics set and
// the preference "StatsDone" not yet set, which is set before anything is built. The request goes through
// the web request factory (WebRequestFactory.h); the graphics facts come from the graphics device.
void SendHardwareStatsReport(HardwareStatsRequestHolder& holder,
                             const HardwareStatsSettings& settings = ReadHardwareStatsSettings());
// Drops the holder's request, when there is one.
void ReleaseHardwareStatsRequest(HardwareStatsRequestHolder& holder);

// The report's form escaping: a blank becomes '+'; control bytes, bytes above 0x7E and the characters
// @ & ; : < > = ? " ' / \ ! # % + become '%' and two lower-case hexadecimal digits.
EngineString EscapeReportValue(const char* text);

// The graphics version text with the driver text taken out: when the driver text is found at position 2
// or later, that occurrence and the character before it are removed.
std::string RemoveDriverFromVersion(const std::string& version, const std::string& driver);
