/*
 * Builds a form-encoded description of the device and its graphics hardware and hands it to the
 * web request factory. Sending passes a row of gates first, sets the sent mark, then gathers the
 * facts, digests some of them with the salt and joins everything into one body. The created
 * request stays in the caller's holder until the release function gives it back. The screen size
 * is read from the shared iPhone screen state, so that state has to be filled before the report is
 * sent.
 */
#include "Runtime/platform_ios/HardwareStatsReport.h"

#include "Platform/CommonCrypto/Md5Digest.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Foundation/Bundle.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/platform/RuntimePlatform.h"
#include "Runtime/foundation/preferences/PreferenceValues.h"
#include "Runtime/platform_ios/DeviceFactsText.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/web/WebRequestFactory.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kEngineVersion = "5.2.1p3";
// Joined to the endpoint as it stands: the leading slash here is the separator, so the endpoint is
// expected without a trailing one.
constexpr const char* kReportPath = "/HWStats.cgi";
// Bits 6 and 11 are always set; 30 and 31 are added when the word is printed.
constexpr uint32_t kFixedFlags = (1u << 6) | (1u << 11);
constexpr uint32_t kPrintedFlags = (1u << 30) | (1u << 31);

// A std::string cannot be built from a null pointer, so a missing device text becomes an empty
// one.
std::string TextOf(const char* text)
{
    return text != nullptr ? text : "";
}

// A missing key and a value that is not text both come back empty, which the sender treats as
// having no service to send to.
std::string TextSetting(const PlistDictionary& info, const char* key)
{
    auto found = info.find(key);
    if (found == info.end())
        return std::string();
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string();
}

std::string Md5Hex(const std::string& bytes)
{
    Md5DigestBytes digest{};
    // A failed digest is logged and gives empty text; the report is still sent, with an empty hash
    // field.
    if (!ComputeMd5Digest(bytes.data(), bytes.size(), digest))
    {
        ErrorString("Could not compute an MD5 digest");
        return std::string();
    }
    std::string hex;
    // Two digits and the terminating zero. The format pads with a zero, so byte 0x0a gives "0a"
    // and the 16 digest bytes give 32 characters.
    char pair[3];
    for (uint8_t byte : digest)
    {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        hex += pair;
    }
    return hex;
}

// Joins key=value pairs with '&' in the order they are added. Keys are written as given, so they
// must be plain names that need no escaping.
class ReportBody
{
public:
    // Values are handed over raw: text that was already escaped would have its '%' escaped a
    // second time. Adding "screen" with "1024 x 768" to a body that has text appends
    // "&screen=1024+x+768".
    void Add(const char* key, const std::string& value, bool escaped)
    {
        if (!m_Text.empty())
            m_Text += "&";
        m_Text += key;
        m_Text += "=";
        m_Text += escaped ? std::string(EscapeReportValue(value.c_str()).c_str()) : value;
    }
    void AddNumber(const char* key, long long value) { Add(key, std::to_string(value), false); }
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};
} // namespace

HardwareStatsSettings ReadHardwareStatsSettings()
{
    const PlistDictionary& info = Bundle::Main().InfoDictionary();
    return HardwareStatsSettings{TextSetting(info, "OxlenHardwareStatsEndpoint"),
                                 TextSetting(info, "OxlenHardwareStatsSalt")};
}

EngineString EscapeReportValue(const char* text)
{
    // '+' is in this list because a blank is written as '+'; a real plus sign becomes "%2b" and
    // the two stay distinct.
    static const char kEscaped[] = "@&;:<>=?\"'/\\!#%+";
    EngineString escaped;
    for (const char* cursor = text != nullptr ? text : ""; *cursor != '\0'; ++cursor)
    {
        // Taken as unsigned so that a byte such as 0xC3 prints as "%c3"; a negative char would
        // widen to ffffffc3 in the format call.
        const unsigned char byte = static_cast<unsigned char>(*cursor);
        if (byte == ' ')
            escaped += '+';
        else if (byte < 0x20 || byte > 0x7E || std::strchr(kEscaped, byte) != nullptr)
        {
            char code[4];
            std::snprintf(code, sizeof(code), "%%%02x", byte);
            escaped += code;
        }
        else
            escaped += static_cast<char>(byte);
    }
    return escaped;
}

std::string RemoveDriverFromVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    // Only the first occurrence counts. With version "ES 3.0 Drv-7" and driver "Drv-7" the
    // position is 7, so six characters are erased from index 6 and "ES 3.0" remains, without a
    // trailing blank.
    const size_t position = version.find(driver);
    if (position == std::string::npos || position < 2)
        return version;
    std::string cleaned = version;
    cleaned.erase(position - 1, driver.size() + 1);
    return cleaned;
}

