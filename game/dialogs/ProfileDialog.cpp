#include "game/dialogs/ProfileDialog.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/dialogs/CreateNewProfileDialog.h"
#include "game/dialogs/ProfileAccess.h"
#include "game/dialogs/ProfileChecks.h"
#include "game/project/interface/IProfileManager.h"
#include "sound/interface/ISoundInstance.h"
#include "widgets/Label.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Kelvo {

namespace {

std::weak_ptr<CProfileDialog>& RegisteredProfileDialog()
{
    static std::weak_ptr<CProfileDialog> s_Dialog;
    return s_Dialog;
}

constexpr const char* kCharsetField = "Valid charset for profile name";

// A dictionary text; the key itself without a translation.
std::string LocalText(const std::string& key)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    return locale ? locale->Translate(key.c_str()) : key;
}

} // namespace

std::shared_ptr<CProfileDialog> GetProfileDialog()
{
    return RegisteredProfileDialog().lock();
}

KELVO_REGISTER_CLASS(CProfileDialog, 0)

bool CProfileDialog::DeclareClass(CClassDeclaration<CProfileDialog>& c)
{
    using C = CProfileDialog;
    c.Field<&C::m_ActiveNameLabel>("Label with active profile name");
    c.Field<&C::m_ProfileLabels>("Profile Labels");
    c.Field<&C::m_NewProfileButton>("New Profile Button");
    c.Field<&C::m_DeleteProfileButton>("Delete Profile Button");
    c.Field<&C::m_SelectProfileButton>("Select Profile Button");
    c.Field<&C::m_SelectedPanel>("Selected Panel");
    c.Field<&C::m_OverEffect>("Over Effect");
    c.Field<&C::m_ProfileOverSound>("Profile Over Sound");
    c.Field<&C::m_ProfileClickSound>("Profile Click Sound");
    c.Field<&C::m_ValidCharset>(kCharsetField).EditAs(FIELD_FLAG_STRING_14);
    c.Function("OnProfileLabelClick", &C::OnProfileLabelClick);
    c.Function("OnProfileLabelEnter", &C::OnProfileLabelEnter);
    c.Function("OnProfileLabelLeave", &C::OnProfileLabelLeave);
    c.Function("OnNewProfileClick", &C::OnNewProfileClick);
    c.Function("OnDeleteProfileClick", &C::OnDeleteProfileClick);
    c.Function("OnSelectProfileClick", &C::OnSelectProfileClick);
    c.Function("OnCorruptedProfilesHide", &C::OnCorruptedProfilesHide);
    c.Function("OnNewProfileDialogHide", &C::OnNewProfileDialogHide);
    return true;
}

CProfileDialog::CProfileDialog() = default;
CProfileDialog::~CProfileDialog() = default;

// --- Registration and load ---

void CProfileDialog::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CDialog::SetHierarchy(hierarchy);
    RegisteredProfileDialog() = std::static_pointer_cast<CProfileDialog>(LockSelf());
}

void CProfileDialog::Destroy()
{
    RegisteredProfileDialog().reset();
    CDialog::Destroy();
}

void CProfileDialog::OnLoad()
{
    CDialog::OnLoad();
    if (!WiresButtons())
        return;
    RefreshProfileList();
    std::shared_ptr<CParticleEffect2D> overEffect = m_OverEffect.Get();
    m_HoverEffects.resize(m_ProfileLabels.size());
    for (size_t index = 0; index < m_ProfileLabels.size(); ++index) {
        std::shared_ptr<CLabel> label = m_ProfileLabels[index].Get();
        if (!label)
            continue;
        label->ConnectTriggerOnce("OnClick", LockSelf(), "OnProfileLabelClick");
        label->ConnectTriggerOnce("OnMouseEnter", LockSelf(), "OnProfileLabelEnter");
        label->ConnectTriggerOnce("OnMouseLeave", LockSelf(), "OnProfileLabelLeave");
        // A load again keeps the copy it made before.
        if (m_HoverEffects[index] || !overEffect)
            continue;
        m_HoverEffects[index] = CreateParticleEffect2D(label, overEffect);
        if (m_HoverEffects[index])
            m_HoverEffects[index]->SetPosition({0.0f, 0.0f});
    }
    WireButton(m_NewProfileButton.Get(), "OnNewProfileClick");
    WireButton(m_DeleteProfileButton.Get(), "OnDeleteProfileClick");
    WireButton(m_SelectProfileButton.Get(), "OnSelectProfileClick");
}

