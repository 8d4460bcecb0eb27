#pragma once
#include <string>

// The classes and methods the script engine's start looks up in the OxlenEngine image that the image does not
// define yet, because their subsystem (animation) is not built: every start of the script engine over that
// image reports each of them as an error. A test that starts the script engine states them as expected with
// IgnoreScriptImageGaps; a class or method missing beyond them still fails the test. The headless run of the
// player checks the same list (Player/tests/missing-script-entries.txt); the two change together.
inline constexpr const char* kScriptImageGaps[] = {
    "Unable to find type [OxlenEngine.dll]OxlenEngine.SharedBetweenAnimatorsAttribute",
    "Unable to find type [OxlenEngine.dll]OxlenEngine.StateMachineBehaviour",
};

// States the gaps above as expected by a console or report capture.
template <typename Capture> void IgnoreScriptImageGaps(Capture& capture)
{
    for (const char* gap : kScriptImageGaps)
        capture.Ignore(gap, "the OxlenEngine image does not define it yet");
}
