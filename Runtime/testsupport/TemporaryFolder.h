#pragma once
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end. Removal
// does not follow symbolic links. Path() is empty when the folder could not be made.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string Join(const std::string& relative) const { return m_Path + "/" + relative; }
    std::string FileURL(const std::string& relative) const { return "file://" + Join(relative); }

private:
    std::string m_Path;
};

void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
