// Arbitrary bytes as a recorded road of the player's tests, read as a replay reads it. Nothing may crash; a
// text that reads says nothing is wrong, one that does not says why; what reads is written again and reads
// back to the same text.
#include "Player/tests/support/InputRecording.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const input_recording::ReadResult read = input_recording::Read(text);
    FuzzCheck(read.recording.has_value() == read.error.empty());
    if (!read.recording)
        return 0;
    const std::string written = input_recording::Write(*read.recording);
    const input_recording::ReadResult again = input_recording::Read(written);
    FuzzCheck(again.recording.has_value());
    FuzzCheck(input_recording::Write(*again.recording) == written);
    return 0;
}
