#include "effects/cloth/Cloth2D.h"

#include "effects/cloth/VertexImage.h"

#include "core/base/Log.h"
#include "core/base/NumberParsing.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr float kTwoPi = 6.2831855f;
// No mesh holds more points than this; larger generated tables are refused.
constexpr uint64_t kMaxGeneratedPoints = 4 * CVertexImage::kMaxQuads;

// Where a wave line starts: position (0, 0) and one complete group.
const std::vector<float> kNewLine = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};

// The wave of one group at a time: the sine of the single-precision sum.
float Wave(float speed, float time, float shift, float globalShift)
{
    return std::sin(speed * time + shift + globalShift);
}

// A position outside the rectangle is brought to its edge; one that is no
// number at all to the origin.
float ClampPosition(float value, float size)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, std::min(0.0f, size), std::max(0.0f, size));
}

// The divisor of a generated table: a density below the minimum from a map
// counts as the minimum where it divides.
float Divisor(uint32_t density)
{
    return static_cast<float>(std::max(density, CCloth2D::kMinDensity) - 1);
}

} // namespace

KELVO_REGISTER_CLASS(CCloth2D, 0)

bool CCloth2D::DeclareClass(CClassDeclaration<CCloth2D>& c)
{
    using C = CCloth2D;
    c.Field<&C::m_AlphaBlendMode>("Alpha Blend Mode")
        .Tag(0)
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.DefaultCategory("|Graphics");
    c.Field<&C::m_TextureName>("Texture Name").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.DefaultCategory("");
    c.Field<&C::m_ClothType>("Cloth type")
        .Tag(0)
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select the type of the animation effect.");
    c.Field<&C::m_PointsDescription>("Points Description");
    c.Field<&C::m_PointsDescriptionRelative>("Points DescriptionRelative");
    c.Field<&C::m_TimeMultiplier>("Time multiplier");
    c.Field<&C::m_XConstAmplitude>("X const amplitude");
    c.Field<&C::m_XIncrementalAmplitude>("X incremental amplitude");
    c.Field<&C::m_XSpeed>("X speed");
    c.Field<&C::m_XDensity>("X density");
    c.Field<&C::m_YConstAmplitude>("Y const amplitude");
    c.Field<&C::m_YIncrementalAmplitude>("Y incremental amplitude");
    c.Field<&C::m_YSpeed>("Y speed");
    c.Field<&C::m_YDensity>("Y density");
    c.Field<&C::m_XGlobalPhaseShift>("X global phase shift");
    c.Field<&C::m_YGlobalPhaseShift>("Y global phase shift");
    return true;
}

CCloth2D::CCloth2D()
    : m_PointsDescription("pos_x, pos_y;\tx_amp; x_speed; x_shift;\ty_amp; y_speed; y_shift"),
      m_PointsDescriptionRelative("relpos_x, relpos_y;   x_amp; x_speed; x_shift;   y_amp; y_speed; y_shift"
                                  "\\n0,0; \t20; 1.5; 0; \t0; 0; 0"
                                  "\\n1,0; \t-20; 1; 60; \t0; 0; 0")
{
}

CCloth2D::~CCloth2D() = default;

void CCloth2D::SetPointsDescriptionRelative(const std::string& description)
{
    SetRelativeDescription(description);
}

void CCloth2D::SetRelativeDescription(const std::string& description)
{
    m_PointsDescriptionRelative = description;
    Rebuild();
    m_Incremental = true;
}

void CCloth2D::ParsePointsDescription(const std::string& text)
{
    // The two characters backslash and "n" stand for a line break.
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines += " \n";
            ++i;
        } else {
            lines += text[i];
        }
    }
    size_t lineStart = 0;
    while (lineStart <= lines.size()) {
        size_t lineEnd = lines.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = lines.size();
        std::vector<float> line = kNewLine;
        bool anyValue = false;
        size_t k = 0;
        size_t pieceStart = lineStart;
        while (pieceStart <= lineEnd) {
            size_t pieceEnd = lines.find_first_of(";,\n", pieceStart);
            if (pieceEnd == std::string::npos || pieceEnd > lineEnd)
                pieceEnd = lineEnd;
            if (pieceEnd > pieceStart) {
                // Read as atof reads in the C locale: text that is no number,
                // and a number beyond a float, read 0.
                float value = 0.0f;
                ParseFloat(lines.substr(pieceStart, pieceEnd - pieceStart).c_str(), value);
                if (k >= line.size())
                    line.resize(k + 1, 0.0f);
                line[k++] = value;
                anyValue = anyValue || value != 0.0f;
            }
            pieceStart = pieceEnd + 1;
        }
        // Header lines of words and lines of zeros place nothing.
        if (anyValue)
            m_WaveLines.push_back(std::move(line));
        lineStart = lineEnd + 1;
    }
}

