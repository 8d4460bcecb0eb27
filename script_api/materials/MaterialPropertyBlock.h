#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A script's handle of a native property block: the block's address, released by the finaliser.
struct MaterialPropertyBlock : ScriptingObject
{
    void* m_Ptr;

    void Construct() {}
    // Releases the block; System.Object's finaliser, the base, does nothing, so the release's exception
    // propagates.
    void Finalize();

    // Binding: drops the handle's reference to the block (the last one frees it); a null pointer does
    // nothing.
    void DestroyBlock();
};

void RegisterMaterialPropertyBlock(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
