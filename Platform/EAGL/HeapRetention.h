#pragma once

// Sets the C heap's policy for a process that renders through Mesa's software rasterizer, before its first
// display opens. The rasterizer takes 64 KiB blocks from the C heap and hands them back within the same draw,
// thousands of times a frame. Under glibc's default policy each release at the top of the heap returns the
// memory to the system (trimming), and the next draw faults every page of it in again: most of a frame's
// time went to those faults, and whether a block fell at the top (and was trimmed) changed from one run of
// frames to the next. The policy keeps up to 64 MiB free at the top of each heap, and serves requests below
// 32 MiB from the heap rather than from a mapping of their own (the largest values glibc's own adjustment
// reaches, set from the start).
void RetainFreedHeapMemory();
