/*
 * Keeps one table of start-up functions, with the class ID as index, and runs one kind of function
 * across it per phase. Registration creates and grows the table; each phase then walks it from the
 * lowest ID up, skipping null functions. The clean-up phase deletes the table after its last call,
 * so functions registered before it are gone afterwards.
 */
#include "Runtime/objects/classes/ClassRegistration.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/messages/MessageDispatch.h"

#include <cstdio>

namespace
{
struct ClassRegistrationEntry
{
    ClassFunction recordInitializer = nullptr;
    ClassFunction initialize = nullptr;
    ClassFunction postInitialize = nullptr;
    ClassFunction cleanup = nullptr;

    // One function is enough to mark an ID as used; an entry registered with four nulls still
    // reads as free.
    bool IsTaken() const
    {
        return recordInitializer != nullptr || initialize != nullptr || postInitialize != nullptr ||
               cleanup != nullptr;
    }
};

using RegistrationTable = dynamic_array<ClassRegistrationEntry>;

RegistrationTable* g_Registrations = nullptr;

// Calls the chosen function of every entry, in ascending class ID order.
void RunEach(ClassFunction ClassRegistrationEntry::*function)
{
    if (g_Registrations == nullptr)
        return;
    for (size_t i = 0; i < g_Registrations->size(); ++i)
    {
        if (ClassFunction call = (*g_Registrations)[i].*function)
            call();
    }
}
} // namespace

void RegisterObjectClass(int32_t classID, ClassFunction recordInitializer, ClassFunction initialize,
                         ClassFunction postInitialize, ClassFunction cleanup)
{
    if (g_Registrations == nullptr)
        g_Registrations = OXLEN_NEW(RegistrationTable, kMemBaseObject, kMemBaseObject);
    size_t index = static_cast<size_t>(classID);
    // The table only grows: ID 5 in a table of 3 entries makes it 6 long, and a later ID 2 leaves
    // the size alone.
    if (g_Registrations->size() < index + 1)
        g_Registrations->resize(index + 1);
    // If the table is still too short after the resize, the registration is dropped rather than
    // written past the end.
    if (g_Registrations->size() < index + 1)
        return;

    ClassRegistrationEntry& entry = (*g_Registrations)[index];
    if (entry.IsTaken())
    {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "ClassID: %d is already registered. ClassID's have to be unique", classID);
        ReportString(message, kReportCritical);
    }
    entry = {recordInitializer, initialize, postInitialize, cleanup};
}

void InitializeAllClassRecords()
{
    // Ascending IDs need not follow inheritance: a record initialiser makes its base's record
    // first when that is missing.
    RunEach(&ClassRegistrationEntry::recordInitializer);
    BuildDerivationMatrix();
}

void InitializeAllClasses()
{
    RunEach(&ClassRegistrationEntry::initialize);
}

void PostInitializeAllClasses()
{
    RunEach(&ClassRegistrationEntry::postInitialize);
    BuildMessageDispatch();
}

void CleanupAllClasses()
{
    RunEach(&ClassRegistrationEntry::cleanup);
    OXLEN_DELETE(g_Registrations, kMemBaseObject);
    // With the pointer null, later phases do nothing and a new registration starts a fresh table.
    g_Registrations = nullptr;
}
