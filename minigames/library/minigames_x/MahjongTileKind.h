// One kind of mahjong tile: the pictures its tiles take in turn, whether its
// pairs find hidden-object items or form the locked final pair, and the hit
// map its tiles click through. Setting "Generate hitmap" in the editor
// writes that hit map beside the kind's image.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class CMahjongPieceType : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMahjongPieceType, CHierarchyObject)

public:
    CMahjongPieceType();
    ~CMahjongPieceType() override;

    // The texture for the next tile of this kind; the turn moves on, back to
    // the first after the last. Empty for a kind without textures.
    std::string NextTexture();
    bool HasTexture(const std::string& texture) const;

    const std::vector<std::string>& GetTextures() const { return m_Textures; }
    bool IsHOItem() const { return m_HOItem; }
    bool IsSpecialFinalItem() const { return m_SpecialFinalItem; }
    const std::string& GetHitmapFile() const { return m_HitmapFile; }
    int32_t GetNextTextureIndex() const { return m_NextTexture; }

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // The editor action behind "Generate hitmap".
    void GenerateHitmap();

    std::vector<std::string> m_Textures;
    bool m_HOItem = false;
    bool m_SpecialFinalItem = false;
    std::string m_HitmapFile;
    bool m_GenerateHitmap = false;
    int32_t m_GenerationQuality = 0;
    std::string m_HitmapGenerationBase;

    int32_t m_NextTexture = 0;
};

} // namespace Kelvo
