#pragma once
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

// The reports made while it lives, through the scripting message hook, with their modes and context
// instance IDs; the console stays quiet. Every report must be checked by an expectation (ExpectReports,
// ExpectTexts, ExpectReportCount, ExpectNoReports, REJECTS) or stated as expected (Ignore); a report left
// unchecked fails the test when the capture ends (UnreadTexts). Looking at the reports (Reports) checks
// nothing. What the console shows of a report is read with it; other console texts written meanwhile are the
// console capture's (Console).
class ReportCapture
{
public:
    struct Report
    {
        std::string text;
        uint32_t mode;
        int32_t instanceID;
    };

    explicit ReportCapture(std::source_location opened = std::source_location::current());
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    // Every report made so far, for a test to look at their modes and context; none is marked read.
    const std::vector<Report>& Reports() const;

    // The expectations look at the reports made since the last expectation, leaving out those Ignore states
    // as expected (but for ExpectReportCount, which counts every report made).
    // The reports made since the last expectation are, in order, one per fragment, each containing its
    // fragment (a fragment may not be empty); they are read. True when they matched.
    bool ExpectReports(const std::vector<std::string>& fragments,
                       std::source_location where = std::source_location::current());
    // Exactly `count` reports have been made since the capture opened; all of them are read. A test that
    // goes on to check their texts through Reports uses this; one that names the texts uses ExpectReports.
    // True when the count matched, so that `ASSERT_TRUE` stops before reading past the end.
    bool ExpectReportCount(size_t count, std::source_location where = std::source_location::current());
    // The texts of the reports made since the last expectation, in order, match the matcher
    // (`ElementsAre("a", "b")`, `Contains(...)`, `Each(...)`); they are read. With a describe function, what
    // it makes of each report (its text and mode, say) is matched instead. True when they matched.
    template <typename Matcher>
    bool ExpectTexts(const Matcher& matcher, std::source_location where = std::source_location::current())
    {
        return ExpectTexts(matcher, &ReportCapture::TextOf, where);
    }
    template <typename Matcher, typename Describe>
    bool ExpectTexts(const Matcher& matcher, Describe describe,
                     std::source_location where = std::source_location::current())
    {
        std::vector<std::string> texts;
        for (const Report& report : TakeUnchecked())
            texts.push_back(describe(report));
        const bool matched = testing::Value(texts, matcher);
        if (!matched)
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "the reports " << testing::PrintToString(texts)
                << " do not match: " << testing::DescribeMatcher<std::vector<std::string>>(matcher);
        return matched;
    }
    // The texts of every report made since the capture opened, ignored ones included, in order; all of them
    // are read. For a test
    // that matches the whole list so far: `EXPECT_THAT(reports.ReadAllTexts(), ElementsAre(...))`.
    [[nodiscard]] std::vector<std::string> ReadAllTexts();
    // No report has been made since the last expectation.
    bool ExpectNoReports(std::source_location where = std::source_location::current());

    // Reports containing the fragment (never empty), made before or after, are expected for the reason given
    // and need not be read; so are console texts containing it.
    void Ignore(std::string fragment, std::string reason);

    // Reports of the mode (a plain log mode: a trace the code under test writes as it goes, such as
    // kReportScriptLog), made before or after, are expected for the reason given; warnings and errors are
    // still checked one by one.
    void IgnoreMode(uint32_t mode, std::string reason);

    // The console texts written while the capture lives.
    ConsoleCapture& Console() { return m_Console; }

private:
    // The reports not checked yet and not stated as expected by Ignore; they are checked by the expectation
    // that takes them.
    std::vector<Report> TakeUnchecked();
    static std::string TextOf(const Report& report) { return report.text; }
    bool IsIgnored(const Report& report) const;
    static void Fail(const std::source_location& where, const std::string& expected,
                     const std::vector<Report>& made);
    static void Record(const char* message, EngineString&, EngineString&, int32_t, EngineString&, int32_t&,
                       uint32_t mode, int32_t instanceID);

    ConsoleCapture m_Console;
    std::vector<Report> m_Reports;
    mutable size_t m_ReadCount = 0;
    UnreadTexts m_Unread;
    struct IgnoredMode
    {
        uint32_t mode;
        std::string reason;
    };
    std::vector<IgnoredMode> m_IgnoredModes;
    ReportCapture* m_Enclosing;
};

// The call is refused: with no report unchecked before it, it makes exactly one report, containing the
// fragment, and leaves the state (an expression the test names, compared with ==) as it was.
#define REJECTS(capture, call, fragment, state)                                                              \
    do                                                                                                       \
    {                                                                                                        \
        (capture).ExpectNoReports();                                                                         \
        const auto stateBeforeRejectedCall = (state);                                                        \
        call;                                                                                                \
        (capture).ExpectReports({fragment});                                                                 \
        EXPECT_EQ(stateBeforeRejectedCall, (state)) << #call " changed " #state;                             \
    } while (false)
