#include "effects/cloth/SimpleCloth.h"

#include "effects/cloth/VertexImage.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

KELVO_REGISTER_CLASS(CSimpleCloth, 0)

bool CSimpleCloth::DeclareClass(CClassDeclaration<CSimpleCloth>& c)
{
    using C = CSimpleCloth;
    c.Field<&C::m_AlphaBlendMode>("Alpha Blend Mode")
        .Tag(0)
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_TextureName>("Texture Name").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ColumnsCount>("Columns Count");
    c.Field<&C::m_RowsCount>("Rows Count");
    c.Field<&C::m_ColumnAmplitude>("Column Amplitude");
    c.Field<&C::m_ColumnSpeed>("Column Speed");
    c.Field<&C::m_ColumnPhaseShift>("Column Phase shift");
    c.Field<&C::m_ColumnStartPhase>("Column Start Phase");
    c.Field<&C::m_RowAmplitude>("Row Amplitude");
    c.Field<&C::m_RowSpeed>("Row Speed");
    c.Field<&C::m_RowPhaseShift>("Row Phase shift");
    c.Field<&C::m_RowStartPhase>("Row Start Phase");
    return true;
}

CSimpleCloth::CSimpleCloth() = default;

CSimpleCloth::~CSimpleCloth() = default;

uint32_t CSimpleCloth::Columns() const
{
    return std::max<uint32_t>(m_ColumnsCount, 1);
}

uint32_t CSimpleCloth::Rows() const
{
    return std::max<uint32_t>(m_RowsCount, 1);
}

void CSimpleCloth::Release()
{
    m_Mesh.Release(*this);
}

void CSimpleCloth::Setup()
{
    m_Mesh.Create(*this);
    Rebuild();
}

void CSimpleCloth::Rebuild()
{
    if (!GetVertexImage())
        return;
    m_Mesh.Configure(m_TextureName, m_AlphaBlendMode, IsVisibleInTree());
    // A count of 0 from a map would divide by zero: it counts as one cell.
    const uint32_t columns = Columns();
    const uint32_t rows = Rows();
    m_BasePoints.clear();
    // Counts a map gives unclamped could ask for more quads than the mesh's
    // 16-bit indices reach (or than memory holds): such a grid is not drawn.
    if (static_cast<uint64_t>(columns) * rows > CVertexImage::kMaxQuads) {
        Log("Cloth %s: %u x %u cells are more than a mesh holds", GetFullName().c_str(), columns, rows);
        Release();
        return;
    }
    const float cellWidth = m_Width / static_cast<float>(columns);
    const float cellHeight = m_Height / static_cast<float>(rows);
    m_BasePoints.reserve((static_cast<size_t>(rows) + 1) * (static_cast<size_t>(columns) + 1));
    for (uint32_t r = 0; r <= rows; ++r)
        for (uint32_t c = 0; c <= columns; ++c)
            m_BasePoints.push_back({c == columns ? m_Width : cellWidth * static_cast<float>(c),
                                    r == rows ? m_Height : cellHeight * static_cast<float>(r)});
    CVertexImage& image = *GetVertexImage();
    if (image.GetDrawable() && !m_BasePoints.empty()) {
        image.Build(m_BasePoints, m_Width, m_Height);
        if (image.Validate()) {
            image.ComputeTexCoords(m_Width, m_Height);
            image.Upload(true);
            return;
        }
    }
    Release();
}

void CSimpleCloth::Deform(float time)
{
    if (!GetVertexImage())
        return;
    const uint32_t columns = Columns();
    const uint32_t rows = Rows();
    const float cellWidth = m_Width / static_cast<float>(columns);
    const float cellHeight = m_Height / static_cast<float>(rows);
    const size_t perRow = static_cast<size_t>(columns) + 1;
    std::vector<vec2> points = m_BasePoints;
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t c = i % perRow;
        const size_t r = i / perRow;
        if (c > 0 && c < columns)
            points[i].x += std::sin(m_ColumnSpeed * time + m_ColumnStartPhase +
                                    m_ColumnPhaseShift * static_cast<float>(c) * kPi / 180.0f) *
                           m_ColumnAmplitude * cellWidth;
        if (r > 0 && r < rows)
            points[i].y += std::sin(m_RowSpeed * time + m_RowStartPhase +
                                    m_RowPhaseShift * static_cast<float>(r) * kPi / 180.0f) *
                           m_RowAmplitude * cellHeight;
    }
    GetVertexImage()->SetPositions(points);
}

void CSimpleCloth::Update(float seconds)
{
    CWidget::Update(seconds);
    const std::shared_ptr<IHierarchy> map = GetHierarchy();
    const float time = map ? map->GetTime() : 0.0f;
    if (map && map->IsEditorHierarchy())
        return;
    m_Mesh.KeepAnimating();
    if (IsVisibleInTree())
        Deform(time);
}

void CSimpleCloth::PrepareRender()
{
    m_Mesh.PrepareRender(IsVisibleInTree(), GetGlobalColor());
    CHierarchyObject2D::PrepareRender();
}

void CSimpleCloth::Destroy()
{
    Release();
    CHierarchyObject2D::Destroy();
}

void CSimpleCloth::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    // An object read from a file is set up by its load.
    if (!fromFile)
        Setup();
}

void CSimpleCloth::OnLoad()
{
    CWidget::OnLoad();
    Setup();
}

void CSimpleCloth::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CSimpleCloth;
    CWidget::OnPropertyChanged(field);
    if (IsField<&C::m_ColumnsCount>(field) || IsField<&C::m_RowsCount>(field)) {
        // As signed numbers: a huge count typed as negative becomes 1.
        m_ColumnsCount = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(m_ColumnsCount), 1, 8));
        m_RowsCount = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(m_RowsCount), 1, 8));
        Rebuild();
        return;
    }
    if (IsField<&C::m_TextureName>(field) || IsField<&C::m_AlphaBlendMode>(field) ||
        IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field))
        Rebuild();
}

} // namespace Kelvo
