// A picture drawn as a regular grid of cells whose inner grid lines swing
// on sine waves: a curtain or a flag. The border lines stay where they are.
#pragma once

#include "effects/cloth/ClothMesh.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CSimpleCloth : public CWidget
{
    KELVO_DECLARE_CLASS(CSimpleCloth, CWidget)

public:
    static constexpr uint32_t kMaxCount = 8;

    CSimpleCloth();
    ~CSimpleCloth() override;

    void Update(float seconds) override;
    void PrepareRender() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // A fresh drawable and mesh.
    void Setup();
    // The grid and the mesh again from the fields; a failure drops both.
    void Rebuild();
    // Moves the grid to its shape at the time.
    void Deform(float time);
    void Release();

    const std::vector<vec2>& GetBasePoints() const { return m_BasePoints; }
    const std::shared_ptr<IGfxAnimatedCustom2D>& GetDrawable() const { return m_Mesh.GetDrawable(); }
    const std::shared_ptr<CVertexImage>& GetVertexImage() const { return m_Mesh.GetVertexImage(); }
    uint32_t GetColumnsCount() const { return m_ColumnsCount; }
    uint32_t GetRowsCount() const { return m_RowsCount; }

private:
    // The counts as they divide: at least one cell each way.
    uint32_t Columns() const;
    uint32_t Rows() const;

    int32_t m_AlphaBlendMode = 0;
    std::string m_TextureName;
    uint32_t m_ColumnsCount = 3;
    uint32_t m_RowsCount = 1;
    float m_ColumnAmplitude = 0.1f;
    float m_ColumnSpeed = 1.0f;
    float m_ColumnPhaseShift = 137.0f;
    float m_ColumnStartPhase = 0.0f;
    float m_RowAmplitude = 0.1f;
    float m_RowSpeed = 1.0f;
    float m_RowPhaseShift = 137.0f;
    float m_RowStartPhase = 0.0f;

    std::vector<vec2> m_BasePoints;
    CClothMesh m_Mesh;
};

} // namespace Kelvo
