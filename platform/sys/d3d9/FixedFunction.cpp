#include "platform/sys/d3d9/FixedFunction.h"

#include "platform/sys/d3d9/Buffers.h"
#include "platform/sys/d3d9/CheaperState.h"
#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/Texture.h"
#include "core/base/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Whether the stage's combiner reads OpenGL's constant colour at all: the
// stage's constant or the texture factor as an argument, or the factor's alpha
// as the blend weight.
bool ReadsConstant(const std::array<DWORD, kD3DStageStateCount>& stage)
{
    if (stage[D3DTSS_COLOROP] == D3DTOP_BLENDFACTORALPHA || stage[D3DTSS_ALPHAOP] == D3DTOP_BLENDFACTORALPHA)
        return true;
    for (DWORD name : {D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2}) {
        const DWORD select = stage[name] & D3DTA_SELECTMASK;
        if (select == D3DTA_CONSTANT || select == D3DTA_TFACTOR)
            return true;
    }
    return false;
}

// The first stage's current colour is the diffuse colour.
bool ModulatesTextureByDiffuse(const GlStateShadow::Combiner& combiner, UINT unit)
{
    const auto diffuse = [unit](DWORD argument) {
        return argument == D3DTA_DIFFUSE || (unit == 0 && argument == D3DTA_CURRENT);
    };
    return combiner.op == D3DTOP_MODULATE && ((combiner.arg1 == D3DTA_TEXTURE && diffuse(combiner.arg2)) ||
                                                 (diffuse(combiner.arg1) && combiner.arg2 == D3DTA_TEXTURE));
}

constexpr GlStateShadow::Combiner kTextureAlone{D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TEXTURE};

// Whether the sampler filters bilinearly (or half so) where every pixel of the
// draw lands on a texel centre of the unit's texture, from its one level.
bool ExactlyOneTexelAPixel(const FixedFunctionDraw& draw, UINT unit, const GlStateShadow::Sampler& sampler)
{
    const auto plain = [](DWORD filter) { return filter == D3DTEXF_POINT || filter == D3DTEXF_LINEAR; };
    const auto edges = [](DWORD address) { return address == D3DTADDRESS_WRAP || address == D3DTADDRESS_CLAMP; };
    IDirect3DTexture9* texture = draw.textures[unit];
    if (!plain(sampler.mag) || !plain(sampler.min) || (sampler.mag == D3DTEXF_POINT && sampler.min == D3DTEXF_POINT) ||
        sampler.maxLevel != 0 || (sampler.mip != D3DTEXF_NONE && texture->GetLevelCount() != 1) ||
        !edges(sampler.addressU) || !edges(sampler.addressV))
        return false;
    D3DSURFACE_DESC desc{};
    return texture->GetLevelDesc(0, &desc) == D3D_OK && SamplesTexelCentres(draw, unit, desc.Width, desc.Height);
}

// Whether OpenGL blends the draw into its target.
bool Blends(const DeviceState& state)
{
    const auto& render = state.render;
    const bool separate = render[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
    // One times the source plus zero times the target is the source, as with
    // blending off; off, the rasteriser neither reads the target nor blends.
    const auto copies = [](DWORD source, DWORD destination, DWORD operation) {
        return source == D3DBLEND_ONE && destination == D3DBLEND_ZERO &&
               (operation == D3DBLENDOP_ADD || operation == D3DBLENDOP_SUBTRACT);
    };
    const bool copy =
        copies(render[D3DRS_SRCBLEND], render[D3DRS_DESTBLEND], render[D3DRS_BLENDOP]) &&
        (!separate || copies(render[D3DRS_SRCBLENDALPHA], render[D3DRS_DESTBLENDALPHA], render[D3DRS_BLENDOPALPHA]));
    return render[D3DRS_ALPHABLENDENABLE] != 0 && !copy;
}

// A plus one minus A: one, as an alpha half of a stage.
constexpr GlStateShadow::Combiner kAlphaOne{D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_TEXTURE | D3DTA_COMPLEMENT};

const void* ByteOffset(size_t offset)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
}

std::array<float, 16> MatrixValues(const D3DMATRIX& matrix)
{
    std::array<float, 16> values;
    std::memcpy(values.data(), &matrix.m[0][0], sizeof values);
    return values;
}

