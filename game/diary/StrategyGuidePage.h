// A page of the strategy guide as designed in the map: a title label, a
// content label and a row of picture slots. The guide writes its page-list
// entries into one such page (the template) and into its clone. Each slot
// shows a thumbnail and, when clicked, opens the full picture in the pop-up
// close-up its "Target" names.
#pragma once

#include "core/reflection/Reference.h"
#include "game/zoom/PopupSwitchers.h"
#include "widgets/Panel.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Kelvo {

class CDynamicLabel;

// Its fade ended and its alpha whole again: a fade-out leaves a widget
// transparent, and showing it again does not undo that.
void EndFadeOpaque(CWidget& widget);

class CStrategyGuidePopupSwitcher : public CPopupSwitcher
{
    KELVO_DECLARE_CLASS(CStrategyGuidePopupSwitcher, CPopupSwitcher)

public:
    CStrategyGuidePopupSwitcher();
    ~CStrategyGuidePopupSwitcher() override;

    // The target content shows this slot's own picture: several slots may
    // share one pop-up.
    void OpenZoomContent() override;

    void SetPopupTextureName(const std::string& name) { m_PopupTextureName = name; }
    const std::string& GetPopupTextureName() const { return m_PopupTextureName; }

private:
    // Written by the guide, never saved.
    std::string m_PopupTextureName;
};

class CStrategyGuidePage : public CPanel
{
    KELVO_DECLARE_CLASS(CStrategyGuidePage, CPanel)

public:
    CStrategyGuidePage();
    ~CStrategyGuidePage() override;

    // False when the label does not resolve. The text is shown as given.
    bool SetTitleText(const std::string& text);
    bool SetContentText(const std::string& text);
    // False, with the name untouched, when the label does not resolve.
    bool GetTitleFontName(std::string& name) const;
    bool GetContentFontName(std::string& name) const;
    // An empty thumbnail hides the slot and keeps its names; false for a slot
    // that does not exist or does not resolve.
    bool SetPopupImage(size_t slot, const std::string& thumbnail, const std::string& picture);
    // Whether the content label shows the text within its height; the label
    // is left empty. A label with automatic height takes one step only.
    bool CanHoldText(const std::string& text);

    size_t GetSlotCount() const { return m_ImagePopupSwitchers.size(); }

private:
    reference_ptr<CDynamicLabel> m_TitleLabel;
    reference_ptr<CDynamicLabel> m_ContentLabel;
    std::vector<reference_ptr<CStrategyGuidePopupSwitcher>> m_ImagePopupSwitchers;
};

} // namespace Kelvo
