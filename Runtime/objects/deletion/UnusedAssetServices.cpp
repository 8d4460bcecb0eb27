/*
 * Holds the two service pointers of the unused-asset collection, each null until its setter is
 * called; the setters replace a pointer without deleting the old service.
 */
#include "Runtime/objects/deletion/ObjectReferenceScanner.h"
#include "Runtime/objects/deletion/ScriptLivenessService.h"

namespace
{
ObjectReferenceScanner* g_ReferenceScanner = nullptr;
ScriptLivenessService* g_ScriptLiveness = nullptr;
} // namespace

void SetObjectReferenceScanner(ObjectReferenceScanner* scanner)
{
    g_ReferenceScanner = scanner;
}

ObjectReferenceScanner* GetObjectReferenceScanner()
{
    return g_ReferenceScanner;
}

void SetScriptLivenessService(ScriptLivenessService* service)
{
    g_ScriptLiveness = service;
}

ScriptLivenessService* GetScriptLivenessService()
{
    return g_ScriptLiveness;
}