// --- The list ---

std::shared_ptr<CLabel> CProfileDialog::LabelAt(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_ProfileLabels.size()))
        return {};
    return m_ProfileLabels[static_cast<size_t>(index)].Get();
}

int32_t CProfileDialog::ClampIndex(int32_t index) const
{
    if (index < 0)
        return -1;
    return std::min(index, static_cast<int32_t>(m_ProfileLabels.size()) - 1);
}

void CProfileDialog::RefreshProfileList()
{
    std::shared_ptr<IProfileManager> manager = CurrentProfileManager();
    if (!manager)
        return;
    const int32_t count = manager->GetProfileCount();
    // Profiles that do not fit the labels leave the list as it was.
    if (count > static_cast<int32_t>(m_ProfileLabels.size()))
        return;
    m_ListedCount = count;
    for (int32_t index = 0; index < static_cast<int32_t>(m_ProfileLabels.size()); ++index) {
        std::shared_ptr<CLabel> label = LabelAt(index);
        if (!label)
            continue;
        std::shared_ptr<IProfile> profile = index < count ? manager->GetProfile(index) : nullptr;
        label->SetTextKey(profile ? profile->GetName() : std::string());
    }
    const int32_t active = ActiveProfileIndex(*manager);
    SelectLabel(active);
    ActivateProfile(active);
    manager->SaveProfiles();
}

void CProfileDialog::SelectLabel(int32_t index)
{
    m_SelectedIndex = ClampIndex(index);
    std::shared_ptr<CPanel> panel = m_SelectedPanel.Get();
    if (!panel)
        return;
    if (std::shared_ptr<CLabel> label = LabelAt(m_SelectedIndex)) {
        panel->SetGlobalPosition(label->GetGlobalPosition());
        panel->ShowDirect();
    } else {
        panel->Hide();
    }
}

void CProfileDialog::ActivateProfile(int32_t index)
{
    const int32_t clamped = ClampIndex(index);
    if (std::shared_ptr<CLabel> nameLabel = m_ActiveNameLabel.Get()) {
        std::shared_ptr<CLabel> label = LabelAt(clamped);
        nameLabel->SetTextKey(label ? label->GetText() : std::string());
    }
    std::shared_ptr<IProfileManager> manager = CurrentProfileManager();
    if (manager)
        manager->SetActiveProfile(clamped >= 0 ? manager->GetProfile(clamped) : nullptr);
}

int32_t CProfileDialog::FindLabelIndex(const std::shared_ptr<CRttiClass>& object) const
{
    auto label = std::dynamic_pointer_cast<CLabel>(object);
    if (!label)
        return -1;
    for (size_t index = 0; index < m_ProfileLabels.size(); ++index)
        if (m_ProfileLabels[index].Get() == label)
            return static_cast<int32_t>(index);
    return -1;
}

// --- Labels ---

void CProfileDialog::OnProfileLabelEnter(const SEventCallInfo& call)
{
    const int32_t index = FindLabelIndex(call.m_Sender);
    std::shared_ptr<CLabel> label = LabelAt(index);
    if (!label || label->GetText().empty())
        return;
    if (static_cast<size_t>(index) < m_HoverEffects.size() && m_HoverEffects[static_cast<size_t>(index)])
        m_HoverEffects[static_cast<size_t>(index)]->RestartEmitters();
    // The sound held before is dropped, not stopped.
    m_HoverSound = PlaySoundByName(m_ProfileOverSound);
}

void CProfileDialog::OnProfileLabelLeave(const SEventCallInfo& call)
{
    if (std::shared_ptr<ISoundInstance> sound = std::move(m_HoverSound))
        sound->Stop();
    const int32_t index = FindLabelIndex(call.m_Sender);
    std::shared_ptr<CLabel> label = LabelAt(index);
    if (!label || label->GetText().empty())
        return;
    if (static_cast<size_t>(index) < m_HoverEffects.size() && m_HoverEffects[static_cast<size_t>(index)])
        m_HoverEffects[static_cast<size_t>(index)]->StopEmitters();
}

