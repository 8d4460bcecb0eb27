/*
 * Produces the readable stack traces that go with logs and exceptions. One path formats the
 * running stack frame by frame; another walks an exception's chain of inner exceptions, joins
 * their traces and appends the running stack formatted by the first. A separate pass takes
 * finished trace text, splits it into lines, folds or drops engine frames and brings the rest to
 * the same look. The paths share the project folder, which is cut from file names and has to be
 * set beforehand for that to have an effect.
 */
#include "script_api/debug/StackTraceUtility.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/objects/HandleCasts.h"

#include <array>
#include <string_view>
#include <vector>

namespace OxlenEngine
{
namespace
{
// The pieces of a trace line: "Namespace.Class:Method(Type, Type) (at file:line)" and the line separator.
constexpr std::string_view kNamespaceSeparator = ".";
// Stands between class and method and also between file and line number.
constexpr std::string_view kMethodSeparator = ":";
constexpr std::string_view kParametersOpening = "(";
constexpr std::string_view kParameterSeparator = ", ";
constexpr std::string_view kParametersClosing = ")";
constexpr std::string_view kFileReferenceOpening = " (at ";
constexpr std::string_view kLineSeparator = "\n";

// The pieces of an exception's text: "Type: message" and "Rethrow as Type: message".
constexpr std::string_view kTypeNameSeparator = ": ";
constexpr std::string_view kRethrowPrefix = "Rethrow as ";

// Frames of the engine's logging front end carry no file reference.
constexpr std::string_view kExcludedClassName = "Debug";
constexpr std::string_view kExcludedNamespace = "OxlenEngine";

constexpr const char* kNullExceptionText =
    "ExtractStringFromException was given null instead of an exception";
constexpr const char* kNotAnExceptionText =
    "ExtractStringFromException was given an object that is no exception";

// The namespaces of the runtime and the engine whose frames a trace folds.
constexpr std::array<std::string_view, 6> kSystemTypePrefixes = {
    "System.", "Mono.", "Microsoft.", "OxlenEngine.", "Oxlen.Lang.", "Oxlen.Collections.",
};

// The markers the post-processing looks for.
constexpr std::string_view kInnerTraceEnd = "--- End of inner exception trace ---";
constexpr std::string_view kEditorFrameStart = "OxlenEditor.";
constexpr std::array<std::string_view, 3> kHelperFrames = {
    "OxlenEngine.StackTraceUtility:",
    "OxlenEngine.Debug:Internal_Log",
    "OxlenEngine.Debug:Log",
};
constexpr std::string_view kWrapperOpening = "(wrapper";
constexpr std::string_view kWrapperClosing = ")";
constexpr std::string_view kRuntimeLinePrefix = "at ";
constexpr std::string_view kOffsetMarker = " [0x";
constexpr std::string_view kOffsetClosing = "]";
constexpr std::string_view kUnknownFileName = "<filename unknown>";
constexpr std::string_view kFileMarker = " in: ";

// Starting reservations only; longer texts simply grow.
constexpr size_t kFormattedTraceCapacity = 255;
constexpr size_t kExceptionTraceCapacity = 512;

// A null string reads as empty, so callers can join messages and traces that were never set.
std::string Utf8(const ScriptingString* text)
{
    return text != nullptr ? script_runtime::StringToUtf8(text) : std::string();
}

ScriptingString* NewStackTraceText(const std::string& text)
{
    return script_runtime::NewStringFromUtf8(text.data(), text.size());
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The search resumes at the cut, so a match formed across it from earlier characters stays: taking
// "ab" out of "aabb" leaves "ab".
void RemoveAll(std::string& text, std::string_view part)
{
    // An empty part is found at every position and erases nothing, so without this return the loop
    // would not end. The project folder is empty until it is set.
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

bool StartsWithSystemType(std::string_view line)
{
    for (std::string_view prefix : kSystemTypePrefixes)
        if (line.starts_with(prefix))
            return true;
    return false;
}

// 1 when the innermost running method is the class's method of that name (the engine invokes the helpers
// through the runtime, which records them); 0 when script code called it directly.
int32_t OwnFrames(const char* methodName)
{
    // The result is the number of frames to skip, so that a helper does not show up at the top of
    // its own trace.
    const ScriptingMethodInfo* innermost = script_runtime::InnermostRunningMethod();
    return innermost != nullptr &&
                   innermost->declaringClass == script_runtime::ClassOf<StackTraceUtility>() &&
                   innermost->name == methodName
               ? 1
               : 0;
}

// One post-processed line; false when the line is left out.
bool CleanLine(std::string& line)
{
    // Matched anywhere in the line and without the end of the method name, so
    // "OxlenEngine.Debug:Log" also drops the LogError and LogWarning frames.
    for (std::string_view helper : kHelperFrames)
        if (line.find(helper) != std::string::npos)
            return false;
    if (line.starts_with(kRuntimeLinePrefix))
        line.erase(0, kRuntimeLinePrefix.size());
    // Cuts from the first offset marker through the next closing bracket; a marker that is never
    // closed is left in place.
    if (size_t offset = line.find(kOffsetMarker); offset != std::string::npos)
        if (size_t closing = line.find(kOffsetClosing, offset); closing != std::string::npos)
            line.erase(offset, closing + kOffsetClosing.size() - offset);
    RemoveAll(line, kUnknownFileName);
    // The folder is removed before the backslashes are turned, so it has to be spelled with the
    // separators the line arrived with.
    RemoveAll(line, Utf8(StackTraceUtility::projectFolder));
    for (char& c : line)
        if (c == '\\')
            c = '/';
    // The last marker is taken, and the closing bracket goes at the line's end. With the folder
    // "C:\proj\", the line "at Foo.Bar () [0x00012] in: C:\proj\A.cs:7" ends up as "Foo.Bar () (at
    // A.cs:7)".
    if (size_t marker = line.rfind(kFileMarker); marker != std::string::npos)
    {
        line.replace(marker, kFileMarker.size(), kFileReferenceOpening);
        line += kParametersClosing;
    }
    return true;
}
} // namespace

void StackTraceUtility::SetProjectFolder(ScriptingString* folder)
{
    projectFolder = folder;
}

ScriptingString* StackTraceUtility::ExtractStackTrace()
{
    return NewStackTraceText(
        ExtractFormattedStackTrace(script_runtime::CurrentStackFrames(OwnFrames("ExtractStackTrace"))));
}

std::string StackTraceUtility::ExtractFormattedStackTrace(std::span<const script_runtime::StackFrame> frames)
{
    const std::string folder = Utf8(projectFolder);
    std::string text;
    text.reserve(kFormattedTraceCapacity);
    for (const script_runtime::StackFrame& frame : frames)
    {
        // Frames without a method or a class have nothing to name them by and are left out whole.
        if (frame.method == nullptr || frame.declaringClass == nullptr)
            continue;
        const ScriptingClass& type = *frame.declaringClass;
        if (!type.namespaceName.empty())
            text.append(type.namespaceName).append(kNamespaceSeparator);
        text.append(type.name).append(kMethodSeparator).append(frame.method->name).append(kParametersOpening);
        for (int32_t index = 0; index < frame.method->GetParameterCount(); ++index)
        {
            if (index > 0)
                text.append(kParameterSeparator);
            text.append(script_runtime::ParameterTypeName(*frame.method, index));
        }
        text.append(kParametersClosing);
        const bool excluded = type.name == kExcludedClassName && type.namespaceName == kExcludedNamespace;
        if (!frame.fileName.empty() && !excluded)
        {
            // A view, so cutting the folder leaves the frame's own file name as it was. Here the
            // folder is removed only from the front, unlike in CleanLine, which removes it
            // anywhere.
            std::string_view file = frame.fileName;
            if (!folder.empty() && file.starts_with(folder))
                file.remove_prefix(folder.size());
            text.append(kFileReferenceOpening)
                .append(file)
                .append(kMethodSeparator)
                .append(std::to_string(frame.line))
                .append(kParametersClosing);
        }
        text.append(kLineSeparator);
    }
    return text;
}

ScriptingString* StackTraceUtility::ExtractStringFromException(ScriptingObject* exception)
{
    ScriptingString* message = nullptr;
    ScriptingString* stackTrace = nullptr;
    ExtractStringFromExceptionInternal(exception, message, stackTrace);
    return NewStackTraceText(Utf8(message) + std::string(kLineSeparator) + Utf8(stackTrace));
}

// Both outputs are assigned at the very end, so when an argument is refused the caller's strings
// are unchanged.
void StackTraceUtility::ExtractStringFromExceptionInternal(ScriptingObject* exception,
                                                           ScriptingString*& message,
                                                           ScriptingString*& stackTrace)
{
    if (exception == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentException", kNullExceptionText);
    // Has to come before the cast below, which does not check the class itself.
    if (!script_runtime::IsSubclassOf(exception->GetClass(), script_runtime::ClassOf<ScriptingException>()))
        script_runtime::RaiseCoreException("System", "ArgumentException", kNotAnExceptionText);
    // Counts a frame only when this method itself was invoked through the runtime. Reached from
    // ExtractStringFromException, the name does not match and nothing is skipped.
    const int32_t ownFrames = OwnFrames("ExtractStringFromExceptionInternal");

    auto* outermost = static_cast<ScriptingException*>(exception);
    std::string builder;
    // Twice the outermost trace leaves room for the inner traces, the rethrow lines and the
    // running stack.
    builder.reserve(outermost->stackTrace != nullptr ? 2 * static_cast<size_t>(outermost->stackTrace->length)
                                                     : kExceptionTraceCapacity);
    std::string messageText;
    std::string trace;
    // Walks from the outermost exception inwards and puts each trace in front of what is gathered
    // so far, so the original failure reads first. For B wrapping A the result is A's trace, then
    // "Rethrow as B: message", then B's trace.
    for (ScriptingException* current = outermost; current != nullptr; current = current->innerException)
    {
        const std::string ownTrace = Utf8(current->stackTrace);
        trace = trace.empty() ? ownTrace : ownTrace + std::string(kLineSeparator) + trace;
        std::string text = current->GetClass()->name;
        const std::string ownMessage = Utf8(current->message);
        // A message that is empty or all white space leaves the bare class name. Otherwise it is
        // appended untrimmed.
        if (!Trimmed(ownMessage).empty())
            text.append(kTypeNameSeparator).append(ownMessage);
        // Overwritten on each pass, so the message handed back is that of the innermost exception,
        // the original cause.
        messageText = text;
        if (current->innerException != nullptr)
            trace = std::string(kRethrowPrefix) + text + std::string(kLineSeparator) + trace;
    }
    builder.append(trace).append(kLineSeparator);
    // An exception's own trace covers the frames it passed through; the running stack added here
    // shows how the present call was reached.
    builder.append(ExtractFormattedStackTrace(script_runtime::CurrentStackFrames(ownFrames)));
    message = NewStackTraceText(messageText);
    stackTrace = NewStackTraceText(builder);
}

ScriptingString* StackTraceUtility::PostprocessStacktrace(ScriptingString* oldString,
                                                          bool stripEngineInternalInformation)
{
    if (oldString == nullptr)
        return NewStackTraceText("");
    const std::string input = Utf8(oldString);
    std::vector<std::string> lines;
    // Splits at each line feed and keeps the piece after the last one, so "a\nb\n" gives "a", "b"
    // and an empty line. Trimming also takes off the carriage return of a "\r\n" ending.
    for (size_t start = 0;;)
    {
        const size_t end = input.find('\n', start);
        lines.emplace_back(Trimmed(std::string_view(input).substr(start, end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }

    std::string result;
    result.reserve(input.size());
    for (size_t index = 0; index < lines.size(); ++index)
    {
        // A copy, so the edits below do not alter the entry in lines that the look-ahead at the
        // next line relies on.
        std::string line = lines[index];
        if (line.empty() || line.starts_with(kInnerTraceEnd))
            continue;
        if (stripEngineInternalInformation)
        {
            // Ends the whole pass, not just this line: the editor's frames and everything after
            // them are dropped.
            if (line.starts_with(kEditorFrameStart))
                break;
            // For "System.A:X()", "OxlenEngine.B:Y() (at b.cs:3)" and "Game.C:Z() (at c.cs:9)",
            // the first goes, the second stays as "OxlenEngine.B:Y()" and the third is kept whole.
            // An entry with nothing after it is not folded, but a trailing line feed supplies an
            // empty one.
            if (index + 1 < lines.size() && StartsWithSystemType(line))
            {
                // A run of system frames shows only its last, without its file reference.
                if (StartsWithSystemType(lines[index + 1]))
                    continue;
                if (size_t reference = line.find(kFileReferenceOpening); reference != std::string::npos)
                    line.erase(reference);
            }
            // Drops lines that are nothing but a runtime wrapper note, from its opening to a
            // closing bracket at the end.
            if (line.starts_with(kWrapperOpening) && line.ends_with(kWrapperClosing))
                continue;
        }
        // Done last, since the tests above look at the line in the form it arrived in.
        if (!CleanLine(line))
            continue;
        result.append(line).append(kLineSeparator);
    }
    return NewStackTraceText(result);
}

bool StackTraceUtility::IsSystemStacktraceType(ScriptingObject* name)
{
    auto* text = CastTo<ScriptingString>(name);
    // A null name answers false instead of raising.
    return text != nullptr && StartsWithSystemType(Utf8(text));
}

void RegisterStackTraceUtility(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Sealed together with abstract is how the runtime marks a static class: scripts can neither
    // create nor derive from it.
    image
        .Class<StackTraceUtility, ScriptingObject>("OxlenEngine", "StackTraceUtility",
                                                   kTypeAttributePublic | kTypeAttributeSealed |
                                                       kTypeAttributeAbstract)
        .StaticField("projectFolder", &StackTraceUtility::projectFolder,
                     kFieldAttributePrivate | kFieldAttributeStatic)
        .Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder", kPrivate)
        .Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace")
        .Method<&StackTraceUtility::IsSystemStacktraceType>("IsSystemStacktraceType", kPrivate)
        .Method<&StackTraceUtility::ExtractStringFromException>("ExtractStringFromException")
        .Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal",
                                                                        kPrivate)
        .Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace", kPrivate);
    // The runtime's start registers the image and its shut-down empties the field, so every runtime starts
    // with no folder to remove.
    StackTraceUtility::projectFolder = NewStackTraceText("");
}
} // namespace OxlenEngine
