#pragma once

// The instruction set the sprite, skinning and positions-only stream kernels and the box collection of plane
// culling run with. Every level gives the same results.
enum StreamKernelLevel
{
    // SSE2, which every x86-64 processor has.
    kStreamKernelBaseline = 0,
    // 256-bit AVX2 registers: a bone matrix in two registers, broadcasts straight from memory.
    kStreamKernelAvx2 = 1,
};

// AVX2 where the processor has it (looked up once), unless another level was selected.
StreamKernelLevel GetStreamKernelLevel();
// Makes the kernels run with `level`: the baseline always, AVX2 only where the processor has it. Answers
// whether the level took effect. For comparing the levels with each other.
bool SelectStreamKernelLevel(StreamKernelLevel level);
