#pragma once

// Groups layer changes so that they take effect together. Nothing is drawn from layers here, so a
// transaction only counts its nesting (callers and tests read it).
class CATransaction
{
public:
    static void Begin();
    static void Commit();
    static int Depth();
};
