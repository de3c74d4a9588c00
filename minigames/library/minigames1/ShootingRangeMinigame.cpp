#include "minigames/library/minigames1/ShootingRangeMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/PointerOverCursor.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

// ---- the minigame ----

KELVO_REGISTER_CLASS(CShootingRangeMinigame, 0)

bool CShootingRangeMinigame::DeclareClass(CClassDeclaration<CShootingRangeMinigame>& c)
{
    using C = CShootingRangeMinigame;
    c.Field<&C::m_FirstRow>("First row reference");
    c.Field<&C::m_SecondRow>("Second row reference");
    c.Field<&C::m_ThirdRow>("Third row reference");
    c.Field<&C::m_ShootingArea>("Shooting area reference");
    c.Field<&C::m_BulletsPanels>("Bullets Panels");
    c.Field<&C::m_CounterPanel>("Counter Panel");
    c.Field<&C::m_CounterTextures>("Counter Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter)
        .Describe("Name of the image files to be used as textures.");
    c.Field<&C::m_ScrollDistance>("Scroll distance").Describe("scroll distance in pixels");
    c.Function("ScrollFirstRow", &C::ScrollFirstRow);
    c.Function("ScrollSecondRow", &C::ScrollSecondRow);
    c.Function("ScrollThirdRow", &C::ScrollThirdRow);
    c.Function("ResetShootingArea", &C::ResetShootingArea);
    c.Field<&C::m_BulletsLeft>("Bullets left").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CowboysLeft>("Cowboys left").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnNoBulletsLeft");
    return true;
}

CShootingRangeMinigame::CShootingRangeMinigame() = default;

CShootingRangeMinigame::~CShootingRangeMinigame() = default;

void CShootingRangeMinigame::ScrollRow(const reference_ptr<CCowboyRow>& row)
{
    if (!IsActive())
        return;
    if (std::shared_ptr<CCowboyRow> resolved = row.Get())
        resolved->Scroll(m_ScrollDistance);
}

void CShootingRangeMinigame::ScrollFirstRow()
{
    ScrollRow(m_FirstRow);
}

void CShootingRangeMinigame::ScrollSecondRow()
{
    ScrollRow(m_SecondRow);
}

void CShootingRangeMinigame::ScrollThirdRow()
{
    ScrollRow(m_ThirdRow);
}

void CShootingRangeMinigame::ShowBullets()
{
    for (size_t i = 0; i < m_BulletsPanels.size(); ++i)
        if (std::shared_ptr<CPanel> panel = m_BulletsPanels[i].Get())
            panel->SetVisible(static_cast<int64_t>(i) < m_BulletsLeft);
}

void CShootingRangeMinigame::ResetShootingArea()
{
    std::shared_ptr<CPanel> counter = m_CounterPanel.Get();
    if (!IsActive() || !counter)
        return;
    m_BulletsLeft = kBullets;
    m_CowboysLeft = kCowboys;
    if (m_CounterTextures.size() > static_cast<size_t>(kCowboys))
        counter->SetTextureName(m_CounterTextures[kCowboys]);
    ShowBullets();
    for (const reference_ptr<CCowboyRow>* row : {&m_FirstRow, &m_SecondRow, &m_ThirdRow})
        if (std::shared_ptr<CCowboyRow> resolved = row->Get()) {
            resolved->ResetScroll(m_ScrollDistance);
            resolved->SetScrollLocked(false);
        }
    for (const auto& kept : m_Cowboys)
        if (std::shared_ptr<CCowboy> cowboy = kept.lock()) {
            cowboy->SetKilled(false);
            cowboy->SetVisible(true);
            cowboy->SetNoInput(false);
        }
    RefreshCowboysInput();
}

void CShootingRangeMinigame::RefreshCowboysInput()
{
    std::shared_ptr<CShootingArea> area = m_ShootingArea.Get();
    for (const auto& kept : m_Cowboys)
        if (std::shared_ptr<CCowboy> cowboy = kept.lock())
            cowboy->SetNoInput(!area || !cowboy->Overlaps(area, false));
}

void CShootingRangeMinigame::DisableCowboysInput()
{
    for (const auto& kept : m_Cowboys)
        if (std::shared_ptr<CCowboy> cowboy = kept.lock())
            cowboy->SetNoInput(true);
}

bool CShootingRangeMinigame::IsAnyRowScrolling()
{
    for (const reference_ptr<CCowboyRow>* row : {&m_FirstRow, &m_SecondRow, &m_ThirdRow})
        if (std::shared_ptr<CCowboyRow> resolved = row->Get(); resolved && resolved->IsFlying())
            return true;
    return false;
}

void CShootingRangeMinigame::Shoot()
{
    --m_BulletsLeft;
    ShowBullets();
    if (m_BulletsLeft == 0 && m_CowboysLeft > 0)
        FireActionList("OnNoBulletsLeft");
}

void CShootingRangeMinigame::CountKill()
{
    std::shared_ptr<CPanel> counter = m_CounterPanel.Get();
    if (!counter)
        return;
    if (--m_CowboysLeft == 0)
        FinishMinigame();
    if (m_CowboysLeft >= 0 && static_cast<size_t>(m_CowboysLeft) < m_CounterTextures.size())
        counter->SetTextureName(m_CounterTextures[static_cast<size_t>(m_CowboysLeft)]);
}

void CShootingRangeMinigame::CollectCowboys()
{
    CollectWeakDescendants(m_Cowboys, *this);
}

void CShootingRangeMinigame::InitMinigame()
{
    CollectCowboys();
}

// Every start begins a new game, except the first start of a game read back
// from a save: the bullets, the count, the felled cowboys and the rows were
// saved with it, so it goes on as it was.
void CShootingRangeMinigame::OnMinigameStart()
{
    const bool resumed = !m_StartedSinceLoad && !IsFirstTimeStarted();
    m_StartedSinceLoad = true;
    if (resumed)
        ShowBullets();
    else
        ResetShootingArea();
}

void CShootingRangeMinigame::FinishMinigame()
{
    if (IsActive())
        CBaseMinigame::FinishMinigame();
}

void CShootingRangeMinigame::PerformSkip()
{
    if (IsActive())
        FinishMinigame();
}

void CShootingRangeMinigame::Destroy()
{
    m_Cowboys.clear();
    CBaseMinigame::Destroy();
}

// ---- the shooting area ----

KELVO_REGISTER_CLASS(CShootingArea, 0)

bool CShootingArea::DeclareClass(CClassDeclaration<CShootingArea>& c)
{
    using C = CShootingArea;
    c.Field<&C::m_Cursor>("Cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_CustomCursor>("Custom Cursor").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    return true;
}

std::shared_ptr<CShootingRangeMinigame> CShootingArea::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CShootingArea::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    RequestPieceCursor(*this, m_Cursor, m_CustomCursor);
}

void CShootingArea::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    ReleasePieceCursor(m_Cursor);
}

