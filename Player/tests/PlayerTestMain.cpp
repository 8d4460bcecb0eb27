// The collector is initialised first, as the player's main does before anything allocates managed memory.
#include "Platform/script_runtime/GarbageCollector.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    GC_INIT();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
