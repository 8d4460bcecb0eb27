#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The base of everything a coroutine yields to choose when it resumes. The engine's scheduler tells the
// classes below apart by class and reads their first field at the header's end (offset 16) directly.
struct YieldInstruction : ScriptingObject
{
    void Construct() {}
};

// Resumes once the seconds have passed; zero and negative values are kept as given.
struct WaitForSeconds : YieldInstruction
{
    float m_Seconds;

    void Construct(float seconds);
};

// Resumes in the delayed calls of the next fixed-update step.
struct WaitForFixedUpdate : YieldInstruction
{
    void Construct() {}
};

// Resumes at the end of the frame.
struct WaitForEndOfFrame : YieldInstruction
{
    void Construct() {}
};

// The handle of a started coroutine: the address of the engine's coroutine record, set by the engine
// (scripts never construct one). Its finaliser gives up the handle's hold on the record.
struct Coroutine : YieldInstruction
{
    void* m_Ptr;

    void ReleaseCoroutine();
    // System.Object's finaliser, which runs after the release, does nothing: the release's exception is
    // the finaliser's.
    void Finalize();
};

// The handle of an engine asynchronous operation; it owns one reference, given back once by the
// finaliser.
struct AsyncOperation : YieldInstruction
{
    void* m_Ptr;

    void Construct() {}
    // Releases the operation; without one raises System.NullReferenceException "GetRef".
    void InternalDestroy();
    void Finalize();
};

// The yield instructions, the coroutine handle and the asynchronous operation.
void RegisterYieldInstructions(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
