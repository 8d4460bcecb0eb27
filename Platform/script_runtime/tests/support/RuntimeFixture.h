#pragma once
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/testsupport/script_runtime/TestScripts.h"

#include <gtest/gtest.h>

// The runtime started with the test image for each test and shut down after it.
class ScriptRuntimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const script_runtime::ImageDefinition images[] = {
            {test_scripts::kImageName, &test_scripts::RegisterTestScripts}};
        script_runtime::Initialize("Test Domain", images, 1);
        test_scripts::FinalizedIds().clear();
    }
    void TearDown() override { script_runtime::Shutdown(); }
};
