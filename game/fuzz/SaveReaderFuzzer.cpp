// Arbitrary bytes as the current save file, read as the platform load reads it: the newest file chosen, the
// chosen file read whole, its text loaded into a store that already holds values. A text the reader refuses
// must leave those values exactly as they were. Every text value read is then read as the stored toggle
// list against a small list of names: each name comes from the text, holds no separator, and is listed or
// passed over. A text the reader takes is then saved again: the written file carries a generation after the
// files before it, and when its header is a save header it is the file the next load chooses.
#include "game/field/ToggleNamesText.h"
#include "game/field/ToggleTexts.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using Morrowcart::PersistenceStore;

namespace
{
std::string DataFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "oxlen-fuzz-save-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        std::abort();
    return folder;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void CheckToggleNames(const std::string& text)
{
    static constexpr std::array<std::string_view, 3> kListed = {"Stormy", "Hardy", "ShortLegs"};
    const std::string_view separator = Morrowcart::ToggleTexts::kSeparator;
    const std::vector<std::string> names = Morrowcart::ReadToggleNames(text, separator);
    size_t separators = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1))
        ++separators;
    if (names.size() != separators)
        std::abort();
    for (const std::string& name : names)
    {
        const bool listed = std::find(kListed.begin(), kListed.end(), name) != kListed.end();
        if (name.find(separator) != std::string::npos || (!listed && text.find(name) == std::string::npos))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = DataFolder();
    PersistenceStore::InitializeStatics(folder);
    PersistenceStore::SetInt("kept", 1);
    PersistenceStore::SetString("name", "Ysolde:%c;");
    const std::string before = Morrowcart::EncodeSaveText(PersistenceStore::GetState().values, "before");

    std::ofstream(PersistenceStore::GetFilePath(true), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PersistenceStore::SelectNewestFile();
    const std::string text = ReadWhole(PersistenceStore::GetFilePath(false));

    Morrowcart::StoredValues checked;
    std::string refusal;
    const bool accepted =
        Morrowcart::ParseSaveText(text, "fuzz", Morrowcart::ParseReports::kSilent, checked, refusal);
    PersistenceStore::LoadFromText(text);
    if (!accepted && Morrowcart::EncodeSaveText(PersistenceStore::GetState().values, "before") != before)
        std::abort();
    for (const Morrowcart::StoredValues::Entry& entry : PersistenceStore::GetState().values)
        if (const auto* value = std::get_if<std::string>(&entry.value))
            CheckToggleNames(*value);
    CheckToggleNames(text);

    if (accepted && PersistenceStore::WriteSaveFile(text))
    {
        const std::string written = ReadWhole(PersistenceStore::GetFilePath(true));
        const std::string header = written.substr(0, written.find(Morrowcart::StateTexts::kRecordSeparator));
        if (Morrowcart::ParseSaveHeader(header))
        {
            PersistenceStore::SelectNewestFile();
            if (!PersistenceStore::GetState().useCurrentSuffix)
                std::abort();
        }
    }
    return 0;
}
