#pragma once

// Sets the C heap's policy for a process that renders through Mesa's software rasterizer, before its first
// display opens. The rasterizer takes a 64 KiB block from the C heap for a draw that changes its state and
// hands its blocks back whenever a scene ends, several times a frame. Under glibc's default policy a release
// at the top of the heap returns the memory to the system (trimming), and the next draws fault every page of
// it in again: most of a frame's time went to those faults, and whether the blocks fell at the top (and were
// trimmed) changed from one run of frames to the next. The policy keeps up to 64 MiB free at the top of each
// heap, and serves requests below 32 MiB from the heap rather than from a mapping of their own (the largest
// values glibc's own adjustment reaches, set from the start).
void RetainFreedHeapMemory();
