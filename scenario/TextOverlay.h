// One line of localised text in a map, without input or events: it follows
// its object's place, visibility and colour, and its size follows the text.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"

#include <memory>
#include <string>

namespace Kelvo {

class CTextOverlay : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CTextOverlay, CHierarchyObject2D)

public:
    CTextOverlay();
    ~CTextOverlay() override;

    // Text, font, size from the text, colour and visibility onto the drawable.
    void ApplyFields();
    // The dictionary's text for "Caption"; the key itself when it has none.
    std::string GetLocalisedCaption() const;
    const std::shared_ptr<IGfxText2D>& GetTextDrawable() const { return m_Text; }

    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void Update(float seconds) override;
    void RefreshAppearance() override;

private:
    void FitSizeToText();

    // Kept and shown in the editor only.
    float m_SpaceWidth = 1.0f;
    std::string m_FontName = "Default";
    std::string m_Caption;
    std::shared_ptr<IGfxText2D> m_Text;
};

} // namespace Kelvo