void SendHardwareStatsReport(HardwareStatsRequestHolder& holder, const HardwareStatsFacts& facts,
                             const HardwareStatsSettings& settings)
{
    WebRequestFactory* factory = ServiceSlot<WebRequestFactory>::Get();
    // Without a statistics service to send to, nothing is sent and nothing is marked as sent.
    if (settings.endpoint.empty() || settings.salt.empty() || factory == nullptr)
        return;
    if (!IsInteractiveSession())
        return;
    // This gate also returns before the mark is set, so a later call with analytics allowed can
    // still send.
    if (!facts.submitAnalytics || GetPrefBool("StatsDone", false))
        return;
    // Marked first, so that a failing send is never tried again.
    SetPrefBool("StatsDone", true);

    const GraphicsCapsFacts& caps = facts.caps;
    const std::string operatingSystem = GetOperatingSystemText();
    const std::string processor = GetProcessorTypeText();
    // The cleaned text goes into both the digest and the gfxversion field, so the two agree.
    const std::string version = RemoveDriverFromVersion(caps.versionText, caps.driverText);
    const std::string uniqueIdentifier = TextOf(GetDeviceUniqueIdentifier());
    uint32_t flags = kFixedFlags;
    // Only switches 0 and 2 are reported, as bits 24 and 25; the other two do not reach the
    // report.
    if (caps.switches[0] != 0)
        flags |= 1u << 24;
    if (caps.switches[2] != 0)
        flags |= 1u << 25;
    // The texts are joined raw, without separators and before any form escaping. Their order is
    // part of the result: moving one changes the digest for the same device.
    const std::string digest = Md5Hex(settings.salt + uniqueIdentifier + operatingSystem + processor +
                                      caps.rendererName + caps.vendorName + version);
    const ScreenResolution screen = IPhoneGetCurrentResolution();
    char screenText[32];
    std::snprintf(screenText, sizeof(screenText), "%u x %u", static_cast<unsigned>(screen.width),
                  static_cast<unsigned>(screen.height));
    char flagsText[16];
    // Printed as a signed number, and bit 31 makes it negative: with neither switch set the flags
    // are 64 + 2048 = 2112 and the text is "-1073739712".
    std::snprintf(flagsText, sizeof(flagsText), "%i", static_cast<int32_t>(flags | kPrintedFlags));

    ReportBody body;
    body.Add("os", operatingSystem, true);
    body.Add("cpu", processor, true);
    body.Add("gfxname", caps.rendererName, true);
    body.Add("gfxvendor", caps.vendorName, true);
    body.Add("gfxversion", version, true);
    body.Add("gfxdriver", caps.driverText, true);
    body.AddNumber("cpucount", GetProcessorCount());
    body.AddNumber("ram", GetPhysicalMemoryMB());
    // The cast drops the fraction, so 255.9 is reported as 255.
    body.AddNumber("vram", static_cast<int32_t>(caps.videoMemoryMB));
    body.Add("screen", screenText, true);
    body.AddNumber("platform", GetRuntimePlatform());
    body.Add("flags", flagsText, false);
    body.Add("hash", digest, false);
    body.Add("appId", facts.bundleIdentifier, true);
    body.Add("uuid", uniqueIdentifier, false);
    body.Add("model", TextOf(GetDeviceModel()), false);
    body.Add("oxlen", kEngineVersion, false);
    body.Add("build", facts.buildVersion, false);
    // This field is left out altogether when empty, while the other fields are sent even without a
    // value.
    if (!facts.cloudProjectId.empty())
        body.Add("projectId", facts.cloudProjectId, false);

    const std::string url = settings.endpoint + kReportPath;
    const WebHeaderMap headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    // The holder's previous pointer is overwritten, so a request it still holds has to be released
    // before this call.
    holder.request = factory->CreateWebRequest(
        url.c_str(), body.Text().data(), static_cast<int32_t>(body.Text().size()), headers, false, 0, 0, 0);
}

void ReleaseHardwareStatsRequest(HardwareStatsRequestHolder& holder)
{
    if (holder.request == nullptr)
        return;
    if (WebRequestFactory* factory = ServiceSlot<WebRequestFactory>::Get())
        factory->ReleaseWebRequest(holder.request);
    // Cleared even when no factory is registered any more, so a second release does nothing.
    holder.request = nullptr;
}
