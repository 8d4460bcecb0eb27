#pragma once
#include "Runtime/foundation/image/ImageServices.h"

// The foundation's image helpers served by this image layer: the descriptors of the image formats' pixel
// layouts and the converting blit (mode 0). StartTextures installs them (ServiceSlot<const ImageServices>).
const ImageServices& GetImageLayerServices();
