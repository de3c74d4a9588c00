#include "graphics/GfxCustom2D.h"

#include "core/base/Log.h"
#include "graphics/GfxImage.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <array>

namespace Kelvo {

namespace {

// Every mesh assembles its vertices in one shared array, freed with the last mesh.
struct SScratch
{
    std::vector<SGfxCustomVertex> vertices;
    int liveMeshes = 0;
};

SScratch& Scratch()
{
    static SScratch s_Scratch;
    return s_Scratch;
}

constexpr std::uint8_t kStageCount = 4;
// Texture arguments 4 to 7 read the stage texture as the mask.
constexpr auto kMaskTexture = static_cast<StageArg>(4);

// The global and per-stage states a mesh draw changes, written back after it.
struct SCustomStates
{
    void Save(IRenderer& r)
    {
        zBuffer = r.IsZBufferEnabled();
        alphaTest = r.IsAlphaTestEnabled();
        alphaFunc = r.GetAlphaCmpFunc();
        alphaRef = r.GetAlphaRefVal();
        src = r.GetSrcBlend();
        dst = r.GetDstBlend();
        op = r.GetBlendOp();
        for (std::uint8_t s = 0; s < kStageCount; ++s) {
            SStage& st = stages[s];
            st.enabled = r.IsStageEnabled(s);
            st.colorOp = r.GetColorOp(s);
            st.alphaOp = r.GetAlphaOp(s);
            st.colorArg = {r.GetColorArg(s, 0), r.GetColorArg(s, 1)};
            st.alphaArg = {r.GetAlphaArg(s, 0), r.GetAlphaArg(s, 1)};
            st.texCoords = r.GetTexCoordsIndex(s);
        }
    }
    void Restore(IRenderer& r) const
    {
        r.EnableZBuffer(zBuffer);
        r.EnableAlphaTest(alphaTest);
        r.SetAlphaCmpFunc(alphaFunc);
        r.SetAlphaRefVal(alphaRef);
        r.SetSrcBlend(src);
        r.SetDstBlend(dst);
        r.SetBlendOp(op);
        for (std::uint8_t s = 0; s < kStageCount; ++s) {
            const SStage& st = stages[s];
            r.EnableStage(s, st.enabled);
            r.SetTexture(s, nullptr);
            r.SetColorOp(s, st.colorOp);
            r.SetAlphaOp(s, st.alphaOp);
            for (std::uint8_t i = 0; i < 2; ++i) {
                r.SetColorArg(s, i, st.colorArg[i]);
                r.SetAlphaArg(s, i, st.alphaArg[i]);
            }
            r.SetTexCoordsIndex(s, st.texCoords);
        }
    }

