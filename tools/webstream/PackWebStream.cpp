// Packs files into a web bundle stream:
//   oxlen_pack_webstream [--raw] [--version N] output name=path...
// Each file is stored under the name before '=' (the path itself when there is no '='), as one level.
#include "Runtime/foundation/strings/ParseInteger.h"
#include "tools/webstream/WebStreamWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// Returns 2 for a bad command line, 1 when an input cannot be read, the stream comes back empty or
// the write fails, and 0 otherwise. The output is opened only after the stream is built, so an
// unreadable input leaves an existing output file as it was.
int main(int argc, char** argv)
{
    WebStreamWriteOptions options;
    int argument = 1;
    // Options must come before the output name, as the first argument without "--" ends this loop.
    // A "--version" with no argument after it falls through to the unknown option message.
    for (; argument < argc && std::strncmp(argv[argument], "--", 2) == 0; ++argument)
    {
        if (std::strcmp(argv[argument], "--raw") == 0)
            options.compressed = false;
        else if (std::strcmp(argv[argument], "--version") == 0 && argument + 1 < argc)
        {
            const std::optional<uint32_t> version = ParseInteger<uint32_t>(argv[++argument]);
            if (!version)
            {
                std::fprintf(stderr, "the version must be an unsigned 32-bit number: %s\n", argv[argument]);
                return 2;
            }
            options.version = *version;
        }
        else
        {
            std::fprintf(stderr, "unknown option %s\n", argv[argument]);
            return 2;
        }
    }
    // At least the output and one file must remain.
    if (argc - argument < 2)
    {
        std::fprintf(stderr, "usage: %s [--raw] [--version N] output name=path...\n", argv[0]);
        return 2;
    }
    const char* output = argv[argument++];
    std::vector<WebStreamFile> files;
    for (; argument < argc; ++argument)
    {
        std::string entry = argv[argument];
        // Only the first '=' splits the entry: "a=b=c" stores the file "b=c" under the name "a".
        size_t equals = entry.find('=');
        std::string name = equals == std::string::npos ? entry : entry.substr(0, equals);
        std::string path = equals == std::string::npos ? entry : entry.substr(equals + 1);
        std::ifstream in(path, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        files.push_back({name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    std::vector<uint8_t> stream = WriteWebStream(files, options);
    // A finished stream has at least its header, even for empty files, so an empty one can only
    // mean that the encoder failed.
    if (stream.empty())
    {
        std::fprintf(stderr, "compression failed\n");
        return 1;
    }
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    return out ? 0 : 1;
}
