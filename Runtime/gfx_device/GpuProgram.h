#pragma once
#include <cstdint>

class ProgramParameterLayout;
struct VertexInputMap;

// A compiled GPU program of the running device. Each device's program binds itself.
class GpuProgram
{
public:
    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    virtual void Apply() = 0;
    virtual bool IsSupported() const { return !unsupported; }

    // -1 until a device's program sets its own (6 the GLSL program).
    int32_t programKind = -1;
    // Set when the device cannot use the program (it failed to compile).
    bool unsupported = false;
    bool secondFlag = false;
    int32_t implementationValue = 0;
};

// What program creation hands back to its caller besides the program: the program's parameters and vertex
// inputs (each made on first request and owned by the record), the caller's value passed through to the
// program, and the shader's name for messages (may be null).
class GpuProgramBindings
{
public:
    GpuProgramBindings() = default;
    ~GpuProgramBindings();
    GpuProgramBindings(const GpuProgramBindings&) = delete;
    GpuProgramBindings& operator=(const GpuProgramBindings&) = delete;

    ProgramParameterLayout& GetParameters();
    // Cleared when made.
    VertexInputMap& GetVertexInputs();

    ProgramParameterLayout* parameters = nullptr;
    VertexInputMap* vertexInputs = nullptr;
    intptr_t callerValue = 0;
    const char* shaderName = nullptr;
};

// Makes the program the real device builds from a text; null, with the message the text calls for, when it
// builds none.
GpuProgram* CreateGpuProgramFromText(const char* text, GpuProgramBindings& bindings);
// Whether the current device cannot use the text (shaders skip sub-shaders whose programs it cannot).
bool IsProgramTextUnsupported(const char* text);
