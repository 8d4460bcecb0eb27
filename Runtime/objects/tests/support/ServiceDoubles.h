/*
 * Replaces the persistence and script handle services with in-memory doubles whose answers a test
 * can predict. The test fills the public containers, lets the object model call the services, then
 * compares the shared CallLog with the calls it expects. Lookups, unpersist requests and the
 * script calls leave log entries, while CanLoadObject and the two ID conversions answer silently.
 */
#pragma once
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/objects/script/ScriptHandleService.h"
#include "support/CallLog.h"

#include <map>
#include <set>
#include <string>

// A persistent manager that knows the objects and loadable IDs a test gives it, and logs every call.
class FakeObjectPersistence : public ObjectPersistence
{
public:
    std::map<int32_t, Object*> loadable;
    // Independent of the map above: an ID listed only here is reported as loadable, yet
    // FindOrLoadObject still returns null for it.
    std::set<int32_t> loadableByFile;

    Object* FindOrLoadObject(int32_t instanceID) override
    {
        // Logged before the lookup, so a miss leaves an entry too.
        CallLog().push_back("find or load " + std::to_string(instanceID));
        auto found = loadable.find(instanceID);
        return found != loadable.end() ? found->second : nullptr;
    }
    Object* FindOrLoadObjectThreaded(int32_t instanceID) override
    {
        CallLog().push_back("threaded find or load " + std::to_string(instanceID));
        // Null even for an ID in the loadable map; only the log entry shows that the threaded path
        // was taken.
        return nullptr;
    }
    bool CanLoadObject(int32_t instanceID) override { return loadableByFile.count(instanceID) != 0; }
    // Instance ID 7 becomes path ID 70 in file 2, and LocalIDToInstanceID turns 70 back into 7
    // without looking at the file. The LL suffix makes the product 64-bit, so large IDs do not
    // overflow.
    FileAndPathID InstanceIDToLocalID(int32_t instanceID) override { return {2, instanceID * 10LL}; }
    int32_t LocalIDToInstanceID(FileAndPathID location) override
    {
        return static_cast<int32_t>(location.pathID / 10);
    }
    void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode) override
    {
        CallLog().push_back("unpersist " + std::to_string(instanceID) + " mode " + std::to_string(mode));
    }
};

// A script runtime that hands out handle numbers from 100 and logs every call.
class FakeScriptHandleService : public ScriptHandleService
{
public:
    ScriptingGCHandle nextHandle = 100;

    ScriptingGCHandle ScriptingGCHandleNew(ScriptingObject*) override
    {
        CallLog().push_back("new handle " + std::to_string(nextHandle));
        // The first call logs and returns 100, the next 101. Freed numbers are not handed out
        // again.
        return nextHandle++;
    }
    void ScriptingGCHandleFree(ScriptingGCHandle handle) override
    {
        CallLog().push_back("free handle " + std::to_string(handle));
    }
    void ScriptingObjectSetInstanceID(ScriptingObject*, int32_t instanceID) override
    {
        CallLog().push_back("script instance ID " + std::to_string(instanceID));
    }
    void ScriptingObjectSetCachedPtr(ScriptingObject*, Object* object) override
    {
        CallLog().push_back(object == nullptr ? "script native pointer cleared"
                                              : "script native pointer set");
    }
};
