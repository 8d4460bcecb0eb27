#include "Platform/Foundation/Bundle.h"

#include "Platform/Device/SystemFacts.h"
#include "Platform/Foundation/SystemLog.h"

#include <fstream>
#include <sstream>

Bundle& Bundle::Main()
{
    static Bundle bundle(ExecutableFolder());
    return bundle;
}

void Bundle::SetMainBundlePath(std::string path)
{
    Main() = Bundle(std::move(path));
}

Bundle::Bundle(std::string path) : m_Path(std::move(path)) {}

const PlistDictionary& Bundle::InfoDictionary()
{
    if (m_InfoRead)
        return m_Info;
    m_InfoRead = true;
    const std::string path = m_Path + "/Info.plist";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return m_Info;
    std::ostringstream contents;
    contents << file.rdbuf();
    std::string problem;
    if (std::optional<PlistDictionary> dictionary = ParseInfoPlist(contents.str(), problem))
        m_Info = std::move(*dictionary);
    else
        SystemLog("The bundle's information file %s is damaged (%s); it is read as empty.", path.c_str(),
                  problem.c_str());
    return m_Info;
}
