// Arbitrary bytes as the current save file, read as the platform load reads it: the newest file chosen, the
// chosen file read whole, its text loaded into a store that already holds values. A text the reader refuses
// must leave those values exactly as they were.
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"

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
    return 0;
}
