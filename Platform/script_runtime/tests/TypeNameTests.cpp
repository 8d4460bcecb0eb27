/*
 * Looks classes up by type name, with and without an assembly part, and checks that an unknown or
 * malformed name gives null.
 */
#include "Platform/script_runtime/TypeNames.h"
#include "support/RuntimeFixture.h"

#include <string>

namespace
{
using TypeNameTest = ScriptRuntimeTest;

TEST_F(TypeNameTest, NamesFindTheirClassesWithoutRaising)
{
    // Both expected classes are fetched from their images directly, independently of the lookup
    // under test.
    ScriptingClass* dog = script_runtime::FindImage(test_scripts::kImageName)->FindClass("Tests", "Dog");
    ScriptingClass* text = script_runtime::GetCoreLibrary()->FindClass("System", "String");
    struct Case
    {
        const char* name;
        ScriptingClass* expected;
    };
    const Case cases[] = {
        {"Tests.Dog", dog},
        {"System.String", text},
        {"Tests.Dog, TestScripts", dog},
        {"Tests.Dog, TestScripts, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", dog},
        {"  Tests.Dog ,  TestScripts ", dog},
        {"Tests.Dog, mscorlib", nullptr},
        {"System.String, mscorlib", text},
        {"Tests.Cat", nullptr},
        {"Tests.Dog, Missing", nullptr},
        {"", nullptr},
        {", TestScripts", nullptr},
    };
    for (const Case& test : cases)
        EXPECT_EQ(script_runtime::FindClassByTypeName(test.name), test.expected) << test.name;

    EXPECT_EQ(script_runtime::AssemblyQualifiedNameOf(dog),
              "Tests.Dog, TestScripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(script_runtime::FindClassByTypeName(script_runtime::AssemblyQualifiedNameOf(dog)), dog);
}
} // namespace
