/*
 * Gives a test a folder of its own for as long as an object lives, along with helpers that write
 * and read whole files in it. If the folder cannot be created the path stays empty, so users
 * should check it before joining names to it.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// Removal does not follow symbolic links.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "oxlen-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Path = pattern;
    }
    ~TemporaryFolder()
    {
        // With an error code the removal reports failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string Join(const std::string& relative) const { return m_Path + "/" + relative; }

private:
    std::string m_Path;
};

inline void WriteTextFile(const std::string& path, const std::string& text)
{
    // The stream is a temporary, so the file is written and closed when the statement ends and can
    // be read back at once. Binary mode keeps line ends as they are.
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadTextFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty text.
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
