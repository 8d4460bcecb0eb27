#pragma once
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

#include <cstdint>

class DataBufferGLES;

// A compute program of the OpenGL ES device: its GL program, kInvalidNameGLES when it did not link.
class ComputeProgram
{
public:
    uint32_t name = kInvalidNameGLES;
};

// A constant buffer of compute dispatches: a pooled uniform data buffer of its size.
class ComputeConstantBuffer
{
public:
    DataBufferGLES* data = nullptr;
    int32_t size = 0;
};

// Compute buffer flags that give the buffer a 4-byte counter, and the flag of a buffer draw arguments are
// read from.
constexpr uint32_t kComputeBufferCounterFlags = 0x2 | 0x4;
constexpr uint32_t kComputeBufferDrawArguments = 0x100;

// A compute buffer: its data, its counter (when its flags ask for one), size, flags and the barrier stamp of
// its last GPU write.
struct ComputeBufferGLES
{
    DataBufferGLES* data = nullptr;
    DataBufferGLES* counter = nullptr;
    int32_t count = 0;
    int32_t stride = 0;
    uint32_t flags = 0;
    uint64_t writeStamp = 0;
};
