// The file tests never touch the real home folder.
#include "Runtime/testsupport/TemporaryHome.h"

namespace
{
[[maybe_unused]] ::testing::Environment* const g_TemporaryHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);
} // namespace
