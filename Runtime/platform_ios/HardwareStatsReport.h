#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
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

// The graphics capability facts of the report.
struct GraphicsCapsFacts
{
    std::string rendererName;
    std::string vendorName;
    std::string versionText;
    std::string driverText;
    float videoMemoryMB = 0.0f;
    // The capability record's group of four one-byte switches.
    uint8_t switches[4] = {0, 0, 0, 0};
};

// What the report says of the player and its graphics device, gathered by the player's graphics start: the
// player settings' submitAnalytics, bundleIdentifier and cloudProjectId, the build settings' version text and
// the device's capabilities.
struct HardwareStatsFacts
{
    bool submitAnalytics = false;
    std::string bundleIdentifier;
    std::string cloudProjectId;
    std::string buildVersion;
    GraphicsCapsFacts caps;
};

// Posts the description of the device and its graphics hardware to the statistics service, once per
// preferences store: only in an interactive session, with the facts' submitAnalytics set and the preference
// "StatsDone" not yet set, which is set before anything is built. The request goes through the web request
// factory (WebRequestFactory.h).
void SendHardwareStatsReport(HardwareStatsRequestHolder& holder, const HardwareStatsFacts& facts,
                             const HardwareStatsSettings& settings = ReadHardwareStatsSettings());
// Drops the holder's request, when there is one.
void ReleaseHardwareStatsRequest(HardwareStatsRequestHolder& holder);

// The report's form escaping: a blank becomes '+'; control bytes, bytes above 0x7E and the characters
// @ & ; : < > = ? " ' / \ ! # % + become '%' and two lower-case hexadecimal digits.
EngineString EscapeReportValue(const char* text);

// The graphics version text with the driver text taken out: when the driver text is found at position 2
// or later, that occurrence and the character before it are removed.
std::string RemoveDriverFromVersion(const std::string& version, const std::string& driver);
