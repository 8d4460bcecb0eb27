/*
 * Points HOME at a fresh folder, made first to have a path, and deletes that folder at teardown.
 */
#include "Runtime/testsupport/TemporaryHome.h"

#include <cstdlib>

void TemporaryHomeEnvironment::SetUp()
{
    m_Home = std::make_unique<TemporaryFolder>();
    setenv("HOME", m_Home->Path().c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        unsetenv(variable);
}

void TemporaryHomeEnvironment::TearDown()
{
    m_Home.reset();
}
