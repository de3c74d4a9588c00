// The minigame's hold on the HUD, the skip requests, the guidelines pop-up,
// the custom cursor with its input filter, and the text queries of the
// resource tools.
#include "minigames/framework/BaseMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/Stream.h"
#include "core/reflection/StreamBlock.h"
#include "core/reflection/EventCallInfo.h"
#include "game/objects/HUD.h"
#include "game/project/console/Console.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/CommentTargets.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/input/ActiveWidgetsFilter.h"

namespace Kelvo {

namespace {

constexpr const char* kPopUpContentClass = "CPopUpContent";
constexpr const char* kHelpTextField = "Help Text";
constexpr const char* kHelpTextKey = "HelpText_MG";
// The custom-data block of the kept skip progress; the panel's own is 1.
constexpr uint32_t kSkipProgressBlock = 4;

std::shared_ptr<IProfileManager> ProfileManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

} // namespace

// ---- the HUD ----

std::shared_ptr<CHUD> CBaseMinigame::GetHud() const
{
    return m_DontTouchHud ? nullptr : CHUD::GetInstance();
}

std::shared_ptr<IPlayerInventory> CBaseMinigame::GetInventory() const
{
    return m_DontTouchHud ? nullptr : GetPlayerInventory();
}

std::shared_ptr<CHUD> CBaseMinigame::GetHudOfThisMap() const
{
    std::shared_ptr<CHUD> hud = GetHud();
    return hud && hud->GetHierarchy() == GetHierarchy() ? hud : nullptr;
}

bool CBaseMinigame::IsHudMinigame() const
{
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    return hud && hud->GetMinigame().get() == this;
}

float CBaseMinigame::GetMinigameTime() const
{
    std::shared_ptr<IProfileManager> profiles = ProfileManager();
    auto profile = std::dynamic_pointer_cast<IDifficultyProfile>(profiles ? profiles->GetActiveProfile() : nullptr);
    switch (profile ? profile->GetDifficulty() : 0) {
    case 1:
        return m_AdvancedTime;
    case 2:
    case 3:
        return m_ExpertTime;
    default:
        return m_MinigameTime;
    }
}

bool CBaseMinigame::IsCheatModeActive()
{
    // An open developer console takes the keys.
    std::shared_ptr<IProfileManager> profiles = ProfileManager();
    return profiles && profiles->IsCheatModeOn() && !CConsole::IsOpenNow();
}

void CBaseMinigame::ShowMinigameHud()
{
    std::shared_ptr<CHUD> hud = GetHudOfThisMap();
    if (!hud)
        return;
    // A minigame in a hidden close-up waits until its content is shown.
    std::shared_ptr<CHierarchyObject> content = GetZoomContent();
    if (content && !content->IsVisibleInTree())
        return;
    hud->SetMinigame(GetMinigameTime(), GetSelf(), m_KeptSkipProgressTime);
    hud->ShowHelpText(m_HelpText);
}

void CBaseMinigame::RestoreHud(bool argument)
{
    if (!IsActive())
        return;
    std::shared_ptr<CHUD> hud = GetHudOfThisMap();
    if (!hud)
        return;
    // A minigame left before its skip button became usable goes on from there.
    m_KeptSkipProgressTime = hud->GetMgProgressTime();
    hud->SetHudMode(CHUD::HUD_MODE_INVENTORY, argument);
    ShowGuidelines(false, SEventCallInfo{});
}

bool CBaseMinigame::SaveCustomData(IStreamWriter& writer)
{
    CGameObject::SaveCustomData(writer);
    if (!(m_KeptSkipProgressTime > 0.0f))
        return true;
    const uint32_t header = BeginStreamBlock(kSkipProgressBlock, writer);
    writer.WriteFloat(m_KeptSkipProgressTime);
    EndStreamBlock(header, sizeof(float), writer);
    return true;
}

bool CBaseMinigame::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    CGameObject::LoadCustomData(reader, idMap);
    float kept = 0.0f;
    if (ReadStreamBlockHeader(kSkipProgressBlock, reader) >= sizeof(float) && reader.ReadFloat(kept) == 4 &&
        kept > 0.0f && kept < 1e6f)
        m_KeptSkipProgressTime = kept;
    return true;
}

