// The player-profile list: the manager's profiles in the map's labels, the
// selected one under a panel, the active one's name in its own label, and
// new, delete and select buttons. Every change goes through the profile
// manager. The first open runs the profile check, which reports and deletes
// corrupted profiles and leads to the new-profile dialog when none is left.
// The last profile dialog attached to a map is the one the other profile
// dialogs and the check action reach.
#pragma once

#include "game/dialogs/Dialog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CLabel;
class CParticleEffect2D;
class ISoundInstance;
struct SEventCallInfo;

class CProfileDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CProfileDialog, CDialog)

public:
    CProfileDialog();
    ~CProfileDialog() override;

    void OnProfileLabelClick(const SEventCallInfo& call);
    void OnProfileLabelEnter(const SEventCallInfo& call);
    void OnProfileLabelLeave(const SEventCallInfo& call);
    void OnNewProfileClick(const SEventCallInfo& call);
    void OnDeleteProfileClick(const SEventCallInfo& call);
    void OnSelectProfileClick(const SEventCallInfo& call);
    void OnCorruptedProfilesHide(const SEventCallInfo& call);
    void OnNewProfileDialogHide(const SEventCallInfo& call);

    // False when the list is full or the manager refuses the name.
    bool CreateProfile(const std::string& name);
    // False with nothing selected; else what the manager answers.
    bool DeleteSelectedProfile(const std::shared_ptr<IHierarchy>& opener);
    // True when it opened another dialog in this one's place.
    bool CheckProfiles(const std::shared_ptr<IHierarchy>& opener);
    // Reports corrupted profiles by position and deletes them.
    void ShowCorruptedProfiles(const std::shared_ptr<IHierarchy>& opener);
    void OpenNewProfileDialog(const std::shared_ptr<IHierarchy>& opener);

    // The check runs first, once per dialog object.
    void Open(const std::shared_ptr<IHierarchy>& map, float seconds) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void OnLoad() override;

    int32_t GetSelectedIndex() const { return m_SelectedIndex; }
    int32_t GetListedCount() const { return m_ListedCount; }
    bool IsCheckDone() const { return m_CheckDone; }
    bool IsCorruptedDialogOpen() const { return m_CorruptedDialogOpen; }
    const std::string& GetValidCharset() const { return m_ValidCharset; }
    const std::vector<std::shared_ptr<CParticleEffect2D>>& GetHoverEffects() const { return m_HoverEffects; }

private:
    // Fills the labels when the profiles fit, selects and activates the
    // manager's active one, and saves the list.
    void RefreshProfileList();
    int32_t ClampIndex(int32_t index) const;
    std::shared_ptr<CLabel> LabelAt(int32_t index) const;
    void SelectLabel(int32_t index);
    void ActivateProfile(int32_t index);
    int32_t FindLabelIndex(const std::shared_ptr<CRttiClass>& object) const;
    void PickLabel(int32_t index);
    void OpenDeleteQuestion(const std::shared_ptr<IHierarchy>& opener);
    void OpenListFullInfo(const std::shared_ptr<IHierarchy>& opener);
    void OpenNoProfileSelectedInfo(const std::shared_ptr<IHierarchy>& opener);
    void OpenByClass(const char* className, const std::shared_ptr<IHierarchy>& opener);
    // The profile labels' fonts, the active name's and the new-profile edit box's.
    std::vector<std::string> NameFonts() const;

    std::vector<reference_ptr<CLabel>> m_ProfileLabels;
    reference_ptr<CWidget> m_NewProfileButton;
    reference_ptr<CWidget> m_DeleteProfileButton;
    reference_ptr<CWidget> m_SelectProfileButton;
    reference_ptr<CPanel> m_SelectedPanel;
    reference_ptr<CParticleEffect2D> m_OverEffect;
    std::string m_ProfileOverSound;
    std::string m_ProfileClickSound;
    reference_ptr<CLabel> m_ActiveNameLabel;
    std::shared_ptr<ISoundInstance> m_HoverSound;
    std::vector<std::shared_ptr<CParticleEffect2D>> m_HoverEffects;
    int32_t m_SelectedIndex = -1;
    int32_t m_ListedCount = 0;
    bool m_CorruptedDialogOpen = false;
    bool m_CheckDone = false;
    std::string m_ValidCharset = "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM1234567890";
};

// The registered profile dialog; empty when none is attached.
std::shared_ptr<CProfileDialog> GetProfileDialog();

} // namespace Kelvo
