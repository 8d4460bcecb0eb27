/*
 * Checks the Resolution value type, the attribute classes that annotate script code, and the table
 * of well-known classes and methods that the engine fills at start. Attributes are made in two
 * steps, allocation by class and then an explicit Construct call, because allocating alone sets
 * none of their values. The equality test gets its attributes from the DefaultValue helper, which
 * joins the two steps, while the other tests carry them out in place.
 */
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/serialization/ScriptAnnotations.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;

class ScriptAnnotationTest : public ScriptApiTest
{
protected:
    // A null text is handed on as a null string object, since it must not reach the UTF-8
    // conversion.
    static api::ApiDefaultValueAttribute* DefaultValue(const char* text)
    {
        auto* attribute = static_cast<api::ApiDefaultValueAttribute*>(
            ScriptingObjectNew(ApiClass("OxlenEngine", "ApiDefaultValueAttribute")));
        attribute->Construct(text != nullptr ? script_runtime::NewStringFromUtf8(text) : nullptr);
        return attribute;
    }
};

TEST_F(ScriptAnnotationTest, ResolutionReadsBackItsFieldsAndFormatsThemInOrder)
{
    api::Resolution resolution{};
    resolution.set_width(1024);
    resolution.set_height(768);
    resolution.set_refreshRate(60);
    EXPECT_EQ(resolution.get_width(), 1024);
    EXPECT_EQ(resolution.get_height(), 768);
    EXPECT_EQ(resolution.get_refreshRate(), 60);
    EXPECT_EQ(Text(resolution.ToString()), "1024 x 768 @ 60Hz");
    ScriptingClass* resolutionClass = ApiClass("OxlenEngine", "Resolution");
    ASSERT_NE(resolutionClass, nullptr);
    // Two 4-byte fields come before the third, so an offset of 24 puts the first at 16. Offsets
    // are thus counted from the start of the boxed object; within the bare struct the third field
    // would be at 8.
    EXPECT_EQ(resolutionClass->fields[2]->offset, 24);
}

TEST_F(ScriptAnnotationTest, DefaultValueEqualityAndHash)
{
    // Equal texts sit in separate objects, so a comparison by identity would fail the checks
    // below.
    api::ApiDefaultValueAttribute* trueA = DefaultValue("true");
    api::ApiDefaultValueAttribute* trueB = DefaultValue("true");
    api::ApiDefaultValueAttribute* zero = DefaultValue("0");
    api::ApiDefaultValueAttribute* nullA = DefaultValue(nullptr);
    api::ApiDefaultValueAttribute* nullB = DefaultValue(nullptr);
    EXPECT_TRUE(trueA->Equals(trueB));
    EXPECT_EQ(trueA->GetHashCode(), trueB->GetHashCode());
    EXPECT_FALSE(trueA->Equals(zero));
    // Null is tried on both sides because the two directions take different paths: in one the
    // argument's value is null, in the other the attribute's own.
    EXPECT_FALSE(trueA->Equals(nullA));
    EXPECT_FALSE(nullA->Equals(trueA));
    EXPECT_TRUE(nullA->Equals(nullB));
    // A bare string with the same text is not equal, since the other object has to be an attribute
    // too.
    EXPECT_FALSE(trueA->Equals(script_runtime::NewStringFromUtf8("true")));
    EXPECT_FALSE(trueA->Equals(nullptr));
    // Hashing a null value has to return, and give the same number both times.
    EXPECT_EQ(nullA->GetHashCode(), nullA->GetHashCode());
}

TEST_F(ScriptAnnotationTest, AttributesDeriveFromTheBaseAttributeAndKeepTheirTexts)
{
    // The loop covers classes that no test here constructs, so for them the lookup by name and the
    // parent link are all that is checked. The name is printed on failure to tell which one broke.
    for (const char* name :
         {"FormerlySerializedAsAttribute", "ApiDefaultValueAttribute", "ApiDocExclusionAttribute",
          "ApiRuleAttribute", "SerializeField", "SerializePrivateVariables", "AssemblyIsEditorAssembly"})
    {
        ScriptingClass* attributeClass = ApiClass("OxlenEngine", name);
        ASSERT_NE(attributeClass, nullptr) << name;
        ASSERT_NE(attributeClass->parent, nullptr);
        EXPECT_EQ(attributeClass->parent->name, "Attribute") << name;
    }
    auto* former = static_cast<api::FormerlySerializedAsAttribute*>(
        ScriptingObjectNew(ApiClass("OxlenEngine", "FormerlySerializedAsAttribute")));
    former->Construct(script_runtime::NewStringFromUtf8("m_OldName"));
    EXPECT_EQ(Text(former->get_oldName()), "m_OldName");
    auto* rule =
        static_cast<api::ApiRuleAttribute*>(ScriptingObjectNew(ApiClass("OxlenEngine", "ApiRuleAttribute")));
    rule->Construct(script_runtime::NewStringFromUtf8("NoAllocation"));
    EXPECT_EQ(Text(rule->ToString()), "NoAllocation");
}

