#pragma once
#include <string>

// In a sanitizer build the sanitizer's allocator places each block size in an address region of its own, more
// regions than the engine allocator's ownership table holds, and the engine reports each region beyond the
// table once, at whichever allocation first lands there: a report of where the sanitizer put the memory, not
// of the code under test, which a capture open at that moment would otherwise see.
inline constexpr const char* kRegionBeyondTableReport = "Using memoryadresses from more that 16GB of memory";

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerPlacesBlocksBeyondTheTable = true;
#else
inline constexpr bool kSanitizerPlacesBlocksBeyondTheTable = false;
#endif

// Whether the text is that report in a build where the sanitizer causes it.
inline bool IsSanitizerRegionReport(const std::string& text)
{
    return kSanitizerPlacesBlocksBeyondTheTable && text.find(kRegionBeyondTableReport) != std::string::npos;
}

// The report as the console prints it: the message, its empty stack trace and its place.
inline std::string PrintedSanitizerRegionReport()
{
    return std::string(kRegionBeyondTableReport) + "\n \n(Filename:  Line: 121)\n\n";
}

// A whole printout without the printed reports the sanitizer causes, for tests that compare all of it.
inline std::string WithoutSanitizerRegionReports(std::string printed)
{
    if (!kSanitizerPlacesBlocksBeyondTheTable)
        return printed;
    const std::string report = PrintedSanitizerRegionReport();
    for (size_t at = printed.find(report); at != std::string::npos; at = printed.find(report, at))
        printed.erase(at, report.size());
    return printed;
}

// A piece of a death test's regular expression that matches the printed reports the sanitizer causes, any
// number of them, and nothing in a build without the sanitizer.
inline std::string SanitizerRegionReportsPattern()
{
    if (!kSanitizerPlacesBlocksBeyondTheTable)
        return "";
    return "(" + std::string(kRegionBeyondTableReport) + "\n \n\\(Filename:  Line: 121\\)\n\n)*";
}

// States that report as expected in a capture of a sanitizer build; every ConsoleCapture and ReportCapture
// does so as it opens. A ReportCapture of such a build leaves the report out of its reports altogether, so
// that a test counting them meets only its own; a ConsoleCapture keeps it among its texts, where the
// allocator's own tests read it.
template <typename Capture> void IgnoreSanitizerRegionReports(Capture& capture)
{
    if (kSanitizerPlacesBlocksBeyondTheTable)
        capture.Ignore(kRegionBeyondTableReport,
                       "the sanitizer's allocator places blocks in more address regions "
                       "than the engine allocator's ownership table holds");
}
