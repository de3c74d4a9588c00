// Direct3D 9's fixed-function pipeline on OpenGL's compatibility profile:
// the device state becomes transforms, lighting, texture combiners, alpha
// test and blending, and one checked draw runs into a render target.
//
// Direct3D's conventions are kept: clip-space y points up to row 0 (images
// keep the top row first), depth runs from 0 to 1, and pixel centres lie on
// integer coordinates, so the whole picture moves half a pixel against
// OpenGL's centres.
#pragma once

#include "platform/sys/d3d9/DeviceState.h"
#include "platform/sys/d3d9/GlContext.h"
#include "platform/sys/d3d9/GlStateShadow.h"
#include "platform/sys/d3d9/VertexLayout.h"

#include <array>

namespace Kelvo {

class IDirect3DIndexBuffer9;
class IDirect3DTexture9;
class IDirect3DVertexBuffer9;
struct GlImage;

// One draw whose ranges the device has checked.
struct FixedFunctionDraw
{
    const DeviceState* state = nullptr;
    const GlImage* target = nullptr;
    bool opaqueTarget = false; // X8R8G8B8: alpha stays 1
    std::array<IDirect3DTexture9*, kD3DStageCount> textures{};
    IDirect3DVertexBuffer9* vertices = nullptr;
    UINT vertexOffset = 0; // bytes
    UINT stride = 0;
    VertexLayout layout;
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    // Vertices from `first`, or with `indices` the indices from `first`,
    // each added to `baseVertex`.
    UINT first = 0;
    UINT count = 0;
    IDirect3DIndexBuffer9* indices = nullptr;
    bool index32 = false;
    INT baseVertex = 0;
};

class FixedFunction
{
public:
    explicit FixedFunction(GlContext* context) : m_Context(context) {}
    ~FixedFunction();
    FixedFunction(const FixedFunction&) = delete;
    FixedFunction& operator=(const FixedFunction&) = delete;

    // With the context current. Sends only the state that differs from what
    // OpenGL holds, and leaves it set for the next draw.
    void Run(const FixedFunctionDraw& draw);
    // After other OpenGL work of the layer: the next draw sends every state.
    void Forget() { m_Sent.Forget(); }
    // Off, every draw takes the state it names even where a cheaper one
    // gives the same pixels (to compare the two).
    void TakeCheaperState(bool on) { m_CheaperState = on; }
    // Logs the first OpenGL error since the last check (per draw in debug
    // builds, where Run checks too; once a frame otherwise).
    void CheckErrors();

private:
    void PrepareObjects();
    void ApplyTransforms(const DeviceState& state, UINT stages);
    void ApplyRaster(const DeviceState& state, bool opaqueTarget);
    void ApplyLighting(const DeviceState& state, bool vertexColours);
    // Stages from the first; answers how many run.
    UINT RunningStages(const DeviceState& state) const;
    // With `alphaOne`, the last running stage gives alpha 1.
    void ApplyStages(const FixedFunctionDraw& draw, UINT running, bool alphaOne);
    void BindVertices(const FixedFunctionDraw& draw, UINT stages);

    void Enable(GlStateShadow::Cap cap, GLenum name, bool on);
    void MatrixMode(GLenum mode);
    void ActiveUnit(UINT unit);
    void ClientUnit(UINT unit);
    void BindArrayBuffer(GLuint buffer);

    GlContext* m_Context;
    GLuint m_White = 0;
    std::array<GLuint, kD3DStageCount> m_Samplers{};
    UINT m_Units = 0;
    GLint m_Lights = 0;
    bool m_ErrorLogged = false;
    bool m_CheaperState = true;
    GlStateShadow m_Sent;
    // Deleted names may come back for new objects: bindings are then unknown.
    uint64_t m_DeletionsSeen = 0;
};

} // namespace Kelvo
