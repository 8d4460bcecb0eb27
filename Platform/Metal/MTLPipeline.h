#pragma once
#include "Platform/Foundation/ReferenceCounted.h"
#include "Platform/Metal/MTLTexture.h"

#include <cstdint>
#include <string>
#include <vector>

// Libraries, functions, vertex descriptors, pipeline and depth-stencil states of the Metal layer. Nothing is
// compiled: a library made from source has a function for every name the source declares as a function
// (`name(`), and states keep the descriptors they were made from. Tests may fail the next compile or
// pipeline.

struct NSError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};

class MTLFunction : public ReferenceCounted
{
public:
    explicit MTLFunction(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};

class MTLLibrary : public ReferenceCounted
{
public:
    explicit MTLLibrary(std::string source) : m_Source(std::move(source)) {}
    // A new function owned by the caller, or none when the source declares no function of the name.
    MTLFunction* NewFunctionWithName(const std::string& name) const;

private:
    std::string m_Source;
};

enum MTLVertexFormat : uint32_t
{
    MTLVertexFormatInvalid = 0,
    MTLVertexFormatUChar2 = 1,
    MTLVertexFormatUChar3 = 2,
    MTLVertexFormatUChar4 = 3,
    MTLVertexFormatUChar4Normalized = 9,
    MTLVertexFormatHalf2 = 25,
    MTLVertexFormatHalf3 = 26,
    MTLVertexFormatHalf4 = 27,
    MTLVertexFormatFloat = 28,
    MTLVertexFormatFloat2 = 29,
    MTLVertexFormatFloat3 = 30,
    MTLVertexFormatFloat4 = 31,
};

enum MTLVertexStepFunction : uint32_t
{
    MTLVertexStepFunctionConstant = 0,
    MTLVertexStepFunctionPerVertex = 1,
};

struct MTLVertexAttributeDescriptor
{
    MTLVertexFormat format = MTLVertexFormatInvalid;
    uint32_t offset = 0;
    uint32_t bufferIndex = 0;
};

struct MTLVertexBufferLayoutDescriptor
{
    uint32_t stride = 0;
    MTLVertexStepFunction stepFunction = MTLVertexStepFunctionPerVertex;
    uint32_t stepRate = 1;
};

struct MTLVertexDescriptor
{
    static constexpr int kCount = 31;
    MTLVertexAttributeDescriptor attributes[kCount];
    MTLVertexBufferLayoutDescriptor layouts[kCount];
};

enum MTLBlendFactor : uint32_t
{
    MTLBlendFactorZero = 0,
    MTLBlendFactorOne = 1,
    MTLBlendFactorSourceColor = 2,
    MTLBlendFactorOneMinusSourceColor = 3,
    MTLBlendFactorSourceAlpha = 4,
    MTLBlendFactorOneMinusSourceAlpha = 5,
    MTLBlendFactorDestinationColor = 6,
    MTLBlendFactorOneMinusDestinationColor = 7,
    MTLBlendFactorDestinationAlpha = 8,
    MTLBlendFactorOneMinusDestinationAlpha = 9,
    MTLBlendFactorSourceAlphaSaturated = 10,
};

enum MTLBlendOperation : uint32_t
{
    MTLBlendOperationAdd = 0,
    MTLBlendOperationSubtract = 1,
    MTLBlendOperationReverseSubtract = 2,
    MTLBlendOperationMin = 3,
    MTLBlendOperationMax = 4,
};

struct MTLRenderPipelineColorAttachmentDescriptor
{
    MTLPixelFormat pixelFormat = MTLPixelFormatInvalid;
    bool blendingEnabled = false;
    MTLBlendFactor sourceRGBBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationRGBBlendFactor = MTLBlendFactorZero;
    MTLBlendOperation rgbBlendOperation = MTLBlendOperationAdd;
    MTLBlendFactor sourceAlphaBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationAlphaBlendFactor = MTLBlendFactorZero;
    MTLBlendOperation alphaBlendOperation = MTLBlendOperationAdd;
    // Red 8, green 4, blue 2, alpha 1.
    uint32_t writeMask = 15;
};

// The descriptor holds no references: the state made from it retains its functions.
struct MTLRenderPipelineDescriptor
{
    static constexpr int kMaxColorAttachments = 8;
    MTLFunction* vertexFunction = nullptr;
    MTLFunction* fragmentFunction = nullptr;
    MTLVertexDescriptor vertexDescriptor;
    bool hasVertexDescriptor = false;
    MTLRenderPipelineColorAttachmentDescriptor colorAttachments[kMaxColorAttachments];
    MTLPixelFormat depthAttachmentPixelFormat = MTLPixelFormatInvalid;
    MTLPixelFormat stencilAttachmentPixelFormat = MTLPixelFormatInvalid;
    uint32_t sampleCount = 1;
    std::string label;
};

class MTLRenderPipelineState : public ReferenceCounted
{
public:
    explicit MTLRenderPipelineState(const MTLRenderPipelineDescriptor& descriptor);
    ~MTLRenderPipelineState() override;
    const MTLRenderPipelineDescriptor& Descriptor() const { return m_Descriptor; }
    const std::string& Label() const { return m_Descriptor.label; }

private:
    MTLRenderPipelineDescriptor m_Descriptor;
};

enum MTLCompareFunction : uint32_t
{
    MTLCompareFunctionNever = 0,
    MTLCompareFunctionLess = 1,
    MTLCompareFunctionEqual = 2,
    MTLCompareFunctionLessEqual = 3,
    MTLCompareFunctionGreater = 4,
    MTLCompareFunctionNotEqual = 5,
    MTLCompareFunctionGreaterEqual = 6,
    MTLCompareFunctionAlways = 7,
};

enum MTLStencilOperation : uint32_t
{
    MTLStencilOperationKeep = 0,
    MTLStencilOperationZero = 1,
    MTLStencilOperationReplace = 2,
    MTLStencilOperationIncrementClamp = 3,
    MTLStencilOperationDecrementClamp = 4,
    MTLStencilOperationInvert = 5,
    MTLStencilOperationIncrementWrap = 6,
    MTLStencilOperationDecrementWrap = 7,
};

struct MTLStencilDescriptor
{
    MTLCompareFunction stencilCompareFunction = MTLCompareFunctionAlways;
    MTLStencilOperation stencilFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthStencilPassOperation = MTLStencilOperationKeep;
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
};

struct MTLDepthStencilDescriptor
{
    MTLCompareFunction depthCompareFunction = MTLCompareFunctionAlways;
    bool depthWriteEnabled = false;
    bool hasFrontFaceStencil = false;
    MTLStencilDescriptor frontFaceStencil;
    bool hasBackFaceStencil = false;
    MTLStencilDescriptor backFaceStencil;
    std::string label;
};

class MTLDepthStencilState : public ReferenceCounted
{
public:
    explicit MTLDepthStencilState(MTLDepthStencilDescriptor descriptor) : m_Descriptor(std::move(descriptor))
    {
    }
    const MTLDepthStencilDescriptor& Descriptor() const { return m_Descriptor; }
    const std::string& Label() const { return m_Descriptor.label; }

private:
    MTLDepthStencilDescriptor m_Descriptor;
};

// Tests: the next library compile, or the next pipeline creation, fails with the error.
void MTLFailNextCompile(NSError error);
void MTLFailNextPipeline(NSError error);
// The device's side: a failure asked for, taken once.
bool MTLTakeCompileFailure(NSError& error);
bool MTLTakePipelineFailure(NSError& error);
// Whether the system is version 8.1 or later (the default); tests set an older one.
bool MTLSystemIsAtLeast8_1();
void MTLSetSystemAtLeast8_1(bool atLeast);
