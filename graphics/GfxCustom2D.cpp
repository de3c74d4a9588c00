#include "graphics/GfxCustom2D.h"

#include "graphics/GfxImage.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <array>

namespace Kelvo {

namespace {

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

CGfxCustom2D::CGfxCustom2D() : CGfxMeshDrawable(2) {}

CGfxCustom2D::~CGfxCustom2D() = default;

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
    m_Mesh.SetUploadNeeded(true);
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

bool CGfxCustom2D::IsRenderable()
{
    if (m_DrawFlagA && m_DrawFlagB)
        return CGfxObject::IsRenderable();
    return CGfxObject2D::IsRenderable();
}

bool CGfxCustom2D::PrepareRender(const std::shared_ptr<IRenderer>&)
{
    if (!m_Mesh.GetPositions().empty() && m_Mesh.IsUploadNeeded())
        Upload();
    return true;
}

bool CGfxCustom2D::OnActivate()
{
    CGfxObject2D::OnActivate();
    m_Mesh.SetUploadNeeded(true);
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

std::vector<SGfxCustomVertex> CGfxCustom2D::MakeVertices() const
{
    if (!m_Mesh.Matches())
        return {};
    const std::vector<vec2>& positions = m_Mesh.GetPositions();
    const std::vector<color>& colors = m_Mesh.GetColors();
    const color& tint = const_cast<CGfxCustom2D*>(this)->GetColor();
    std::vector<SGfxCustomVertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vec2 uv1 = m_Mesh.TexCoordAt(0, i);
        vec2 uv2 = m_Mesh.TexCoordAt(1, i);
        if (m_FirstImage)
            m_FirstImage->MapTexCoords(uv1, vec2(uv1));
        if (m_SecondImage)
            m_SecondImage->MapTexCoords(uv2, vec2(uv2));
        vertices[i] = {positions[i].x, positions[i].y, 0.0f, (colors[i] * tint).ToARGB(), uv1.x, uv1.y, uv2.x, uv2.y};
    }
    return vertices;
}

bool CGfxCustom2D::Upload()
{
    return m_Mesh.Upload<SGfxCustomVertex>(m_VertexBlock, m_IndexBlock, kVertexFormat, [this] { return MakeVertices(); });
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
    if (m_Mesh.GetPositions().empty())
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
    m_Mesh.Draw(r, m_VertexBlock, m_IndexBlock);
    saved.Restore(r);
    return true;
}

} // namespace Kelvo