void CShootingArea::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CShootingRangeMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || minigame->IsAnyRowScrolling())
        return;
    CPanel::OnClick(kind, position);
    // A miss with no bullets left still counts down below 0.
    minigame->Shoot();
}

// ---- the row ----

KELVO_REGISTER_CLASS(CCowboyRow, 0)

bool CCowboyRow::DeclareClass(CClassDeclaration<CCowboyRow>& c)
{
    using C = CCowboyRow;
    c.Field<&C::m_CurrentShift>("Current Shift").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ScrollLocked>("Scroll locked").Flags(FIELD_FLAG_MARKED);
    return true;
}

std::shared_ptr<CShootingRangeMinigame> CCowboyRow::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CCowboyRow::Scroll(float step)
{
    if (IsFlying())
        return;
    std::shared_ptr<CShootingRangeMinigame> minigame = GetMinigame();
    if (!minigame || m_ScrollLocked)
        return;
    const vec2 from = GetPosition();
    const bool home = m_CurrentShift == kLastShift;
    const vec2 to = home ? vec2(from.x + static_cast<float>(kLastShift) * step, from.y) : vec2(from.x - step, from.y);
    StartFlight(from, to, home ? kHomeSeconds : kStepSeconds, false, 0);
    minigame->DisableCowboysInput();
}

void CCowboyRow::OnFlightFinished()
{
    m_CurrentShift = m_CurrentShift == kLastShift ? 0 : m_CurrentShift + 1;
    if (std::shared_ptr<CShootingRangeMinigame> minigame = GetMinigame())
        minigame->RefreshCowboysInput();
}

void CCowboyRow::ResetScroll(float step)
{
    std::shared_ptr<CShootingRangeMinigame> minigame = GetMinigame();
    if (!minigame)
        return;
    // The shift a running flight brings must be counted before going home.
    FinishAnimations();
    const vec2 at = GetPosition();
    SetPosition(vec2(at.x + static_cast<float>(m_CurrentShift) * step, at.y));
    m_CurrentShift = 0;
    minigame->RefreshCowboysInput();
}

// ---- the cowboy ----

KELVO_REGISTER_CLASS(CCowboy, 0)

bool CCowboy::DeclareClass(CClassDeclaration<CCowboy>& c)
{
    using C = CCowboy;
    c.Field<&C::m_Cursor>("Cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_CustomCursor>("Custom Cursor").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_LeftCowboy>("Left cowboy");
    c.Field<&C::m_RightCowboy>("Right cowboy");
    c.Field<&C::m_Killed>("Killed").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnCowboyKilled");
    return true;
}

std::shared_ptr<CShootingRangeMinigame> CCowboy::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

std::shared_ptr<CCowboyRow> CCowboy::GetRow()
{
    return KeptAncestorOfClass(m_Row, *this);
}

void CCowboy::Kill()
{
    std::shared_ptr<CShootingRangeMinigame> minigame = GetMinigame();
    if (!minigame || IsNoInput() || m_Killed)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    minigame->CountKill();
    FireActionList("OnCowboyKilled");
    SetNoInput(true);
    m_Killed = true;
}

void CCowboy::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    RequestPieceCursor(*this, m_Cursor, m_CustomCursor);
}

void CCowboy::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    ReleasePieceCursor(m_Cursor);
}

void CCowboy::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    std::shared_ptr<CShootingRangeMinigame> minigame = GetMinigame();
    std::shared_ptr<CCowboyRow> row = GetRow();
    if (!minigame || !minigame->IsActive() || !row || minigame->GetBulletsLeft() <= 0)
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    minigame->Shoot();
    Kill();
    if (std::shared_ptr<CCowboy> left = m_LeftCowboy.Get())
        left->Kill();
    if (std::shared_ptr<CCowboy> right = m_RightCowboy.Get())
        right->Kill();
    row->SetScrollLocked(true);
}

} // namespace Kelvo
