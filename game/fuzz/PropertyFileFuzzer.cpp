// Arbitrary bytes as the analytics property file, parsed by both codecs, and what each read written back and
// parsed again. Nothing may crash.
#include "game/services/PropertyCodecs.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> warnings;
    const Morrowcart::QuotedPropertyCodec quoted;
    quoted.Parse(quoted.Serialize(quoted.Parse(text, warnings)), warnings);
    const Morrowcart::TypedPropertyCodec typed;
    typed.Parse(typed.Serialize(typed.Parse(text, warnings)), warnings);
    return 0;
}