    struct SStage
    {
        bool enabled = false;
        StageOp colorOp = StageOp::Modulate;
        StageOp alphaOp = StageOp::Modulate;
        std::array<StageArg, 2> colorArg{};
        std::array<StageArg, 2> alphaArg{};
        std::uint8_t texCoords = 0;
    };
    bool zBuffer = false;
    bool alphaTest = false;
    CompareFunc alphaFunc = CompareFunc::Always;
    float alphaRef = 0.0f;
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::InvSrcAlpha;
    BlendOp op = BlendOp::Add;
    std::array<SStage, kStageCount> stages{};
};

// The stage after a texture stage: passes the colour and multiplies the
// alpha by the mask texture.
void BindMaskStage(IRenderer& r, std::uint8_t stage, const std::shared_ptr<ITexture>& mask, std::uint8_t texCoords,
                   StageOp alphaOp)
{
    r.EnableStage(stage, true);
    r.SetTexture(stage, mask);
    r.SetTexCoordsIndex(stage, texCoords);
    r.SetAlphaArg(stage, 0, kMaskTexture);
    r.SetAlphaArg(stage, 1, StageArg::Current);
    r.SetAlphaOp(stage, alphaOp);
    r.SetColorArg(stage, 0, StageArg::Current);
    r.SetColorOp(stage, StageOp::SelectArg1);
}

} // namespace

CGfxCustom2D::CGfxCustom2D()
{
    ++Scratch().liveMeshes;
}

CGfxCustom2D::~CGfxCustom2D()
{
    m_IndexBlock.Free();
    m_VertexBlock.Free();
    SScratch& scratch = Scratch();
    if (--scratch.liveMeshes == 0)
        std::vector<SGfxCustomVertex>().swap(scratch.vertices);
}

std::size_t CGfxCustom2D::GetScratchSize()
{
    return Scratch().vertices.size() * sizeof(SGfxCustomVertex);
}

bool CGfxCustom2D::Allocate(int32_t primitiveType, int32_t vertices, int32_t primitives)
{
    m_PrimitiveType = primitiveType;
    const std::size_t vertexCount = vertices > 0 ? std::size_t(vertices) : 0;
    const int64_t perPrimitive = primitiveType == 1 ? 3 : 2;
    const int64_t needed = primitives > 0 ? int64_t(primitives) * perPrimitive : 0;
    if (m_Positions.size() < vertexCount)
        m_Positions.resize(vertexCount, vec2(0.0f, 0.0f));
    if (m_Colors.size() < vertexCount)
        m_Colors.resize(vertexCount, color(1.0f, 1.0f, 1.0f, 1.0f));
    for (std::vector<float>* coords : {&m_TexCoords1, &m_TexCoords2}) {
        if (coords->size() < 2 * vertexCount)
            coords->resize(2 * vertexCount, 0.0f);
    }
    if (m_Indices.size() < std::size_t(needed))
        m_Indices.resize(std::size_t(needed), 0);
    return true;
}

bool CGfxCustom2D::Begin(int32_t primitiveType)
{
    if (m_Building || m_Updating)
        return false;
    if (primitiveType == 1 || primitiveType == 2)
        m_PrimitiveType = primitiveType;
    m_Positions.clear();
    m_Colors.clear();
    m_Indices.clear();
    m_TexCoords1.clear();
    m_TexCoords2.clear();
    m_PrimitiveCount = 0;
    m_Building = true;
    return true;
}

bool CGfxCustom2D::End()
{
    if (!m_Building || m_Updating)
        return false;
    if (m_Colors.empty() || m_Colors.size() == m_Positions.size()) {
        m_Building = false;
        m_UploadNeeded = true;
        return true;
    }
    Log("custom mesh: %zu colours for %zu vertices; mesh emptied", m_Colors.size(), m_Positions.size());
    IGfxCustom2D& mesh = *this;
    mesh.Clear();
    return false;
}

bool CGfxCustom2D::BeginUpdate()
{
    if (m_Building || m_Updating)
        return false;
    m_PositionCursor = m_IndexCursor = m_ColorCursor = m_TexCursor1 = m_TexCursor2 = 0;
    m_Updating = true;
    return true;
}

bool CGfxCustom2D::EndUpdate()
{
    if (m_Building || !m_Updating)
        return false;
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    if (!facade || !facade->GetLowLevelRenderer())
        return false;
    m_Updating = false;
    m_UploadNeeded = true;
    return true;
}

void CGfxCustom2D::Clear()
{
    m_VertexBlock.Free();
    m_IndexBlock.Free();
    m_Positions.clear();
    m_Colors.clear();
    m_Indices.clear();
    m_TexCoords1.clear();
    m_TexCoords2.clear();
    m_FirstImage.reset();
    m_PrimitiveCount = 0;
}

void CGfxCustom2D::AddVertexPoint(const vec2& point)
{
    if (m_Building)
        m_Positions.push_back(point);
    else if (m_Updating && m_PositionCursor < m_Positions.size())
        m_Positions[m_PositionCursor++] = point;
}

void CGfxCustom2D::AddColor(const color& vertexColor)
{
    if (m_Building)
        m_Colors.push_back(vertexColor);
    else if (m_Updating && m_ColorCursor < m_Colors.size())
        m_Colors[m_ColorCursor++] = vertexColor;
}

void CGfxCustom2D::AddPair(std::vector<float>& coords, uint32_t& cursor, float u, float v)
{
    if (m_Building) {
        coords.push_back(u);
        coords.push_back(v);
    } else if (m_Updating && 2 * std::size_t(cursor) < coords.size()) {
        coords[2 * std::size_t(cursor)] = u;
        if (2 * std::size_t(cursor) + 1 < coords.size())
            coords[2 * std::size_t(cursor) + 1] = v;
        ++cursor;
    }
}

void CGfxCustom2D::AppendIndex(int32_t index)
{
    m_Indices.push_back(static_cast<uint16_t>(index & 0xFFFF));
}

void CGfxCustom2D::UpdatePrimitiveCount()
{
    const std::size_t perPrimitive = m_PrimitiveType == 1 ? 3 : 2;
    m_PrimitiveCount = static_cast<uint32_t>(m_Indices.size() / perPrimitive);
}

void CGfxCustom2D::AddIndex(int32_t index)
{
    if (m_Building) {
        AppendIndex(index);
        UpdatePrimitiveCount();
    } else if (m_Updating && m_IndexCursor < m_Indices.size()) {
        m_Indices[m_IndexCursor++] = static_cast<uint16_t>(index & 0xFFFF);
    }
}

void CGfxCustom2D::AddTriangle(int32_t a, int32_t b, int32_t c)
{
    if (m_Building) {
        for (int32_t index : {a, b, c})
            AppendIndex(index);
        UpdatePrimitiveCount();
    } else if (m_Updating && std::size_t(m_IndexCursor) + 2 < m_Indices.size()) {
        for (int32_t index : {a, b, c})
            m_Indices[m_IndexCursor++] = static_cast<uint16_t>(index & 0xFFFF);
    }
}

void CGfxCustom2D::AddQuad(int32_t a, int32_t b, int32_t c, int32_t d)
{
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void CGfxCustom2D::FindImages()
{
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    if (!facade) {
        m_FirstImage.reset();
        m_SecondImage.reset();
        return;
    }
    m_FirstImage = m_FirstName.empty() ? nullptr : facade->FindImage(m_FirstName);
    m_SecondImage = m_SecondName.empty() ? nullptr : facade->FindImage(m_SecondName);
}

bool CGfxCustom2D::SetTexture(const std::string& fileName)
{
    SetImageName(m_FirstName, m_FirstImage, fileName);
    return true;
}

bool CGfxCustom2D::SetSecondTexture(const std::string& fileName)
{
    SetImageName(m_SecondName, m_SecondImage, fileName);
    return true;
}

void CGfxCustom2D::SetImageName(std::string& name, std::shared_ptr<CGfxImage>& image, const std::string& fileName)
{
    name = fileName;
    m_UploadNeeded = true;
    if (IsActive()) {
        const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
        image = facade && !fileName.empty() ? facade->FindImage(fileName) : nullptr;
    }
}

bool CGfxCustom2D::SetDrawFlagA(bool value)
{
    m_DrawFlagA = value;
    return true;
}

bool CGfxCustom2D::SetDrawFlagB(bool value)
{
    m_DrawFlagB = value;
    return true;
}

bool CGfxCustom2D::SetStageOpA(int32_t op)
{
    m_StageOpA = static_cast<StageOp>(op);
    return true;
}

bool CGfxCustom2D::SetStageOpB(int32_t op)
{
    m_StageOpB = static_cast<StageOp>(op);
    return true;
}

bool CGfxCustom2D::SetColorImpl(const color& tint)
{
    m_UploadNeeded = true;
    return CGfxObject2D::SetColorImpl(tint);
}

bool CGfxCustom2D::IsRenderable()
{
    if (m_DrawFlagA && m_DrawFlagB)
        return CGfxObject::IsRenderable();
    return CGfxObject2D::IsRenderable();
}

bool CGfxCustom2D::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    if (!m_Positions.empty() && m_UploadNeeded)
        Upload();
    return true;
}

bool CGfxCustom2D::OnActivate()
{
    CGfxObject2D::OnActivate();
    m_UploadNeeded = true;
    if (CGfxRenderer::GetInstance())
        FindImages();
    return true;
}

bool CGfxCustom2D::OnDeactivate()
{
    CGfxObject2D::OnDeactivate();
    m_FirstImage.reset();
    m_SecondImage.reset();
    m_VertexBlock.Free();
    m_IndexBlock.Free();
    return true;
}

bool CGfxCustom2D::OnRendererSwitched()
{
    m_VertexBlock.Free();
    Upload();
    return true;
}

bool CGfxCustom2D::CompleteArrays()
{
    const std::size_t count = m_Positions.size();
    if (m_Colors.empty())
        m_Colors.assign(count, color(1.0f, 1.0f, 1.0f, 1.0f));
    if (m_TexCoords1.empty())
        m_TexCoords1.assign(2 * count, 0.0f);
    if (m_TexCoords2.empty())
        m_TexCoords2.assign(2 * count, 0.0f);
    return m_Colors.size() == count && m_TexCoords1.size() == 2 * count && m_TexCoords2.size() == 2 * count;
}

std::vector<SGfxCustomVertex> CGfxCustom2D::MakeVertices() const
{
    const std::size_t count = m_Positions.size();
    if (m_Colors.size() != count || m_TexCoords1.size() != 2 * count || m_TexCoords2.size() != 2 * count)
        return {};
    const color& tint = const_cast<CGfxCustom2D*>(this)->GetColor();
    std::vector<SGfxCustomVertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        const color& c = m_Colors[i];
        vec2 uv1(m_TexCoords1[2 * i], m_TexCoords1[2 * i + 1]);
        vec2 uv2(m_TexCoords2[2 * i], m_TexCoords2[2 * i + 1]);
        if (m_FirstImage)
            m_FirstImage->MapTexCoords(uv1, vec2(uv1));
        if (m_SecondImage)
            m_SecondImage->MapTexCoords(uv2, vec2(uv2));
        vertices[i] = {m_Positions[i].x,
                       m_Positions[i].y,
                       0.0f,
                       color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a).ToARGB(),
                       uv1.x,
                       uv1.y,
                       uv2.x,
                       uv2.y};
    }
    return vertices;
}