std::array<float, 4> ColourValues(const D3DCOLORVALUE& colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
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
    glCreateTextures(GL_TEXTURE_2D, 1, &m_White);
    glTextureStorage2D(m_White, 1, GL_RGBA8, 1, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTextureSubImage2D(m_White, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTextureParameteri(m_White, GL_TEXTURE_MAX_LEVEL, 0);
    glCreateSamplers(GLsizei(m_Samplers.size()), m_Samplers.data());
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    m_Units = std::min<UINT>(UINT(std::max(units, 1)), kD3DStageCount);
    glGetIntegerv(GL_MAX_LIGHTS, &m_Lights);
}

void FixedFunction::Enable(GlStateShadow::Cap cap, GLenum name, bool on)
{
    if (!ChangeShadow(m_Sent.caps[cap], on))
        return;
    if (on)
        glEnable(name);
    else
        glDisable(name);
}

void FixedFunction::MatrixMode(GLenum mode)
{
    if (ChangeShadow(m_Sent.matrixMode, mode))
        glMatrixMode(mode);
}

void FixedFunction::ActiveUnit(UINT unit)
{
    if (ChangeShadow(m_Sent.activeUnit, unit))
        glActiveTexture(GL_TEXTURE0 + unit);
}

void FixedFunction::ClientUnit(UINT unit)
{
    if (ChangeShadow(m_Sent.clientUnit, unit))
        glClientActiveTexture(GL_TEXTURE0 + unit);
}

void FixedFunction::BindArrayBuffer(GLuint buffer)
{
    if (ChangeShadow(m_Sent.arrayBuffer, buffer))
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void FixedFunction::ApplyTransforms(const DeviceState& state, UINT stages)
{
    const D3DVIEWPORT9& viewport = state.viewport;
    if (ChangeShadow(m_Sent.viewport,
            std::array<GLint, 4>{GLint(viewport.X), GLint(viewport.Y), GLint(viewport.Width), GLint(viewport.Height)}))
        glViewport(GLint(viewport.X), GLint(viewport.Y), GLsizei(viewport.Width), GLsizei(viewport.Height));
    if (ChangeShadow(m_Sent.depthRange, std::array<float, 2>{viewport.MinZ, viewport.MaxZ}))
        glDepthRange(viewport.MinZ, viewport.MaxZ);
    // Row-vector matrices read column-major are the column-vector matrices
    // OpenGL wants: p x World x View becomes (View^T)(World^T) p.
    if (ChangeShadow(m_Sent.projection,
            GlStateShadow::Projection{viewport.Width, viewport.Height, MatrixValues(state.projection)})) {
        MatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Direct3D's pixel centres lie half a pixel before OpenGL's.
        glTranslatef(1.0f / float(viewport.Width), -1.0f / float(viewport.Height), 0.0f);
        glMultMatrixf(&state.projection.m[0][0]);
    }
    if (ChangeShadow(m_Sent.modelView, GlStateShadow::ModelView{MatrixValues(state.view), MatrixValues(state.world)})) {
        MatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&state.view.m[0][0]);
        glMultMatrixf(&state.world.m[0][0]);
    }
    // Nothing moves texture coordinates: the running stages' matrices stay
    // the identity once set.
    for (UINT unit = 0; unit < stages; ++unit) {
        if (m_Sent.units[unit].identityMatrix)
            continue;
        ActiveUnit(unit);
        MatrixMode(GL_TEXTURE);
        glLoadIdentity();
        m_Sent.units[unit].identityMatrix = true;
    }
}

void FixedFunction::ApplyRaster(const DeviceState& state, bool opaqueTarget)
{
    const auto& render = state.render;
    if (!m_Sent.fixedStateSet) {
        // Clip-space y up reaches row 0, which holds the top row; depth from 0 to 1.
        glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DITHER);
        glDisable(GL_FOG);
        // Direct3D's clockwise is clockwise on the screen, rows running down.
        glFrontFace(GL_CW);
        // Flat shading takes the first vertex's colour, as Direct3D does.
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
        // No light is ever on.
        for (GLint light = 0; light < m_Lights; ++light)
            glDisable(GLenum(GL_LIGHT0 + light));
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
        m_Sent.fixedStateSet = true;
    }

    DWORD cull = render[D3DRS_CULLMODE];
    const bool culling = cull == D3DCULL_CW || cull == D3DCULL_CCW;
    Enable(GlStateShadow::kCull, GL_CULL_FACE, culling);
    if (culling && ChangeShadow(m_Sent.cullFace, GLenum(cull == D3DCULL_CCW ? GL_BACK : GL_FRONT)))
        glCullFace(*m_Sent.cullFace);
    DWORD fill = render[D3DRS_FILLMODE];
    if (ChangeShadow(m_Sent.polygonMode,
            GLenum(fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL)))
        glPolygonMode(GL_FRONT_AND_BACK, *m_Sent.polygonMode);
    if (ChangeShadow(m_Sent.shadeModel, GLenum(render[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH)))
        glShadeModel(*m_Sent.shadeModel);

    // Targets without alpha keep theirs at 1, so DESTALPHA reads 1 as on Direct3D.
    DWORD mask = render[D3DRS_COLORWRITEENABLE] & (opaqueTarget ? ~D3DCOLORWRITEENABLE_ALPHA : ~0u);
    if (ChangeShadow(m_Sent.colorMask, mask))
        glColorMask(GLboolean((mask & D3DCOLORWRITEENABLE_RED) != 0),
            GLboolean((mask & D3DCOLORWRITEENABLE_GREEN) != 0), GLboolean((mask & D3DCOLORWRITEENABLE_BLUE) != 0),
            GLboolean((mask & D3DCOLORWRITEENABLE_ALPHA) != 0));

    const bool alphaTest = render[D3DRS_ALPHATESTENABLE] != 0;
    Enable(GlStateShadow::kAlphaTest, GL_ALPHA_TEST, alphaTest);
    if (alphaTest &&
        ChangeShadow(m_Sent.alphaFunc, std::array<DWORD, 2>{render[D3DRS_ALPHAFUNC], render[D3DRS_ALPHAREF] & 0xFF}))
        glAlphaFunc(GlCompare(render[D3DRS_ALPHAFUNC]), float(render[D3DRS_ALPHAREF] & 0xFF) / 255.0f);

    const bool separate = render[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
    const bool blending = Blends(state);
    Enable(GlStateShadow::kBlend, GL_BLEND, blending);
    if (!blending)
        return;
    const GlStateShadow::Blend blend{render[D3DRS_SRCBLEND], render[D3DRS_DESTBLEND],
        separate ? render[D3DRS_SRCBLENDALPHA] : render[D3DRS_SRCBLEND],
        separate ? render[D3DRS_DESTBLENDALPHA] : render[D3DRS_DESTBLEND], render[D3DRS_BLENDOP],
        separate ? render[D3DRS_BLENDOPALPHA] : render[D3DRS_BLENDOP], render[D3DRS_BLENDFACTOR]};
    std::optional<GlStateShadow::Blend> before = m_Sent.blend;
    if (!ChangeShadow(m_Sent.blend, blend))
        return;
    if (!before || before->source != blend.source || before->destination != blend.destination ||
        before->alphaSource != blend.alphaSource || before->alphaDestination != blend.alphaDestination)
        glBlendFuncSeparate(GlBlendFactor(blend.source), GlBlendFactor(blend.destination),
            GlBlendFactor(blend.alphaSource), GlBlendFactor(blend.alphaDestination));
    if (!before || before->operation != blend.operation || before->alphaOperation != blend.alphaOperation)
        glBlendEquationSeparate(GlBlendEquation(blend.operation), GlBlendEquation(blend.alphaOperation));
    if (!before || before->factor != blend.factor) {
        D3DCOLORVALUE factor = UnpackColor(blend.factor);
        glBlendColor(factor.r, factor.g, factor.b, factor.a);
    }
}

void FixedFunction::ApplyLighting(const DeviceState& state, bool vertexColours)
{
    const auto& render = state.render;
    const bool lit = render[D3DRS_LIGHTING] != 0;
    Enable(GlStateShadow::kLighting, GL_LIGHTING, lit);
    if (!lit) {
        Enable(GlStateShadow::kColorMaterial, GL_COLOR_MATERIAL, false);
        return;
    }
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
    // OpenGL ignores materials sent for a tracked part, so tracking stops first.
    if (tracked == GL_NONE)
        Enable(GlStateShadow::kColorMaterial, GL_COLOR_MATERIAL, false);

    // No light is on: the colour is the emissive plus the ambient light
    // times the ambient material, the alpha the diffuse material's.
    const D3DMATERIAL9& material = state.material;
    GlStateShadow::Lighting lighting{render[D3DRS_AMBIENT], {}};
    std::memcpy(lighting.material.data(), &material, sizeof lighting.material);
    if (ChangeShadow(m_Sent.lighting, lighting)) {
        const std::array<float, 4> ambientLight = ColourValues(UnpackColor(render[D3DRS_AMBIENT]));
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientLight.data());
        SetColour(GL_DIFFUSE, material.Diffuse);
        SetColour(GL_AMBIENT, material.Ambient);
        SetColour(GL_SPECULAR, material.Specular);
        SetColour(GL_EMISSION, material.Emissive);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material.Power, 0.0f, 128.0f));
    }
    if (tracked == GL_NONE)
        return;
    if (ChangeShadow(m_Sent.colorMaterial, tracked))
        glColorMaterial(GL_FRONT_AND_BACK, tracked);
    Enable(GlStateShadow::kColorMaterial, GL_COLOR_MATERIAL, true);
    // The tracked material now follows the vertex colours: what was sent no
    // longer holds.
    m_Sent.lighting.reset();
}

