// The shaders tests never touch the real home folder: the procedural output cache lies in the download cache
// of the temporary home.
#include "Runtime/testsupport/TemporaryHome.h"

namespace
{
[[maybe_unused]] ::testing::Environment* const g_TemporaryHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);
} // namespace