void CCloth2D::LoadDescriptions()
{
    ParsePointsDescription(m_PointsDescriptionRelative);
    for (std::vector<float>& line : m_WaveLines) {
        line[0] *= m_Width;
        line[1] *= m_Height;
    }
    ParsePointsDescription(m_PointsDescription);
}

float CCloth2D::EdgeAmplitude(float constant, float incremental, float position, float size)
{
    const float share = incremental >= 0.0f ? position / size : (size - position) / size;
    return constant + std::fabs(incremental) * share;
}

float CCloth2D::ColumnX(uint32_t i) const
{
    return m_Width * static_cast<float>(i) / Divisor(m_XDensity);
}

float CCloth2D::RowY(uint32_t i) const
{
    return m_Height * static_cast<float>(i) / Divisor(m_YDensity);
}

float CCloth2D::ColumnPhase(uint32_t i) const
{
    return kTwoPi * static_cast<float>(i) / Divisor(m_XDensity);
}

float CCloth2D::RowPhase(uint32_t i) const
{
    return kTwoPi * static_cast<float>(i) / Divisor(m_YDensity);
}

void CCloth2D::GenerateColumns()
{
    for (uint32_t i = 0; i < m_XDensity; ++i) {
        const float x = ColumnX(i);
        const float amplitude = EdgeAmplitude(m_XConstAmplitude, m_XIncrementalAmplitude, x, m_Width);
        for (const float y : {0.0f, m_Height})
            m_WaveLines.push_back({x, y, 0.0f, 0.0f, 0.0f, amplitude, m_XSpeed, ColumnPhase(i)});
    }
}

void CCloth2D::GenerateRows()
{
    for (uint32_t i = 0; i < m_YDensity; ++i) {
        const float y = RowY(i);
        const float amplitude = EdgeAmplitude(m_YConstAmplitude, m_YIncrementalAmplitude, y, m_Height);
        for (const float x : {0.0f, m_Width})
            m_WaveLines.push_back({x, y, amplitude, m_YSpeed, RowPhase(i), 0.0f, 0.0f, 0.0f});
    }
}

void CCloth2D::GenerateGrid()
{
    for (uint32_t i = 0; i < m_YDensity; ++i) {
        const float y = RowY(i);
        const float rowAmplitude = EdgeAmplitude(m_YConstAmplitude, m_YIncrementalAmplitude, y, m_Height);
        for (uint32_t j = 0; j < m_XDensity; ++j) {
            const float x = ColumnX(j);
            const float columnAmplitude = EdgeAmplitude(m_XConstAmplitude, m_XIncrementalAmplitude, x, m_Width);
            m_WaveLines.push_back(
                {x, y, rowAmplitude, m_YSpeed, RowPhase(i), columnAmplitude, m_XSpeed, ColumnPhase(j)});
        }
    }
}

void CCloth2D::BuildWaveTable()
{
    m_WaveLines.clear();
    // Densities a map gives unclamped could ask for tables no mesh holds.
    uint64_t generated = 0;
    if (m_ClothType == CLOTH_COLUMNS)
        generated = 2ull * m_XDensity;
    else if (m_ClothType == CLOTH_ROWS)
        generated = 2ull * m_YDensity;
    else if (m_ClothType == CLOTH_GRID)
        generated = static_cast<uint64_t>(m_XDensity) * m_YDensity;
    if (generated > kMaxGeneratedPoints) {
        Log("Cloth %s: a generated table of %llu points is more than a mesh holds", GetFullName().c_str(),
            static_cast<unsigned long long>(generated));
        return;
    }
    switch (m_ClothType) {
    case CLOTH_DESCRIPTIONS:
        LoadDescriptions();
        break;
    case CLOTH_COLUMNS:
        GenerateColumns();
        break;
    case CLOTH_ROWS:
        GenerateRows();
        break;
    case CLOTH_GRID:
        GenerateGrid();
        break;
    default:
        break;
    }
}

bool CCloth2D::GetWaveComponent(const std::vector<float>& line, size_t j, SClothWave& wave)
{
    const size_t at = 2 + 6 * j;
    if (at >= line.size())
        return false;
    const auto valueAt = [&line](size_t index, float missing) { return index < line.size() ? line[index] : missing; };
    wave.xAmplitude = line[at];
    wave.xSpeed = valueAt(at + 1, 1.0f);
    wave.xShift = valueAt(at + 2, 0.0f);
    wave.yAmplitude = valueAt(at + 3, 1.0f);
    wave.ySpeed = valueAt(at + 4, 1.0f);
    wave.yShift = valueAt(at + 5, 0.0f);
    return true;
}

