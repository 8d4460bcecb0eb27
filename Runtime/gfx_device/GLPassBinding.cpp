/*
 * Keeps one vertex input map with the ID of its shader in a file-level record. Saving overwrites
 * the record, clearing resets it on a matching ID, and readers get a pointer into it, so a later
 * save changes what they see.
 */
#include "Runtime/gfx_device/GLPassBinding.h"

namespace
{
struct SavedPassBinding
{
    VertexInputMap inputs;
    int32_t shaderID = 0;
    bool saved = false;
};

SavedPassBinding s_PassBinding;
} // namespace

void SaveGLPassBinding(const VertexInputMap& inputs, int32_t shaderID)
{
    s_PassBinding.inputs = inputs;
    s_PassBinding.shaderID = shaderID;
    s_PassBinding.saved = true;
}

void ClearGLPassBindingOfShader(int32_t shaderID)
{
    if (s_PassBinding.saved && s_PassBinding.shaderID == shaderID)
        s_PassBinding = SavedPassBinding{};
}

const VertexInputMap* GetGLPassBinding()
{
    return s_PassBinding.saved ? &s_PassBinding.inputs : nullptr;
}
