// A picture whose mesh points follow a wave table: each line of the table
// places one point and gives it sine components in x and y. The table is
// written as text (absolute pixels and fractions of the size) or generated
// as columns, rows or a grid. A new relative table handed over at run time
// carries on from the current shape, adding only the change of the waves.
#pragma once

#include "logic/actions/EffectTargets.h"
#include "effects/cloth/ClothMesh.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// One sine group of a wave line.
struct SClothWave
{
    float xAmplitude = 0.0f;
    float xSpeed = 1.0f;
    float xShift = 0.0f;
    float yAmplitude = 1.0f;
    float ySpeed = 1.0f;
    float yShift = 0.0f;
};

class CCloth2D : public CWidget, public IClothShape
{
    KELVO_DECLARE_CLASS(CCloth2D, CWidget)

public:
    enum EClothType : int32_t
    {
        CLOTH_DESCRIPTIONS = 0,
        CLOTH_COLUMNS = 1,
        CLOTH_ROWS = 2,
        CLOTH_GRID = 3,
    };
    static constexpr uint32_t kMinDensity = 2;
    static constexpr uint32_t kMaxDensity = 20;

    CCloth2D();
    ~CCloth2D() override;

    void Update(float seconds) override;
    void PrepareRender() override;
    void OnHierarchyActivated() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // The change-cloth action's entry: SetRelativeDescription.
    void SetPointsDescriptionRelative(const std::string& description) override;
    // Takes the text as "Points DescriptionRelative" (no field notice),
    // rebuilds and from then on deforms by the change of the waves.
    void SetRelativeDescription(const std::string& description);

    void Setup();
    void Rebuild();
    void BuildWaveTable();
    void LoadDescriptions();
    // Appends the lines of a wave table text to the wave lines.
    void ParsePointsDescription(const std::string& text);
    void GenerateColumns();
    void GenerateRows();
    void GenerateGrid();
    // Group j of the line; false when the line has no such group.
    static bool GetWaveComponent(const std::vector<float>& line, size_t j, SClothWave& wave);
    void Deform(float time, float previousTime);
    void Release();

    const std::vector<std::vector<float>>& GetWaveLines() const { return m_WaveLines; }
    const std::vector<vec2>& GetPoints() const { return m_Points; }
    const std::shared_ptr<IGfxAnimatedCustom2D>& GetDrawable() const { return m_Mesh.GetDrawable(); }
    const std::shared_ptr<CVertexImage>& GetVertexImage() const { return m_Mesh.GetVertexImage(); }
    const std::string& GetRelativeDescription() const { return m_PointsDescriptionRelative; }
    bool IsIncremental() const { return m_Incremental; }
    float GetStartTime() const { return m_StartTime; }
    uint32_t GetXDensity() const { return m_XDensity; }
    uint32_t GetYDensity() const { return m_YDensity; }

private:
    // The amplitude of column (or row) position p of the size, by the
    // constant and incremental amplitudes.
    static float EdgeAmplitude(float constant, float incremental, float position, float size);
    float ColumnX(uint32_t i) const;
    float RowY(uint32_t i) const;
    float ColumnPhase(uint32_t i) const;
    float RowPhase(uint32_t i) const;

    int32_t m_AlphaBlendMode = 0;
    std::string m_TextureName;
    int32_t m_ClothType = CLOTH_DESCRIPTIONS;
    std::string m_PointsDescription;
    std::string m_PointsDescriptionRelative;
    float m_TimeMultiplier = 1.0f;
    float m_XConstAmplitude = 0.0f;
    float m_XIncrementalAmplitude = -20.0f;
    float m_XSpeed = 10.0f;
    uint32_t m_XDensity = 10;
    float m_YConstAmplitude = 5.0f;
    float m_YIncrementalAmplitude = 0.0f;
    float m_YSpeed = 10.0f;
    uint32_t m_YDensity = 10;
    float m_XGlobalPhaseShift = 0.0f;
    float m_YGlobalPhaseShift = 0.0f;

    float m_StartTime = 0.0f;
    std::vector<std::vector<float>> m_WaveLines;
    CClothMesh m_Mesh;
    std::vector<vec2> m_Points;
    bool m_Incremental = false;
};

} // namespace Kelvo
