// Every player test runs in a temporary home, so that preferences set by a test never reach the user's own.
#include "Runtime/testsupport/TemporaryHome.h"

namespace
{
const ::testing::Environment* const g_TemporaryHomeEnvironment =
    ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);
} // namespace
