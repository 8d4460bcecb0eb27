#pragma once
#include "Runtime/gfx_device/LayoutVertexDeclaration.h"

// The Metal device's vertex declarations hold their channel layout; each pipeline builds its Metal vertex
// descriptor from it.
using VertexDeclarationMetal = LayoutVertexDeclaration;
using VertexDeclarationCacheMetal = LayoutVertexDeclarationCache;
