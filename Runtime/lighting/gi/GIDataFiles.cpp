/*
 * Names GI data files from hashes, names solver variants and opens the files, with a second place
 * to look for archive folders. OpenGIDataFile goes through OpenInFolder for both tries and logs
 * once at the end, so a first miss that the fallback makes good leaves no message. The variant
 * functions all end in one switch, so the name read off a loaded block matches the one used in a
 * file's extension.
 */
#include "Runtime/lighting/gi/GIDataFiles.h"

#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

#include <string_view>

namespace
{
constexpr std::string_view kArchivePrefix = "archive:/";

const char* VariantOfFirstBlock(const Enlighten::DataBlock* blocks)
{
    // Only the first block is looked at, so a non-null list must hold at least one.
    return blocks == nullptr ? "ref" : GetGISolverVariantName(blocks[0].variant);
}

bool OpenInFolder(FileAccessor& file, std::string_view folder, const char* relativeName,
                  bool folderIsAbsolute)
{
    EngineString path = JoinPath(folder, relativeName);
    if (!folderIsAbsolute)
        path = GetFileSystem()->ToAbsolute(path.c_str());
    return file.Open(path.c_str(), kFileOpenRead);
}
} // namespace

EngineString GetGIDataFileName(const Hash128& hash, const char* extension)
{
    const EngineString digits = Hash128ToString(hash);
    return digits.substr(0, 2) + "/" + digits + "." + extension;
}

const char* GetGISolverVariantName(int32_t variant)
{
    switch (variant)
    {
    case 0:
        return "ref";
    case 1:
        return "sse";
    case 3:
        return "ps3";
    // A request for variant -1 therefore looks for the same file name as one for variant 5.
    case 5:
    case -1:
        return "neo";
    default:
        return "nil";
    }
}

const char* GetInputWorkspaceVariantName(const Enlighten::InputWorkspace* workspace)
{
    return VariantOfFirstBlock(workspace != nullptr ? workspace->blocks : nullptr);
}

const char* GetRadSystemCoreVariantName(const Enlighten::RadSystemCore* core)
{
    return VariantOfFirstBlock(core != nullptr ? core->blocks : nullptr);
}

const char* GetRadProbeSetCoreVariantName(const Enlighten::RadProbeSetCore* core)
{
    return VariantOfFirstBlock(core != nullptr ? core->blocks : nullptr);
}

bool OpenGIDataFile(FileAccessor& file, const char* dataFolder, const char* relativeName, uint32_t flags)
{
    const std::string_view folder = dataFolder;
    const bool folderIsAbsolute = GetFileSystem()->IsAbsolute(dataFolder);
    if (OpenInFolder(file, folder, relativeName, folderIsAbsolute))
        return true;
    if (folder.starts_with(kArchivePrefix))
    {
        // Two levels up, then down: "archive:/a/b/c" falls back to "archive:/a/Lightmaps". The
        // answer about the original folder being absolute is reused for this one.
        const EngineString lightmaps = JoinPath(ParentPath(ParentPath(folder)), "Lightmaps");
        if (OpenInFolder(file, lightmaps, relativeName, folderIsAbsolute))
            return true;
    }
    if ((flags & kOpenGIDataFileSilently) == 0)
        ErrorString(Format("Failed opening GI file: '%s'.\n", relativeName).c_str());
    return false;
}