bool CBaseMinigame::CanFinish()
{
    if (!IsActive() || m_Finished || m_DontTouchHud)
        return false;
    // The close-up holding the minigame must be open; a content that is no
    // logic object cannot say otherwise.
    std::shared_ptr<CHierarchyObject> owner = GetZoomContent();
    auto logic = std::dynamic_pointer_cast<CLogicObject>(owner);
    return !owner || !logic || logic->IsActive();
}

// ---- skip requests ----

void CBaseMinigame::RequestSkip()
{
    if (!IsActive() || m_Finished || m_SettlingForFinish)
        return;
    std::shared_ptr<CHUD> hud = GetHud();
    if (hud && hud->GetHierarchy() != GetHierarchy())
        return;
    // A piece carried as the cursor, or an item in the hand, comes first.
    if (m_CustomCursorShown)
        return;
    std::shared_ptr<IPlayerInventory> inventory = GetInventory();
    if (inventory && inventory->GetSelectedItem())
        return;
    SkipMinigame();
}

// ---- guidelines ----

std::shared_ptr<CVisibleObject> CBaseMinigame::GetGuidelinesPopup() const
{
    return std::dynamic_pointer_cast<CVisibleObject>(ResolveOfClass(m_GuidelinesPopup, kPopUpContentClass));
}

void CBaseMinigame::ShowGuidelines(bool show, const SEventCallInfo& call)
{
    std::shared_ptr<CVisibleObject> popup = GetGuidelinesPopup();
    if (!popup)
        return;
    if (!show)
        popup->Hide();
    else if (!m_BeingSkipped)
        popup->Show(call);
}

void CBaseMinigame::ToggleGuidelines(const SEventCallInfo& call)
{
    std::shared_ptr<CVisibleObject> popup = GetGuidelinesPopup();
    ShowGuidelines(popup && !popup->IsVisibleInTree(), call);
}

void CBaseMinigame::ShowGuidelines(const std::shared_ptr<CHierarchyObject>& popupSwitcher)
{
    ToggleGuidelines(SEventCallInfo{popupSwitcher, nullptr});
}

// ---- custom cursor and input filter ----

void CBaseMinigame::SetCustomCursor(const std::string& name, const vec2& hotSpot)
{
    const bool wasShown = m_CustomCursorShown;
    m_CustomCursorShown = !name.empty();
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursorFull(kCustomCursorPriority, name, vec2{1.0f, 1.0f}, hotSpot, 0.0f);
    if (m_CustomCursorShown == wasShown)
        return;
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    // While a piece is carried as the cursor, nothing leads away from the game.
    if (m_CustomCursorShown) {
        for (const char* blocked : {"CHierarchySwitcher", "CButton", "CImageButton"})
            filter->AddBlockedClass(blocked, kFilterLayer);
    } else {
        filter->ClearEntry(kFilterLayer);
    }
}

void CBaseMinigame::SetExclusiveMinigameInput(bool on)
{
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    filter->ClearEntry(kFilterLayer);
    if (!on)
        return;
    filter->AddBlockedClass("CWidget", kFilterLayer);
    filter->AddAllowedClass("CMinigameObject", kFilterLayer);
    filter->AddAllowedClass("CBaseMinigame", kFilterLayer);
}

// ---- text queries of the resource tools ----

bool CBaseMinigame::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    // The HUD shows the help text in a font of its own, whatever its key.
    if (fieldName != kHelpTextField)
        return CGameObject::CollectTextKeys(fieldName, edition, keys);
    keys.push_back(kHelpTextKey + GetEditionSuffix(edition));
    return true;
}

void CBaseMinigame::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    std::string font;
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    if (hud && hud->GetHelpLabelFont(font))
        texts.emplace_back(font, m_HelpText);
}

} // namespace Kelvo
