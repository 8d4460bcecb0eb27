/*
 * Checks small helpers against fixed answers: the clock since start-up, the reachability rules,
 * the conversion between UTF-16 and UTF-8 text, and the calendar numbering. The reachability tests
 * build up in layers: flags to an answer, then made-up interfaces to flags to an answer, then this
 * machine's own interfaces through the same two steps. The tests share only the start time below,
 * which bounds the clock's first reading.
 */
#include "Runtime/platform_ios/CalendarIdentifiers.h"
#include "Runtime/platform_ios/InternetReachability.h"
#include "Runtime/platform_ios/PlatformTextConversion.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"

#include <gtest/gtest.h>

#include <net/if.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Taken as the test program starts, before any test reads the clock since start-up.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();
} // namespace

TEST(SecondsSinceStartup, StartsNearZeroAndNeverDecreases)
{
    std::vector<std::thread> threads;
    // Four threads write these flags, hence the atomics; they are checked only after every thread
    // has joined.
    std::atomic<bool> decreased{false};
    std::atomic<bool> startedBeforeTheProgram{false};
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back(
            [&decreased, &startedBeforeTheProgram]
            {
                // An earlier test may have started the clock: its reading is at most the program's age.
                double previous = SecondsSinceStartup();
                // The age is taken after the clock reading, so time passing between the two can
                // only raise the bound.
                const std::chrono::duration<double> programAge =
                    std::chrono::steady_clock::now() - kProgramStart;
                if (previous > programAge.count())
                    startedBeforeTheProgram = true;
                for (int index = 0; index < 10000; ++index)
                {
                    const double now = SecondsSinceStartup();
                    if (now < previous)
                        decreased = true;
                    previous = now;
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(startedBeforeTheProgram);
    EXPECT_FALSE(decreased);
}

TEST(InternetReachability, FlagRules)
{
    struct Case
    {
        bool flagsRead;
        uint32_t flags;
        InternetReachability expected;
    };
    // The first row pairs a reachable flag with a failed read, so only the failed read can explain
    // its answer. A required connection rules out a plain network, but not one that also has the
    // WWAN flag.
    const Case cases[] = {
        {false, kReachabilityReachable, kNotReachable},
        {true, 0, kNotReachable},
        {true, kReachabilityIsWWAN, kNotReachable},
        {true, kReachabilityReachable | kReachabilityConnectionRequired, kNotReachable},
        {true, kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityIsWWAN,
         kReachableViaCarrierDataNetwork},
        {true, kReachabilityReachable | kReachabilityIsWWAN, kReachableViaCarrierDataNetwork},
        {true, kReachabilityReachable, kReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachabilityFromFlags(c.flagsRead, c.flags), c.expected) << std::hex << c.flags;
}

TEST(InternetReachability, MappingFromInterfaces)
{
    // To count, an interface must be up, running and addressed: wifiOff lacks only IFF_RUNNING,
    // wifiNoAddress only the address. Loopback has all three and still must not count. The
    // cellular and modem entries differ from wifi in name alone, so the name has to decide the
    // kind of network.
    const uint32_t live = IFF_UP | IFF_RUNNING;
    const NetworkInterfaceState loopback = {"lo", live | IFF_LOOPBACK, true};
    const NetworkInterfaceState wifi = {"wlan0", live, true};
    const NetworkInterfaceState wifiOff = {"wlan0", IFF_UP, true};
    const NetworkInterfaceState wifiNoAddress = {"wlan0", live, false};
    const NetworkInterfaceState cellular = {"wwan0", live, true};
    const NetworkInterfaceState modem = {"rmnet_data0", live, true};

    struct Case
    {
        const char* name;
        std::vector<NetworkInterfaceState> interfaces;
        InternetReachability expected;
    };
    const Case cases[] = {
        {"flight mode", {loopback}, kNotReachable},
        {"nothing listed", {}, kNotReachable},
        {"Wi-Fi without carrier or address", {loopback, wifiOff, wifiNoAddress}, kNotReachable},
        {"Wi-Fi off, cellular up", {loopback, wifiOff, cellular}, kReachableViaCarrierDataNetwork},
        {"modem only", {modem}, kReachableViaCarrierDataNetwork},
        {"Wi-Fi and cellular", {loopback, wifi, cellular}, kReachableViaLocalAreaNetwork},
        {"Wi-Fi", {loopback, wifi}, kReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachabilityFromFlags(true, ReachabilityFlagsFromInterfaces(c.interfaces)), c.expected)
            << c.name;
}

TEST(InternetReachability, ReadsThisMachinesInterfaces)
{
    std::vector<NetworkInterfaceState> interfaces;
    ASSERT_TRUE(ListNetworkInterfaces(interfaces));
    bool foundLoopback = false;
    for (const NetworkInterfaceState& state : interfaces)
        foundLoopback = foundLoopback || (state.flags & IFF_LOOPBACK) != 0;
    EXPECT_TRUE(foundLoopback);
    EXPECT_EQ(GetInternetReachability(),
              ReachabilityFromFlags(true, ReachabilityFlagsFromInterfaces(interfaces)));
}

TEST(PlatformTextConversion, BothDirections)
{
    // The accented letter is one UTF-16 unit and two UTF-8 bytes; the surrogate pair D83D DE00 is
    // one character, U+1F600, and four bytes.
    const std::u16string name = u"Ysolde \u00E9 \xD83D\xDE00";
    EXPECT_EQ(NSStringToEngineText(&name), "Ysolde \xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(EngineTextToNSString("Ysolde \xC3\xA9 \xF0\x9F\x98\x80"), name);

    EXPECT_EQ(NSStringToEngineText(nullptr), "");
    // The literal is split because the hex escape would otherwise take the b as another digit.
    const std::u16string unpaired = u"a\xD800"
                                    "b";
    EXPECT_EQ(NSStringToEngineText(&unpaired), "");
    // C0 80 is an overlong form of zero, which UTF-8 forbids; E2 82 below starts a three-byte
    // sequence and lacks its last byte.
    EXPECT_EQ(EngineTextToNSString("bad \xC0\x80"), u"");
    EXPECT_EQ(EngineTextToNSString("cut \xE2\x82"), u"");
    EXPECT_EQ(EngineTextToNSString(""), u"");
}

TEST(CalendarIdentifiers, ElevenCalendarsAreNumberedBothWays)
{
    const auto& toNumber = CalendarIdentifierToNumber();
    const auto& toIdentifier = CalendarNumberToIdentifier();
    ASSERT_EQ(toNumber.size(), 11u);
    ASSERT_EQ(toIdentifier.size(), 11u);
    // These pin actual numbers: renumbering both maps alike would still pass the round trip below.
    EXPECT_EQ(toNumber.at("NSGregorianCalendar"), 0);
    EXPECT_EQ(toNumber.at("NSJapaneseCalendar"), 6);
    EXPECT_EQ(toNumber.at("NSISO8601Calendar"), 10);
    // With equal sizes, this also proves that no two identifiers share a number.
    for (const auto& [identifier, number] : toNumber)
        EXPECT_EQ(toIdentifier.at(number), identifier);
}