bool CGfxCustom2D::Upload()
{
    if (m_Positions.empty()) {
        m_UploadNeeded = false;
        return true;
    }
    if (!CompleteArrays()) {
        Log("custom mesh: texture coordinates do not match its %zu vertices", m_Positions.size());
        return false;
    }
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    if (!facade || !facade->GetLowLevelRenderer())
        return false;
    const int32_t vertexCount = static_cast<int32_t>(m_Positions.size());
    const int32_t indexCount = static_cast<int32_t>(m_Indices.size());
    const std::shared_ptr<IVertexDef> def = m_VertexBlock.IsValid() ? m_VertexBlock.GetVertexDef() : nullptr;
    if (!m_VertexBlock.IsValid() || !def || def->GetFormat() != kVertexFormat || m_VertexBlock.GetCount() != vertexCount)
        m_VertexBlock.Allocate(kVertexFormat, vertexCount);
    if (!m_IndexBlock.IsValid() || m_IndexBlock.GetCount() != indexCount)
        m_IndexBlock.Allocate(indexCount, false);

    SScratch& scratch = Scratch();
    std::vector<SGfxCustomVertex> vertices = MakeVertices();
    if (scratch.vertices.size() < vertices.size())
        scratch.vertices.swap(vertices);
    else
        std::copy(vertices.begin(), vertices.end(), scratch.vertices.begin());
    m_VertexBlock.Write(0, vertexCount, scratch.vertices.data());
    m_IndexBlock.Write(0, indexCount, m_Indices.data());
    m_UploadNeeded = false;
    return true;
}

