#pragma once
#include "Runtime/foundation/image/ImageServices.h"

// The built-in image services: descriptors of the uncompressed image formats (texture formats 1-8, 13-20
// and 23, and the image-only 1000, ABGR32), copies between views of one format, and conversion between
// the formats whose channels are integer bit fields. Conversions that involve floating-point or half
// formats are reported and write nothing.
const ImageServices& GetBasicImageServices();
