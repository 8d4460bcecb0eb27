#include "Runtime/text/fonts/TextLayoutInvalidation.h"

// No text layout is cached yet: the layout cache and the text meshes are not built.
void InvalidateTextLayouts() {}
