// The serialization tests never touch the real home folder: the application's library folder (and the
// download cache in it) lies in the temporary home.
#include "Runtime/testsupport/TemporaryHome.h"

namespace
{
[[maybe_unused]] ::testing::Environment* const g_TemporaryHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);
} // namespace