void CProfileDialog::OnProfileLabelClick(const SEventCallInfo& call)
{
    const int32_t index = FindLabelIndex(call.m_Sender);
    std::shared_ptr<CLabel> label = LabelAt(index);
    // A label without a profile does nothing, silently.
    if (!label || label->GetText().empty())
        return;
    PickLabel(index);
    PlaySoundByName(m_ProfileClickSound);
}

void CProfileDialog::PickLabel(int32_t index)
{
    if (index < 0) {
        SelectLabel(-1);
    } else if (index == m_SelectedIndex) {
        // The second click on the selected label chooses it.
        ActivateProfile(m_SelectedIndex);
        Close(false, kFadeSeconds);
    } else {
        SelectLabel(index);
    }
}

// --- Buttons ---

void CProfileDialog::OnNewProfileClick(const SEventCallInfo&)
{
    PlayClickSound();
    if (m_ListedCount < static_cast<int32_t>(m_ProfileLabels.size())) {
        Close(false, kFadeSeconds);
        OpenNewProfileDialog(GetHierarchy());
    } else {
        OpenListFullInfo(GetHierarchy());
    }
}

void CProfileDialog::OnDeleteProfileClick(const SEventCallInfo&)
{
    PlayClickSound();
    if (m_SelectedIndex < 0)
        OpenNoProfileSelectedInfo(GetHierarchy());
    else
        OpenDeleteQuestion(GetHierarchy());
}

void CProfileDialog::OnSelectProfileClick(const SEventCallInfo&)
{
    PlayClickSound();
    if (m_SelectedIndex < 0) {
        OpenNoProfileSelectedInfo(GetHierarchy());
        return;
    }
    Close(false, kFadeSeconds);
    ActivateProfile(m_SelectedIndex);
}

// --- Other dialogs ---

void CProfileDialog::OpenByClass(const char* className, const std::shared_ptr<IHierarchy>& opener)
{
    if (std::shared_ptr<CDialog> dialog = FindDialogByClass(className))
        dialog->Open(opener, kFadeSeconds);
}

void CProfileDialog::OpenNewProfileDialog(const std::shared_ptr<IHierarchy>& opener)
{
    std::shared_ptr<CDialog> dialog = FindDialogByClass("CCreateNewProfileDialog");
    if (!dialog)
        return;
    dialog->ConnectTrigger("OnHide", LockSelf(), "OnNewProfileDialogHide");
    dialog->Open(opener, kFadeSeconds);
}

void CProfileDialog::OpenDeleteQuestion(const std::shared_ptr<IHierarchy>& opener)
{
    OpenByClass("CQuestionDeleteProfileDialog", opener);
}

void CProfileDialog::OpenListFullInfo(const std::shared_ptr<IHierarchy>& opener)
{
    OpenByClass("CInfoListFullDialog", opener);
}

void CProfileDialog::OpenNoProfileSelectedInfo(const std::shared_ptr<IHierarchy>& opener)
{
    OpenByClass("CInfoNoProfileSelectedDialog", opener);
}

void CProfileDialog::OnNewProfileDialogHide(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("OnHide", LockSelf(), "OnNewProfileDialogHide");
    auto created = std::dynamic_pointer_cast<CCreateNewProfileDialog>(call.m_Sender);
    if (created && created->IsProfileCreated() && m_ListedCount == 1)
        if (std::shared_ptr<IProfileManager> manager = CurrentProfileManager())
            manager->NotifyPlatformService();
}

// --- Creating and deleting ---

bool CProfileDialog::CreateProfile(const std::string& name)
{
    if (m_ListedCount >= static_cast<int32_t>(m_ProfileLabels.size()))
        return false;
    std::shared_ptr<IProfileManager> manager = CurrentProfileManager();
    std::shared_ptr<IProfile> profile = manager ? manager->CreateProfile(name) : nullptr;
    if (!profile)
        return false;
    manager->SetActiveProfile(profile);
    RefreshProfileList();
    return true;
}

bool CProfileDialog::DeleteSelectedProfile(const std::shared_ptr<IHierarchy>& opener)
{
    if (m_SelectedIndex < 0)
        return false;
    std::shared_ptr<IProfileManager> manager = CurrentProfileManager();
    std::shared_ptr<IProfile> profile = manager ? manager->GetProfile(m_SelectedIndex) : nullptr;
    if (!profile)
        return false;
    const bool deleted = manager->DeleteProfile(profile);
    RefreshProfileList();
    if (m_ListedCount == 0) {
        Close(false, kFadeSeconds);
        OpenNewProfileDialog(opener);
    }
    return deleted;
}

