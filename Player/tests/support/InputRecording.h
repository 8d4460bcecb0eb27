#pragma once
// A recorded road of the player's tests: what was injected before which frame (touches, keys, typed text,
// a draw seeded again, the scene clock moved on, a named step of the road's own), the seed the frames start
// from, the frames' time step and the count of frames. Stored as text, one line each:
//
//   oxlen-input-recording 1
//   start <name>                     the prepared state the road begins in (empty: the fixture's start)
//   seed <draws seed>
//   frame-seconds <seconds a frame>
//   frames <count>
//   at <frame> touch-began|touch-moved|touch-ended <finger> <x> <y>
//   at <frame> key-down|key-up <key code>
//   at <frame> text <typed text, '\\' and line ends escaped>
//   at <frame> reseed <draws seed>
//   at <frame> clock <scene seconds added>
//   at <frame> step <name>
//
// The mouse's left button is recorded as the touch contact -1 it becomes on the window system's way in.
//
// An event "at" a frame is injected before that frame (the first is frame 0) runs; events of one frame keep
// their order. Numbers are written so that they read back to the same bits.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace input_recording
{
inline constexpr std::string_view kMagic = "oxlen-input-recording";
inline constexpr int32_t kVersion = 1;
// Longer roads are refused: a frame of the player's tests takes milliseconds, so that even this many is
// hours of a test.
inline constexpr int64_t kMaxFrames = 10'000'000;
// The window system's text events hold at most this many bytes.
inline constexpr size_t kMaxTextBytes = 31;

enum class EventKind
{
    TouchBegan,
    TouchMoved,
    TouchEnded,
    KeyDown,
    KeyUp,
    Text,
    Reseed,
    Clock,
    Step,
};

struct Event
{
    int64_t frame = 0;
    EventKind kind = EventKind::Step;
    int64_t finger = 0;
    double x = 0.0;
    double y = 0.0;
    int32_t key = 0;
    uint64_t seed = 0;
    double seconds = 0.0;
    // The typed text or the step's name.
    std::string text;
};

struct Recording
{
    std::string start;
    uint64_t seed = 0;
    double frameSeconds = 0.0;
    int64_t frames = 0;
    std::vector<Event> events;
};

struct ReadResult
{
    std::optional<Recording> recording;
    // What is wrong with the text, with its line number, when it does not read.
    std::string error;
};

namespace detail
{
inline constexpr std::string_view kEventNames[] = {
    "touch-began", "touch-moved", "touch-ended", "key-down", "key-up", "text", "reseed", "clock", "step"};

inline std::string NumberText(double value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, written.ptr);
}

inline std::string EscapedText(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
    {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else
            escaped += c;
    }
    return escaped;
}

inline std::optional<std::string> UnescapedText(std::string_view text)
{
    std::string plain;
    for (size_t index = 0; index < text.size(); ++index)
    {
        const char c = text[index];
        if (static_cast<unsigned char>(c) < 0x20)
            return std::nullopt;
        if (c != '\\')
        {
            plain += c;
            continue;
        }
        if (++index == text.size())
            return std::nullopt;
        switch (text[index])
        {
        case '\\':
            plain += '\\';
            break;
        case 'n':
            plain += '\n';
            break;
        case 'r':
            plain += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return plain;
}

// The next word of the line (up to a space), the line moved past it and the space.
inline std::string_view NextWord(std::string_view& line)
{
    const size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    return word;
}

template <typename Number> std::optional<Number> ParsedNumber(std::string_view word)
{
    Number value{};
    const auto parsed = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || parsed.ec != std::errc() || parsed.ptr != word.data() + word.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>)
        if (!(value == value) || value > 1e300 || value < -1e300)
            return std::nullopt;
    return value;
}

// A name of the start or of a step: letters, digits and '-', 1 to 80 of them.
inline bool IsName(std::string_view word)
{
    if (word.empty() || word.size() > 80)
        return false;
    for (const char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// The event of the line's rest after "at <frame> ", or what is wrong with it.
inline std::optional<Event> ParsedEvent(std::string_view rest, int64_t frame, std::string& error)
{
    Event event;
    event.frame = frame;
    const std::string_view name = NextWord(rest);
    size_t kind = 0;
    while (kind < std::size(kEventNames) && kEventNames[kind] != name)
        ++kind;
    if (kind == std::size(kEventNames))
    {
        error = "an unknown event \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    event.kind = static_cast<EventKind>(kind);
    switch (event.kind)
    {
    case EventKind::TouchBegan:
    case EventKind::TouchMoved:
    case EventKind::TouchEnded:
    {
        const auto finger = ParsedNumber<int64_t>(NextWord(rest));
        const auto x = ParsedNumber<double>(NextWord(rest));
        const auto y = ParsedNumber<double>(NextWord(rest));
        if (!finger || !x || !y || !rest.empty())
        {
            error = "a touch takes a finger and two coordinates";
            return std::nullopt;
        }
        event.finger = *finger;
        event.x = *x;
        event.y = *y;
        return event;
    }
    case EventKind::KeyDown:
    case EventKind::KeyUp:
    {
        const auto key = ParsedNumber<int32_t>(NextWord(rest));
        if (!key || !rest.empty())
        {
            error = "a key takes its key code";
            return std::nullopt;
        }
        event.key = *key;
        return event;
    }
    case EventKind::Text:
    {
        const std::optional<std::string> text = UnescapedText(rest);
        if (!text || text->empty() || text->size() > kMaxTextBytes)
        {
            error = "a text takes 1 to 31 bytes with only \\\\, \\n and \\r escaped";
            return std::nullopt;
        }
        event.text = *text;
        return event;
    }
    case EventKind::Reseed:
    {
        const auto seed = ParsedNumber<uint64_t>(NextWord(rest));
        if (!seed || !rest.empty())
        {
            error = "a reseed takes its seed";
            return std::nullopt;
        }
        event.seed = *seed;
        return event;
    }
    case EventKind::Clock:
    {
        const auto seconds = ParsedNumber<double>(NextWord(rest));
        if (!seconds || *seconds < 0.0 || *seconds > 1e6 || !rest.empty())
        {
            error = "a clock step takes the seconds added, 0 to a million";
            return std::nullopt;
        }
        event.seconds = *seconds;
        return event;
    }
    case EventKind::Step:
        if (!IsName(rest))
        {
            error = "a step takes a name of letters, digits and '-'";
            return std::nullopt;
        }
        event.text = std::string(rest);
        return event;
    }
    return std::nullopt;
}
} // namespace detail

inline std::string Write(const Recording& recording)
{
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    if (!recording.start.empty())
        text += "start " + recording.start + "\n";
    text += "seed " + std::to_string(recording.seed) + "\n";
    text += "frame-seconds " + detail::NumberText(recording.frameSeconds) + "\n";
    text += "frames " + std::to_string(recording.frames) + "\n";
    for (const Event& event : recording.events)
    {
        text += "at " + std::to_string(event.frame) + " " +
                std::string(detail::kEventNames[static_cast<size_t>(event.kind)]) + " ";
        switch (event.kind)
        {
        case EventKind::TouchBegan:
        case EventKind::TouchMoved:
        case EventKind::TouchEnded:
            text += std::to_string(event.finger) + " " + detail::NumberText(event.x) + " " +
                    detail::NumberText(event.y);
            break;
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            text += std::to_string(event.key);
            break;
        case EventKind::Text:
            text += detail::EscapedText(event.text);
            break;
        case EventKind::Reseed:
            text += std::to_string(event.seed);
            break;
        case EventKind::Clock:
            text += detail::NumberText(event.seconds);
            break;
        case EventKind::Step:
            text += event.text;
            break;
        }
        text += "\n";
    }
    return text;
}

// The recording of the text: the header lines in their order, then the events, whose frames never fall
// and lie before the count of frames.
inline ReadResult Read(std::string_view text)
{
    Recording recording;
    ReadResult result;
    int64_t lineNumber = 0;
    const auto fail = [&](const std::string& why)
    {
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        return result;
    };
    enum class Expect
    {
        Magic,
        StartOrSeed,
        FrameSeconds,
        Frames,
        Events,
    } expect = Expect::Magic;
    while (!text.empty())
    {
        ++lineNumber;
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return fail("the last line has no line end");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::string_view word = detail::NextWord(line);
        switch (expect)
        {
        case Expect::Magic:
        {
            const auto version = detail::ParsedNumber<int32_t>(line);
            if (word != kMagic || !version)
                return fail("not an input recording");
            if (*version != kVersion)
                return fail("version " + std::to_string(*version) + " is not the version read, " +
                            std::to_string(kVersion));
            expect = Expect::StartOrSeed;
            break;
        }
        case Expect::StartOrSeed:
            if (word == "start" && recording.start.empty())
            {
                if (!detail::IsName(line))
                    return fail("a start takes a name of letters, digits and '-'");
                recording.start = std::string(line);
                break;
            }
            if (word != "seed")
                return fail("the seed is missing");
            if (const auto seed = detail::ParsedNumber<uint64_t>(line))
                recording.seed = *seed;
            else
                return fail("the seed is not a number");
            expect = Expect::FrameSeconds;
            break;
        case Expect::FrameSeconds:
        {
            const auto seconds = detail::ParsedNumber<double>(line);
            if (word != "frame-seconds" || !seconds || *seconds <= 0.0 || *seconds > 10.0)
                return fail("frame-seconds takes the seconds of a frame, above 0 and at most 10");
            recording.frameSeconds = *seconds;
            expect = Expect::Frames;
            break;
        }
        case Expect::Frames:
        {
            const auto frames = detail::ParsedNumber<int64_t>(line);
            if (word != "frames" || !frames || *frames < 0 || *frames > kMaxFrames)
                return fail("frames takes the count of frames, 0 to " + std::to_string(kMaxFrames));
            recording.frames = *frames;
            expect = Expect::Events;
            break;
        }
        case Expect::Events:
        {
            const auto frame = detail::ParsedNumber<int64_t>(detail::NextWord(line));
            if (word != "at" || !frame)
                return fail("an event begins with \"at\" and its frame");
            if (*frame < 0 || *frame >= recording.frames)
                return fail("frame " + std::to_string(*frame) + " is not one of the recording's frames");
            if (!recording.events.empty() && *frame < recording.events.back().frame)
                return fail("frame " + std::to_string(*frame) + " comes after a later one");
            std::string why;
            std::optional<Event> event = detail::ParsedEvent(line, *frame, why);
            if (!event)
                return fail(why);
            recording.events.push_back(std::move(*event));
            break;
        }
        }
    }
    if (expect != Expect::Events)
    {
        result.error = "the header ends early, after line " + std::to_string(lineNumber);
        return result;
    }
    result.recording = std::move(recording);
    return result;
}
} // namespace input_recording
