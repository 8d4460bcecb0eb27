// Every player test runs with the common string pool built.
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"

namespace
{
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);
} // namespace