UINT FixedFunction::RunningStages(const DeviceState& state) const
{
    UINT running = 0;
    while (running < m_Units && state.stage[running][D3DTSS_COLOROP] != D3DTOP_DISABLE)
        ++running;
    return running;
}

void FixedFunction::ApplyStages(const FixedFunctionDraw& draw, UINT running, bool alphaOne)
{
    const DeviceState& state = *draw.state;
    std::optional<bool> white;
    const auto diffuseWhite = [&] {
        if (!white)
            white = DiffuseIsWhite(draw);
        return *white;
    };
    for (UINT unit = 0; unit < m_Units; ++unit) {
        GlStateShadow::Unit& sent = m_Sent.units[unit];
        if (unit >= running) {
            if (sent.texturing != false) {
                ActiveUnit(unit);
                glDisable(GL_TEXTURE_2D);
                sent.texturing = false;
            }
            if (ChangeShadow(sent.texture, GLuint(0))) {
                ActiveUnit(unit);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            if (ChangeShadow(sent.sampler, GLuint(0)))
                glBindSampler(unit, 0);
            continue;
        }
        const auto& stage = state.stage[unit];
        const auto& sampler = state.sampler[unit];
        IDirect3DTexture9* texture = draw.textures[unit];
        GLuint name = texture ? texture->SyncGl() : 0;
        if (sent.texturing != true) {
            ActiveUnit(unit);
            glEnable(GL_TEXTURE_2D);
            sent.texturing = true;
        }
        if (ChangeShadow(sent.texture, name ? name : m_White)) {
            ActiveUnit(unit);
            glBindTexture(GL_TEXTURE_2D, *sent.texture);
        }

        GLuint samplerName = m_Samplers[unit];
        GlStateShadow::Sampler samplerState{sampler[D3DSAMP_ADDRESSU], sampler[D3DSAMP_ADDRESSV],
            sampler[D3DSAMP_BORDERCOLOR], sampler[D3DSAMP_MAGFILTER], sampler[D3DSAMP_MINFILTER],
            sampler[D3DSAMP_MIPFILTER], sampler[D3DSAMP_MAXMIPLEVEL]};
        // Bilinear filtering that lands every pixel on a texel centre reads
        // what nearest filtering reads, at far less cost to the rasteriser.
        if (m_CheaperState && texture && ExactlyOneTexelAPixel(draw, unit, samplerState))
            samplerState.mag = samplerState.min = D3DTEXF_POINT;
        if (ChangeShadow(sent.samplerState, samplerState)) {
            glSamplerParameteri(samplerName, GL_TEXTURE_WRAP_S, GLint(GlAddress(samplerState.addressU)));
            glSamplerParameteri(samplerName, GL_TEXTURE_WRAP_T, GLint(GlAddress(samplerState.addressV)));
            const std::array<float, 4> border = ColourValues(UnpackColor(samplerState.border));
            glSamplerParameterfv(samplerName, GL_TEXTURE_BORDER_COLOR, border.data());
            glSamplerParameteri(samplerName, GL_TEXTURE_MAG_FILTER,
                samplerState.mag >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
            glSamplerParameteri(samplerName, GL_TEXTURE_MIN_FILTER,
                GLint(GlMinFilter(samplerState.min, samplerState.mip)));
            glSamplerParameterf(samplerName, GL_TEXTURE_MIN_LOD, float(samplerState.maxLevel));
        }
        if (ChangeShadow(sent.sampler, samplerName))
            glBindSampler(unit, samplerName);

        // One constant per stage: the stage's own when it asks for it, else
        // the texture factor; sent only to a combiner that reads it.
        const DWORD constant = UsesConstant(stage) ? stage[D3DTSS_CONSTANT] : state.render[D3DRS_TEXTUREFACTOR];
        if (ReadsConstant(stage) && ChangeShadow(sent.constant, constant)) {
            ActiveUnit(unit);
            const std::array<float, 4> constantColour = ColourValues(UnpackColor(constant));
            glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constantColour.data());
        }
        if (!sent.combineMode) {
            ActiveUnit(unit);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            sent.combineMode = true;
        }
        GlStateShadow::Combiner colour{stage[D3DTSS_COLOROP], stage[D3DTSS_COLORARG1], stage[D3DTSS_COLORARG2]};
        GlStateShadow::Combiner alpha{stage[D3DTSS_ALPHAOP], stage[D3DTSS_ALPHAARG1], stage[D3DTSS_ALPHAARG2]};
        // The texture modulated by a diffuse colour of opaque white is the texture.
        if (m_CheaperState && (ModulatesTextureByDiffuse(colour, unit) || ModulatesTextureByDiffuse(alpha, unit)) &&
            diffuseWhite()) {
            if (ModulatesTextureByDiffuse(colour, unit))
                colour = kTextureAlone;
            if (ModulatesTextureByDiffuse(alpha, unit))
                alpha = kTextureAlone;
        }
        if (alphaOne && unit + 1 == running)
            alpha = kAlphaOne;
        if (ChangeShadow(sent.colour, colour)) {
            ActiveUnit(unit);
            SetCombiner(colour.op, colour.arg1, colour.arg2, false);
        }
        if (ChangeShadow(sent.alpha, alpha)) {
            ActiveUnit(unit);
            SetCombiner(alpha.op, alpha.arg1, alpha.arg2, true);
        }
    }
}

namespace {

// Turns a client array on or off, pointing it where the draw says, or sets
// the constant that stands in for it.
template <class Point, class Constant>
void ApplyAttribute(GlStateShadow::Attribute& sent, GLenum array, const std::optional<GlStateShadow::ArrayPointer>& to,
    Point point, Constant constant)
{
    if (ChangeShadow(sent.enabled, to.has_value())) {
        if (to)
            glEnableClientState(array);
        else
            glDisableClientState(array);
    }
    if (to) {
        if (ChangeShadow(sent.pointer, *to))
            point(*to);
        sent.constantSet = false;
    } else if (!sent.constantSet) {
        constant();
        sent.constantSet = true;
    }
}

} // namespace

void FixedFunction::BindVertices(const FixedFunctionDraw& draw, UINT stages)
{
    const VertexLayout& layout = draw.layout;
    const size_t base = draw.vertexOffset;
    const GLsizei stride = GLsizei(draw.stride);
    const GLuint buffer = draw.vertices->SyncGl();
    BindArrayBuffer(buffer);
    if (!m_Sent.positionsEnabled) {
        glEnableClientState(GL_VERTEX_ARRAY);
        m_Sent.positionsEnabled = true;
    }
    if (ChangeShadow(m_Sent.positions, GlStateShadow::ArrayPointer{buffer, base, stride}))
        glVertexPointer(3, GL_FLOAT, stride, ByteOffset(base));
    const auto pointer = [&](UINT offset) {
        return offset == VertexLayout::kNone ? std::nullopt
                                             : std::optional(GlStateShadow::ArrayPointer{buffer, base + offset, stride});
    };
    ApplyAttribute(
        m_Sent.normals, GL_NORMAL_ARRAY, pointer(layout.normal),
        [](const GlStateShadow::ArrayPointer& to) { glNormalPointer(GL_FLOAT, to.stride, ByteOffset(to.offset)); },
        [] { glNormal3f(0.0f, 0.0f, 1.0f); });
    // A vertex without a colour is opaque white.
    ApplyAttribute(
        m_Sent.colours, GL_COLOR_ARRAY, pointer(layout.diffuse),
        [](const GlStateShadow::ArrayPointer& to) {
            glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, to.stride, ByteOffset(to.offset));
        },
        [] { glColor4f(1.0f, 1.0f, 1.0f, 1.0f); });
    if (!m_Sent.secondaryColourOff) {
        glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
        m_Sent.secondaryColourOff = true;
    }
    for (UINT unit = 0; unit < m_Units; ++unit) {
        DWORD set = draw.state->stage[unit][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        const bool used = unit < stages && set < layout.texCoordSets;
        GlStateShadow::Attribute& sent = m_Sent.units[unit].texCoords;
        // Nothing to do for a unit whose array is off and whose constant is set.
        if (!used && sent.enabled == false && sent.constantSet)
            continue;
        ClientUnit(unit);
        ApplyAttribute(
            sent, GL_TEXTURE_COORD_ARRAY, used ? pointer(layout.texCoords[set]) : std::nullopt,
            [](const GlStateShadow::ArrayPointer& to) {
                glTexCoordPointer(2, GL_FLOAT, to.stride, ByteOffset(to.offset));
            },
            [unit] { glMultiTexCoord4f(GL_TEXTURE0 + unit, 0.0f, 0.0f, 0.0f, 1.0f); });
    }
}

void FixedFunction::Run(const FixedFunctionDraw& draw)
{
    PrepareObjects();
    if (m_DeletionsSeen != m_Context->Deletions()) {
        m_DeletionsSeen = m_Context->Deletions();
        m_Sent.Forget();
    }
    const DeviceState& state = *draw.state;
    if (ChangeShadow(m_Sent.drawFramebuffer, draw.target->framebuffer))
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw.target->framebuffer);
    const UINT stages = RunningStages(state);
    ApplyTransforms(state, stages);
    // On a target without alpha, a draw that neither blends nor tests alpha
    // puts its alpha only into the target's, which stays 1: the last stage
    // writing 1 spares the rasteriser reading each pixel to mask that channel.
    const bool alphaOne = m_CheaperState && draw.opaqueTarget && stages > 0 && !Blends(state) &&
                          state.render[D3DRS_ALPHATESTENABLE] == 0 &&
                          (state.render[D3DRS_COLORWRITEENABLE] & D3DCOLORWRITEENABLE_ALPHA) != 0;
    ApplyRaster(state, draw.opaqueTarget && !alphaOne);
    ApplyLighting(state, draw.layout.diffuse != VertexLayout::kNone);
    ApplyStages(draw, stages, alphaOne);
    BindVertices(draw, stages);
    GLenum mode = GlPrimitive(draw.type);
    if (draw.indices) {
        const GLuint indices = draw.indices->SyncGl();
        if (ChangeShadow(m_Sent.elementBuffer, indices))
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        size_t size = draw.index32 ? 4 : 2;
        glDrawElementsBaseVertex(mode, GLsizei(draw.count), draw.index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
            ByteOffset(size_t(draw.first) * size), draw.baseVertex);
    } else {
        glDrawArrays(mode, GLint(draw.first), GLsizei(draw.count));
    }
#ifndef NDEBUG
    CheckErrors();
#endif
}

void FixedFunction::CheckErrors()
{
    // Once per device: an error here would repeat every frame.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !m_ErrorLogged) {
        Log("d3d9: OpenGL error 0x%x while drawing", error);
        m_ErrorLogged = true;
    }
}

} // namespace Kelvo
