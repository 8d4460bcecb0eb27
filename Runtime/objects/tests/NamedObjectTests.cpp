/*
 * Checks the abstract named class through its class record and its factory, then the name of an
 * instance built directly on the stack.
 */
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class NamedObjectTest : public ObjectModelTest
{
};

TEST_F(NamedObjectTest, IsAnAbstractClassUnderEditorExtension)
{
    const ClassRecord* record = FindClassRecord(NamedObject::kClassID);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "NamedObject");
    // Both sides come from the same lookup, so the base is compared as a record pointer, not by
    // name.
    EXPECT_EQ(record->base, FindClassRecord(EditorExtension::kClassID));
    EXPECT_TRUE(record->isAbstract);
    EXPECT_EQ(record->size, static_cast<int32_t>(sizeof(NamedObject)));
    EXPECT_TRUE(IsDerivedFrom(NamedObject::kClassID, EditorExtension::kClassID));

    // Its factory produces nothing, and nothing is reported.
    ConsoleCapture console;
    EXPECT_EQ(ProduceObject(NamedObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST_F(NamedObjectTest, NameStartsEmptyAndChangesOnlyForADifferentText)
{
    NamedObject named(kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(named.GetName(), nullptr);
    EXPECT_STREQ(named.GetName(), "");
    EXPECT_EQ(named.GetClassIdVirtual(), 130);

    named.SetName("Crate of pears");
    const char* first = named.GetName();
    EXPECT_STREQ(first, "Crate of pears");

    // An equal text keeps the very same shared text.
    std::string sameText = "Crate of pears";
    // The std::string holds the same characters at another address, so an unchanged pointer from
    // GetName shows that SetName compared the text and not the address.
    named.SetName(sameText.c_str());
    EXPECT_EQ(named.GetName(), first);

    named.SetName("Crate of plums");
    EXPECT_STREQ(named.GetName(), "Crate of plums");

    // A null name becomes the empty text, so GetName goes on returning a usable C string.
    named.SetName(nullptr);
    ASSERT_NE(named.GetName(), nullptr);
    EXPECT_STREQ(named.GetName(), "");
}
} // namespace