TEST_F(ScriptAnnotationTest, ARuleGivenAsAnEnumerationValueKeepsItsName)
{
    ScriptingClass* kind = ApiClass("OxlenEngine", "ApiRuleKind");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(ScriptingClassIsEnum(kind));
    ScriptingClass* ruleClass = ApiClass("OxlenEngine", "ApiRuleAttribute");
    std::vector<ScriptingMethod> methods;
    ScriptingClassGetMethods(ruleClass, methods);
    std::vector<ScriptingClass*> constructorParameters;
    // Collects the parameter class of each constructor that takes one argument. The comparison
    // below also fixes their number and order: the string version first, then the enumeration
    // version.
    for (ScriptingMethod method : methods)
    {
        if (std::string(ScriptingMethodGetName(method)) == ".ctor" &&
            ScriptingMethodGetParameterCount(method) == 1)
            constructorParameters.push_back(
                ScriptingClassFromType(ScriptingMethodGetParameterType(method, 0)));
    }
    EXPECT_EQ(constructorParameters,
              (std::vector<ScriptingClass*>{script_runtime::ClassOf<ScriptingString>(), kind}));

    // The last two rows have no name in the enumeration and fall back to the number as text, so 7
    // gives "7" and -1 gives "-1", sign included.
    const std::pair<api::ApiRuleKind, const char*> cases[] = {
        {api::ApiRuleKind::None, "None"},
        {api::ApiRuleKind::NoAllocation, "NoAllocation"},
        {api::ApiRuleKind::MainThreadOnly, "MainThreadOnly"},
        {api::ApiRuleKind::ThreadSafe, "ThreadSafe"},
        {static_cast<api::ApiRuleKind>(7), "7"},
        {static_cast<api::ApiRuleKind>(-1), "-1"},
    };
    for (const auto& [value, text] : cases)
    {
        auto* rule = static_cast<api::ApiRuleAttribute*>(ScriptingObjectNew(ruleClass));
        // The attribute stores the kind as text, so from here on it reads like one built from a
        // string: NoAllocation gives the same result as Construct with "NoAllocation".
        rule->ConstructFromKind(value);
        EXPECT_EQ(Text(rule->ToString()), text);
    }
}

TEST_F(ScriptAnnotationTest, TheSerializationAndInvocationEntriesResolve)
{
    // Has to exist before the table is filled, so that reports made during the filling are
    // captured.
    ReportCapture missingEntries;
    CommonScriptingClasses classes;
    FillCommonScriptingClasses(classes);
    // Entries are tested one by one so that a failure names the one that was not found.
    EXPECT_NE(classes.resolution, nullptr);
    EXPECT_NE(classes.serializeField, nullptr);
    EXPECT_NE(classes.iSerializationCallbackReceiver, nullptr);
    EXPECT_NE(classes.cacheIndex, nullptr);
    EXPECT_NE(classes.assemblyIsEditorAssembly, nullptr);
    EXPECT_NE(classes.iSerializationCallbackReceiverOnBeforeSerialize, nullptr);
    EXPECT_NE(classes.iSerializationCallbackReceiverOnAfterDeserialize, nullptr);
    EXPECT_NE(classes.setupCoroutineInvokeMember, nullptr);
    EXPECT_NE(classes.setupCoroutineInvokeStatic, nullptr);
    EXPECT_NE(classes.applicationCallLogCallback, nullptr);
    EXPECT_NE(classes.attributeHelperEngineGetParentTypeDisallowingMultipleInclusion, nullptr);
    EXPECT_NE(classes.attributeHelperEngineCheckIsEditorScript, nullptr);
    EXPECT_NE(classes.attributeHelperEngineGetRequiredComponents, nullptr);
}
} // namespace