// --- The check ---

void CProfileDialog::Open(const std::shared_ptr<IHierarchy>& map, float seconds)
{
    if (!m_CheckDone && CheckProfiles(map))
        return;
    CDialog::Open(map, seconds);
}

bool CProfileDialog::CheckProfiles(const std::shared_ptr<IHierarchy>& opener)
{
    ShowCorruptedProfiles(opener);
    m_CheckDone = true;
    RefreshProfileList();
    if (m_CorruptedDialogOpen || m_ListedCount != 0) {
        if (std::shared_ptr<IProfileManager> manager = CurrentProfileManager())
            manager->NotifyPlatformService();
        return m_CorruptedDialogOpen;
    }
    OpenNewProfileDialog(opener);
    return true;
}

void CProfileDialog::ShowCorruptedProfiles(const std::shared_ptr<IHierarchy>& opener)
{
    auto report = std::dynamic_pointer_cast<CInfoCorruptedProfilesDialog>(
        FindDialogByClass("CInfoCorruptedProfilesDialog"));
    std::shared_ptr<IProfileManager> manager = CurrentProfileManager();
    // Each with its place in the list as read, which the report and the log name.
    std::vector<std::pair<std::shared_ptr<IProfile>, int32_t>> corrupted;
    const int32_t count = manager ? manager->GetProfileCount() : 0;
    for (int32_t index = 0; index < count; ++index) {
        std::shared_ptr<IProfile> profile = manager->GetProfile(index);
        if (!profile || !profile->IsCorrupted())
            continue;
        corrupted.emplace_back(profile, index + 1);
        // Positions only: a corrupted profile's name cannot be trusted.
        if (report) {
            const std::string text = LocalText("CORRUPTED_PROFILE_NAME");
            char line[32];
            std::snprintf(line, sizeof(line), " %d", index + 1);
            report->AddProfileLine(text + line);
        }
    }
    // A save that still reads is the player's game: it stays on disk.
    for (const auto& [profile, position] : corrupted)
        manager->RemoveDamagedProfile(profile, position);
    if (report && !corrupted.empty()) {
        report->Open(opener, kFadeSeconds);
        report->ConnectTriggerOnce("OnHide", LockSelf(), "OnCorruptedProfilesHide");
        m_CorruptedDialogOpen = true;
    } else {
        m_CorruptedDialogOpen = false;
    }
}

void CProfileDialog::OnCorruptedProfilesHide(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("OnHide", LockSelf(), "OnCorruptedProfilesHide");
    m_CorruptedDialogOpen = false;
    RefreshProfileList();
    if (m_ListedCount != 0) {
        if (std::shared_ptr<IProfileManager> manager = CurrentProfileManager())
            manager->NotifyPlatformService();
        return;
    }
    auto sender = std::dynamic_pointer_cast<CHierarchyObject>(call.m_Sender);
    OpenNewProfileDialog(sender ? sender->GetHierarchy() : GetHierarchy());
}

// --- Fonts ---

std::vector<std::string> CProfileDialog::NameFonts() const
{
    std::vector<std::string> fonts;
    for (const reference_ptr<CLabel>& entry : m_ProfileLabels)
        if (std::shared_ptr<CLabel> label = entry.Get())
            fonts.push_back(label->GetFontName());
    if (std::shared_ptr<CLabel> label = m_ActiveNameLabel.Get())
        fonts.push_back(label->GetFontName());
    if (auto create = std::dynamic_pointer_cast<CCreateNewProfileDialog>(FindDialogByClass("CCreateNewProfileDialog")))
        fonts.push_back(create->GetEditBoxFontName());
    return fonts;
}

bool CProfileDialog::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName != kCharsetField)
        return CDialog::CollectTextKeys(fieldName, edition, keys);
    for (std::string& font : NameFonts())
        keys.push_back(std::move(font));
    return true;
}

void CProfileDialog::CollectFontTexts(FontTextList& texts)
{
    CDialog::CollectFontTexts(texts);
    for (std::string& font : NameFonts())
        texts.emplace_back(std::move(font), m_ValidCharset);
}

} // namespace Kelvo
