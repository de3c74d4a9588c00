// The panel holding a game's diary: a full-screen, half-transparent backdrop
// with the tabs as its children, opened and closed by the HUD's diary button
// through the button's scenarios. The panel shows one tab at a time, keeps
// whether content arrived since it was last shown, starts hidden on the first
// load of a game map, closes through its button when the backdrop is clicked
// and releases the inventory bar when hidden. The diary loaded last is the
// one the game reaches.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/DiaryTargets.h"
#include "widgets/Panel.h"

#include <memory>

namespace Kelvo {

class CDiaryButton;
class CDiaryPage;
class CDiaryTab;

class CDiary : public CPanel, public IDiaryButtonOwner
{
    KELVO_DECLARE_CLASS(CDiary, CPanel)

public:
    CDiary();
    ~CDiary() override;

    // Makes the page current in its tab, shows the tab, tells the button and
    // flags unread content.
    virtual void OpenPage(const std::shared_ptr<CDiaryTab>& tab, const std::shared_ptr<CDiaryPage>& page);
    virtual void MarkContentRead();
    virtual bool HasUnreadContent() const { return m_UnreadContent; }
    virtual void SetDiaryButton(reference_ptr<CDiaryButton> button);
    // Shows the tab and hides the diary's other tabs.
    virtual void ShowTab(const std::shared_ptr<CDiaryTab>& tab);
    // Visible with an effective alpha above 1 (so never while fading).
    virtual bool IsFullyShown();
    // Visible with an effective alpha above 0.01.
    virtual bool IsShown();

    static std::shared_ptr<CDiary> GetInstance();
    std::shared_ptr<CWidget> GetDiaryButton() override;
    std::shared_ptr<CDiaryButton> GetButton() const;

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    bool m_UnreadContent = false;
    reference_ptr<CDiaryButton> m_DiaryButton;
    bool m_GameInitialized = false;
};

} // namespace Kelvo
