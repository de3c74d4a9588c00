#include "platform/sys/d3d9/FixedFunction.h"

#include "platform/sys/d3d9/Buffers.h"
#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/Texture.h"
#include "core/base/Log.h"

#include <algorithm>
#include <cstdint>

namespace Kelvo {

namespace {

GLenum GlCompare(DWORD function)
{
    switch (function) {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
        return GL_LEQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

GLenum GlBlendFactor(DWORD factor)
{
    switch (factor) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
        return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum GlBlendEquation(DWORD operation)
{
    switch (operation) {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

GLenum GlAddress(DWORD address)
{
    switch (address) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

GLenum GlMinFilter(DWORD min, DWORD mip)
{
    bool linear = min >= D3DTEXF_LINEAR;
    if (mip == D3DTEXF_NONE)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mip == D3DTEXF_POINT)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

GLenum GlPrimitive(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

void SetColour(GLenum name, const D3DCOLORVALUE& colour, GLenum face = GL_FRONT_AND_BACK)
{
    const float values[4] = {colour.r, colour.g, colour.b, colour.a};
    glMaterialfv(face, name, values);
}

// A stage argument as a combiner source and operand.
struct CombinerInput
{
    GLenum source;
    GLenum operand;
};

CombinerInput StageInput(DWORD argument, bool alpha)
{
    GLenum source = GL_PREVIOUS;
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
    case D3DTA_SPECULAR: // no specular colour reaches the stages
        source = GL_PRIMARY_COLOR;
        break;
    case D3DTA_TEXTURE:
        source = GL_TEXTURE;
        break;
    case D3DTA_TFACTOR:
    case D3DTA_CONSTANT:
        source = GL_CONSTANT;
        break;
    default: // CURRENT, and TEMP, which holds nothing here
        break;
    }
    bool complement = (argument & D3DTA_COMPLEMENT) != 0;
    bool alphaOf = alpha || (argument & D3DTA_ALPHAREPLICATE) != 0;
    GLenum operand = alphaOf ? (complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA)
                             : (complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR);
    return CombinerInput{source, operand};
}

// One half (colour or alpha) of a stage's combiner.
void SetCombiner(DWORD op, DWORD arg1, DWORD arg2, bool alpha)
{
    const GLenum mode = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum sources[3] = {GLenum(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
        GLenum(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB), GLenum(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
    const GLenum operands[3] = {GLenum(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
        GLenum(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB), GLenum(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
    auto input = [&](int slot, CombinerInput in) {
        glTexEnvi(GL_TEXTURE_ENV, sources[slot], GLint(in.source));
        glTexEnvi(GL_TEXTURE_ENV, operands[slot], GLint(in.operand));
    };
    const GLenum alphaOperand = GL_SRC_ALPHA;
    float scale = 1.0f;
    GLenum function = GL_MODULATE;
    switch (op) {
    case D3DTOP_DISABLE: // an alpha half left off passes the alpha on
        function = GL_REPLACE;
        input(0, CombinerInput{GL_PREVIOUS, alpha ? alphaOperand : GLenum(GL_SRC_COLOR)});
        break;
    case D3DTOP_SELECTARG1:
        function = GL_REPLACE;
        input(0, StageInput(arg1, alpha));
        break;
    case D3DTOP_SELECTARG2:
        function = GL_REPLACE;
        input(0, StageInput(arg2, alpha));
        break;
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case D3DTOP_ADDSIGNED2X:
    case D3DTOP_SUBTRACT:
        function = op == D3DTOP_ADD ? GL_ADD : op == D3DTOP_SUBTRACT ? GL_SUBTRACT : GL_ADD_SIGNED;
        scale = op == D3DTOP_ADDSIGNED2X ? 2.0f : 1.0f;
        input(0, StageInput(arg1, alpha));
        input(1, StageInput(arg2, alpha));
        break;
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
    case D3DTOP_BLENDCURRENTALPHA:
        function = GL_INTERPOLATE;
        input(0, StageInput(arg1, alpha));
        input(1, StageInput(arg2, alpha));
        input(2, CombinerInput{op == D3DTOP_BLENDDIFFUSEALPHA       ? GLenum(GL_PRIMARY_COLOR)
                                   : op == D3DTOP_BLENDTEXTUREALPHA ? GLenum(GL_TEXTURE)
                                   : op == D3DTOP_BLENDFACTORALPHA  ? GLenum(GL_CONSTANT)
                                                                    : GLenum(GL_PREVIOUS),
                     alphaOperand});
        break;
    default: // MODULATE and its scaled forms; operations the layer lacks modulate
        scale = op == D3DTOP_MODULATE2X ? 2.0f : op == D3DTOP_MODULATE4X ? 4.0f : 1.0f;
        input(0, StageInput(arg1, alpha));
        input(1, StageInput(arg2, alpha));
        break;
    }
    glTexEnvi(GL_TEXTURE_ENV, mode, GLint(function));
    glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, scale);
}

bool UsesConstant(const std::array<DWORD, kD3DStageStateCount>& stage)
{
    for (DWORD name : {D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2})
        if ((stage[name] & D3DTA_SELECTMASK) == D3DTA_CONSTANT)
            return true;
    return false;
}

const void* ByteOffset(size_t offset)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
}

} // namespace

FixedFunction::~FixedFunction()
{
    m_Context->Delete(GlContext::Kind::Texture, m_White);
    for (GLuint sampler : m_Samplers)
        m_Context->Delete(GlContext::Kind::Sampler, sampler);
}

void FixedFunction::PrepareObjects()
{
    if (m_White != 0)
        return;
    // Stages without a texture read opaque white.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_White);
    glBindTexture(GL_TEXTURE_2D, m_White);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenSamplers(GLsizei(m_Samplers.size()), m_Samplers.data());
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    m_Units = std::min<UINT>(UINT(std::max(units, 1)), kD3DStageCount);
    glGetIntegerv(GL_MAX_LIGHTS, &m_Lights);
}

void FixedFunction::ApplyTransforms(const DeviceState& state)
{
    const D3DVIEWPORT9& viewport = state.viewport;
    glViewport(GLint(viewport.X), GLint(viewport.Y), GLsizei(viewport.Width), GLsizei(viewport.Height));
    glDepthRange(viewport.MinZ, viewport.MaxZ);
    // Row-vector matrices read column-major are the column-vector matrices
    // OpenGL wants: p x World x View becomes (View^T)(World^T) p.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Direct3D's pixel centres lie half a pixel before OpenGL's.
    glTranslatef(1.0f / float(viewport.Width), -1.0f / float(viewport.Height), 0.0f);
    glMultMatrixf(&state.projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&state.view.m[0][0]);
    glMultMatrixf(&state.world.m[0][0]);
    for (UINT unit = 0; unit < m_Units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
    }
    glActiveTexture(GL_TEXTURE0);
    glMatrixMode(GL_MODELVIEW);
}

void FixedFunction::ApplyRaster(const DeviceState& state, bool opaqueTarget)
{
    const auto& render = state.render;
    // Clip-space y up reaches row 0, which holds the top row; depth from 0 to 1.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    glDisable(GL_FOG);

    // Direct3D's clockwise is clockwise on the screen, rows running down.
    DWORD cull = render[D3DRS_CULLMODE];
    if (cull == D3DCULL_CW || cull == D3DCULL_CCW) {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(cull == D3DCULL_CCW ? GL_BACK : GL_FRONT);
    } else {
        glDisable(GL_CULL_FACE);
    }
    DWORD fill = render[D3DRS_FILLMODE];
    glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
    glShadeModel(render[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    // Flat shading takes the first vertex's colour, as Direct3D does.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);

    // Targets without alpha keep theirs at 1, so DESTALPHA reads 1 as on Direct3D.
    DWORD mask = render[D3DRS_COLORWRITEENABLE] & (opaqueTarget ? ~D3DCOLORWRITEENABLE_ALPHA : ~0u);
    glColorMask(GLboolean((mask & D3DCOLORWRITEENABLE_RED) != 0), GLboolean((mask & D3DCOLORWRITEENABLE_GREEN) != 0),
        GLboolean((mask & D3DCOLORWRITEENABLE_BLUE) != 0), GLboolean((mask & D3DCOLORWRITEENABLE_ALPHA) != 0));

    if (render[D3DRS_ALPHATESTENABLE]) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GlCompare(render[D3DRS_ALPHAFUNC]), float(render[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    } else {
        glDisable(GL_ALPHA_TEST);
    }

    if (render[D3DRS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        bool separate = render[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
        DWORD alphaSource = separate ? render[D3DRS_SRCBLENDALPHA] : render[D3DRS_SRCBLEND];
        DWORD alphaDestination = separate ? render[D3DRS_DESTBLENDALPHA] : render[D3DRS_DESTBLEND];
        DWORD alphaOperation = separate ? render[D3DRS_BLENDOPALPHA] : render[D3DRS_BLENDOP];
        glBlendFuncSeparate(GlBlendFactor(render[D3DRS_SRCBLEND]), GlBlendFactor(render[D3DRS_DESTBLEND]),
            GlBlendFactor(alphaSource), GlBlendFactor(alphaDestination));
        glBlendEquationSeparate(GlBlendEquation(render[D3DRS_BLENDOP]), GlBlendEquation(alphaOperation));
        D3DCOLORVALUE factor = UnpackColor(render[D3DRS_BLENDFACTOR]);
        glBlendColor(factor.r, factor.g, factor.b, factor.a);
    } else {
        glDisable(GL_BLEND);
    }
}

void FixedFunction::ApplyLighting(const DeviceState& state, bool vertexColours)
{
    const auto& render = state.render;
    if (!render[D3DRS_LIGHTING]) {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        return;
    }
    // No light is ever on: the colour is the emissive plus the ambient light
    // times the ambient material, the alpha the diffuse material's.
    glEnable(GL_LIGHTING);
    for (GLint light = 0; light < m_Lights; ++light)
        glDisable(GLenum(GL_LIGHT0 + light));
    D3DCOLORVALUE ambient = UnpackColor(render[D3DRS_AMBIENT]);
    const float ambientLight[4] = {ambient.r, ambient.g, ambient.b, ambient.a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLight);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    const D3DMATERIAL9& material = state.material;
    SetColour(GL_DIFFUSE, material.Diffuse);
    SetColour(GL_AMBIENT, material.Ambient);
    SetColour(GL_SPECULAR, material.Specular);
    SetColour(GL_EMISSION, material.Emissive);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material.Power, 0.0f, 128.0f));

    // The vertex's diffuse colour stands in for the materials that ask for it.
    bool diffuse = vertexColours && render[D3DRS_COLORVERTEX] && render[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    bool ambientFromVertex =
        vertexColours && render[D3DRS_COLORVERTEX] && render[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    bool emissive =
        vertexColours && render[D3DRS_COLORVERTEX] && render[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1;
    GLenum tracked = diffuse && ambientFromVertex ? GL_AMBIENT_AND_DIFFUSE
                     : diffuse                    ? GL_DIFFUSE
                     : ambientFromVertex          ? GL_AMBIENT
                     : emissive                   ? GL_EMISSION
                                                  : GL_NONE;
    if (tracked == GL_NONE) {
        glDisable(GL_COLOR_MATERIAL);
    } else {
        glColorMaterial(GL_FRONT_AND_BACK, tracked);
        glEnable(GL_COLOR_MATERIAL);
    }
}

UINT FixedFunction::ApplyStages(const FixedFunctionDraw& draw)
{
    const DeviceState& state = *draw.state;
    UINT running = 0;
    while (running < m_Units && state.stage[running][D3DTSS_COLOROP] != D3DTOP_DISABLE)
        ++running;
    for (UINT unit = 0; unit < m_Units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        if (unit >= running) {
            glDisable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindSampler(unit, 0);
            continue;
        }
        const auto& stage = state.stage[unit];
        const auto& sampler = state.sampler[unit];
        IDirect3DTexture9* texture = draw.textures[unit];
        GLuint name = texture ? texture->SyncGl() : 0;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, name ? name : m_White);

        GLuint samplerName = m_Samplers[unit];
        glSamplerParameteri(samplerName, GL_TEXTURE_WRAP_S, GLint(GlAddress(sampler[D3DSAMP_ADDRESSU])));
        glSamplerParameteri(samplerName, GL_TEXTURE_WRAP_T, GLint(GlAddress(sampler[D3DSAMP_ADDRESSV])));
        D3DCOLORVALUE border = UnpackColor(sampler[D3DSAMP_BORDERCOLOR]);
        const float borderColour[4] = {border.r, border.g, border.b, border.a};
        glSamplerParameterfv(samplerName, GL_TEXTURE_BORDER_COLOR, borderColour);
        glSamplerParameteri(samplerName, GL_TEXTURE_MAG_FILTER,
            sampler[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(samplerName, GL_TEXTURE_MIN_FILTER,
            GLint(GlMinFilter(sampler[D3DSAMP_MINFILTER], sampler[D3DSAMP_MIPFILTER])));
        glSamplerParameterf(samplerName, GL_TEXTURE_MIN_LOD, float(sampler[D3DSAMP_MAXMIPLEVEL]));
        glBindSampler(unit, samplerName);

        // One constant per stage: the stage's own when it asks for it, else the texture factor.
        D3DCOLORVALUE constant =
            UnpackColor(UsesConstant(stage) ? stage[D3DTSS_CONSTANT] : state.render[D3DRS_TEXTUREFACTOR]);
        const float constantColour[4] = {constant.r, constant.g, constant.b, constant.a};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constantColour);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        SetCombiner(stage[D3DTSS_COLOROP], stage[D3DTSS_COLORARG1], stage[D3DTSS_COLORARG2], false);
        SetCombiner(stage[D3DTSS_ALPHAOP], stage[D3DTSS_ALPHAARG1], stage[D3DTSS_ALPHAARG2], true);
    }
    glActiveTexture(GL_TEXTURE0);
    return running;
}

void FixedFunction::BindVertices(const FixedFunctionDraw& draw, UINT stages)
{
    const VertexLayout& layout = draw.layout;
    const size_t base = draw.vertexOffset;
    const GLsizei stride = GLsizei(draw.stride);
    draw.vertices->SyncGl(GL_ARRAY_BUFFER);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, ByteOffset(base));
    if (layout.normal != VertexLayout::kNone) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, ByteOffset(base + layout.normal));
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        glNormal3f(0.0f, 0.0f, 1.0f);
    }
    // A vertex without a colour is opaque white.
    if (layout.diffuse != VertexLayout::kNone) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, ByteOffset(base + layout.diffuse));
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    for (UINT unit = 0; unit < m_Units; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + unit);
        DWORD set = draw.state->stage[unit][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        if (unit < stages && set < layout.texCoordSets) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, stride, ByteOffset(base + layout.texCoords[set]));
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glMultiTexCoord4f(GL_TEXTURE0 + unit, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
}

void FixedFunction::Run(const FixedFunctionDraw& draw)
{
    PrepareObjects();
    const DeviceState& state = *draw.state;
    glBindFramebuffer(GL_FRAMEBUFFER, draw.target->framebuffer);
    ApplyTransforms(state);
    ApplyRaster(state, draw.opaqueTarget);
    ApplyLighting(state, draw.layout.diffuse != VertexLayout::kNone);
    UINT stages = ApplyStages(draw);
    BindVertices(draw, stages);
    GLenum mode = GlPrimitive(draw.type);
    if (draw.indices) {
        draw.indices->SyncGl(GL_ELEMENT_ARRAY_BUFFER);
        size_t size = draw.index32 ? 4 : 2;
        glDrawElementsBaseVertex(mode, GLsizei(draw.count), draw.index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
            ByteOffset(size_t(draw.first) * size), draw.baseVertex);
    } else {
        glDrawArrays(mode, GLint(draw.first), GLsizei(draw.count));
    }
    // Clearing and presenting expect every channel written and no buffers bound.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Once per device: an error here would repeat every frame.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !m_ErrorLogged) {
        Log("d3d9: OpenGL error 0x%x while drawing", error);
        m_ErrorLogged = true;
    }
}

} // namespace Kelvo