void CCloth2D::Rebuild()
{
    if (!GetVertexImage() || m_Width == 0.0f || m_Height == 0.0f)
        return;
    m_Mesh.Configure(m_TextureName, m_AlphaBlendMode, IsVisibleInTree());
    BuildWaveTable();
    std::vector<vec2> positions;
    positions.reserve(m_WaveLines.size());
    for (std::vector<float>& line : m_WaveLines) {
        line[0] = ClampPosition(line[0], m_Width);
        line[1] = ClampPosition(line[1], m_Height);
        positions.push_back({line[0], line[1]});
    }
    if (!GetVertexImage()->BuildAndUpload(positions, m_Width, m_Height))
        Release();
}

void CCloth2D::Setup()
{
    m_Mesh.Create(*this);
    Rebuild();
}

void CCloth2D::Release()
{
    m_Mesh.Release(*this);
}

void CCloth2D::Deform(float time, float previousTime)
{
    if (!GetVertexImage())
        return;
    // Points of new lines start at the origin; the others keep their shape.
    m_Points.resize(m_WaveLines.size());
    for (size_t i = 0; i < m_WaveLines.size(); ++i) {
        const std::vector<float>& line = m_WaveLines[i];
        vec2& point = m_Points[i];
        if (!m_Incremental)
            point = {line[0], line[1]};
        SClothWave wave;
        for (size_t j = 0; GetWaveComponent(line, j, wave); ++j) {
            float dx = Wave(wave.xSpeed, time, wave.xShift, m_XGlobalPhaseShift);
            float dy = Wave(wave.ySpeed, time, wave.yShift, m_YGlobalPhaseShift);
            if (m_Incremental) {
                dx -= Wave(wave.xSpeed, previousTime, wave.xShift, m_XGlobalPhaseShift);
                dy -= Wave(wave.ySpeed, previousTime, wave.yShift, m_YGlobalPhaseShift);
            }
            point.x += dx * wave.xAmplitude;
            point.y += dy * wave.yAmplitude;
        }
    }
    GetVertexImage()->SetPositions(m_Points);
}

void CCloth2D::Update(float seconds)
{
    CWidget::Update(seconds);
    const std::shared_ptr<IHierarchy> map = GetHierarchy();
    const float mapTime = map ? map->GetTime() : 0.0f;
    if (m_StartTime == 0.0f)
        m_StartTime = mapTime;
    float time = mapTime;
    if (m_TimeMultiplier != 1.0f)
        time = m_StartTime + (time - m_StartTime) * m_TimeMultiplier;
    if (map && map->IsEditorHierarchy())
        return;
    m_Mesh.KeepAnimating();
    if (IsVisibleInTree())
        Deform(time, time - m_TimeMultiplier * seconds);
}

void CCloth2D::PrepareRender()
{
    m_Mesh.PrepareRender(IsVisibleInTree(), GetGlobalColor());
    CHierarchyObject2D::PrepareRender();
}

void CCloth2D::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    m_Incremental = false;
}

void CCloth2D::Destroy()
{
    Release();
    CHierarchyObject2D::Destroy();
}

void CCloth2D::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    // An object read from a file is set up by its load.
    if (!fromFile)
        Setup();
}

void CCloth2D::OnLoad()
{
    CWidget::OnLoad();
    Setup();
}

void CCloth2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CCloth2D;
    CWidget::OnPropertyChanged(field);
    if (IsField<&C::m_XDensity>(field) || IsField<&C::m_YDensity>(field)) {
        const auto clampDensity = [](uint32_t density) {
            return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(density), static_cast<int32_t>(kMinDensity),
                                                    static_cast<int32_t>(kMaxDensity)));
        };
        m_XDensity = clampDensity(m_XDensity);
        m_YDensity = clampDensity(m_YDensity);
        Rebuild();
        return;
    }
    if (IsField<&C::m_TextureName>(field) || IsField<&C::m_PointsDescription>(field) ||
        IsField<&C::m_PointsDescriptionRelative>(field) || IsField<&C::m_Width>(field) ||
        IsField<&C::m_Height>(field) || IsField<&C::m_AlphaBlendMode>(field) || IsField<&C::m_ClothType>(field))
        Rebuild();
}

} // namespace Kelvo
