/*
 * Clears the text mesh cache before updating the meshes, so none reuses it.
 */
#include "Runtime/text/fonts/TextLayoutInvalidation.h"

#include "Runtime/text/elements/TextMesh.h"
#include "Runtime/text/generator/TextMeshGeneratorCache.h"

void InvalidateTextLayouts()
{
    ClearTextMeshCache();
    UpdateAllTextMeshes();
}
