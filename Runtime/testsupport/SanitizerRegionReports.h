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

// Whether the text is that report in a build where the sanitizer causes it. Every ConsoleCapture and
// ReportCapture of such a build leaves these texts out altogether, so that a test reading all the texts, or
// counting the reports, meets only those of the code under test.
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