void CGfxCustom2D::BindTextures(IRenderer& r)
{
    bool maskStage = false;
    if (!m_DrawFlagA) {
        r.SetTexture(0, nullptr);
    } else {
        r.SetTexture(0, m_FirstImage ? m_FirstImage->GetTexture() : nullptr);
        if (m_FirstImage && m_FirstImage->GetAlphaTexture()) {
            BindMaskStage(r, 1, m_FirstImage->GetAlphaTexture(), 0, StageOp::Modulate);
            maskStage = true;
        }
    }
    const std::uint8_t s = maskStage ? 2 : 1;
    if (!m_DrawFlagB || !m_SecondImage) {
        r.SetTexture(s, nullptr);
        r.EnableStage(s, false);
        return;
    }
    r.SetTexture(s, m_SecondImage->GetTexture());
    if (m_SecondImage->GetAlphaTexture()) {
        r.SetAlphaOp(s, StageOp::Modulate);
        r.SetColorArg(s, 0, StageArg::Texture);
        r.SetColorArg(s, 1, StageArg::Current);
        r.SetColorOp(s, m_StageOpB);
        r.SetTexCoordsIndex(s, 1);
        r.EnableStage(s, true);
        BindMaskStage(r, std::uint8_t(s + 1), m_SecondImage->GetAlphaTexture(), 1, m_StageOpA);
        return;
    }
    r.SetAlphaOp(s, m_StageOpA);
    r.SetColorOp(s, m_StageOpB);
    r.SetTexCoordsIndex(s, 1);
    r.EnableStage(s, true);
}

bool CGfxCustom2D::Render(const std::shared_ptr<IRenderer>& renderer)
{
    if (m_Positions.empty())
        return true;
    if (!renderer || !m_VertexBlock.IsValid() || !m_IndexBlock.IsValid())
        return false;
    IRenderer& r = *renderer;
    SCustomStates saved;
    saved.Save(r);
    r.SetWorldTransform(GetWorldTransform());
    r.EnableZBuffer(false);
    const int32_t mode = GetBlendMode();
    if (mode == 0 || mode == 2 || mode == 3)
        ApplyBlendMode(r);
    BindTextures(r);
    r.SetVertexBuffer(m_VertexBlock.GetBuffer());
    r.SetIndexBuffer(m_IndexBlock.GetBuffer());
    r.RenderIndexed(static_cast<PrimitiveType>(m_PrimitiveType), static_cast<uint32_t>(m_VertexBlock.GetFirst()),
                    static_cast<uint32_t>(m_VertexBlock.GetCount()), static_cast<uint32_t>(m_IndexBlock.GetFirst()),
                    m_PrimitiveCount);
    saved.Restore(r);
    return true;
}

} // namespace Kelvo
