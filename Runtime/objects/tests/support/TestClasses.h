#pragma once
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "support/CallLog.h"
#include "support/TestComponents.h"

#include <string>

// Classes of the tests' own, under class IDs no engine class uses.

// Whether the map holds the object under its ID (asks no persistent manager).
inline bool IsInInstanceIDMap(const Object* object)
{
    InstanceIDMap::const_iterator found = GetInstanceIDMap().find(object->GetInstanceID());
    return found != GetInstanceIDMap().end() && found->second == object;
}

// An abstract class between EditorExtension and TestProbe.
class TestAbstractBase : public EditorExtension
{
public:
    using Super = EditorExtension;
    static constexpr int32_t kClassID = 301;
    static constexpr const char* kClassName = "TestAbstractBase";
    static constexpr bool kIsAbstract = true;
    static constexpr uint8_t kExtraClassFlag = 0;

    using EditorExtension::EditorExtension;
    int32_t GetClassIdVirtual() const override { return kClassID; }
};

// Records its clean-up and destruction, with what the registry showed at that moment.
class TestProbe : public TestAbstractBase
{
public:
    using Super = TestAbstractBase;
    static constexpr int32_t kClassID = 302;
    static constexpr const char* kClassName = "TestProbe";
    static constexpr bool kIsAbstract = false;
    static constexpr uint8_t kExtraClassFlag = 1;

    using TestAbstractBase::TestAbstractBase;
    ~TestProbe() override { CallLog().push_back("destructor"); }
    int32_t GetClassIdVirtual() const override { return kClassID; }

    void CleanupBeforeDestroy() override
    {
        CallLog().push_back(std::string("cleanup ") +
                            (IsInInstanceIDMap(this) ? "registered" : "unregistered") +
                            (GetInstanceID() != 0 ? " with ID" : " without ID"));
    }
};

// A class that derives from Object directly, as the game managers do.
class TestPlainObject : public Object
{
public:
    using Super = Object;
    static constexpr int32_t kClassID = 303;
    static constexpr const char* kClassName = "TestPlainObject";
    static constexpr bool kIsAbstract = false;
    static constexpr uint8_t kExtraClassFlag = 0;

    TestPlainObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int32_t GetClassIdVirtual() const override { return kClassID; }
};

inline void RegisterTestClasses()
{
    RegisterClassOf<TestProbe>();
    RegisterClassOf<TestAbstractBase>();
    RegisterClassOf<TestPlainObject>();
    RegisterTestComponentClasses();
}
