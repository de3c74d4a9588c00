#include "minigames/library/collection_a/TableWareMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/objects/ActiveElement.h"
#include "logic/actions/ItemTargets.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/library/collection_a/ContainerContents.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/WidgetImage.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>

namespace Kelvo {

namespace {

// The piece at the other list's index of the piece's own; empty past either end.
std::shared_ptr<CMinigameObject> PartnerOf(const std::shared_ptr<CMinigameObject>& piece,
                                           const std::vector<std::shared_ptr<CMinigameObject>>& own,
                                           const std::vector<std::shared_ptr<CMinigameObject>>& other)
{
    auto found = std::find(own.begin(), own.end(), piece);
    if (!piece || found == own.end())
        return nullptr;
    const size_t index = static_cast<size_t>(found - own.begin());
    return index < other.size() ? other[index] : nullptr;
}

} // namespace

KELVO_REGISTER_CLASS(CTableWareMinigame, 0)

template <size_t N>
reference_ptr<CActiveElement>* CTableWareMinigame::CutleryAEField(CRttiClass* object)
{
    return &static_cast<CTableWareMinigame*>(object)->m_CutleryAE[N];
}

template <size_t N>
reference_ptr<CMinigameObject>* CTableWareMinigame::CutleryToTurnOnField(CRttiClass* object)
{
    return &static_cast<CTableWareMinigame*>(object)->m_CutleryToTurnOn[N];
}

bool CTableWareMinigame::DeclareClass(CClassDeclaration<CTableWareMinigame>& c)
{
    using C = CTableWareMinigame;
    c.Field<&C::m_WrongCutleryRoot>("Wrong cutlery");
    c.Field<&C::m_GoodCutleryRoot>("Good cutlery");
    c.Field<&C::m_PlatesRoot>("Plates");
    c.Field<&C::m_PlatesPileRoot>("Plates pile");
    c.Field<&C::m_PlatesPileButton>("Plates pile button");
    c.Field<&C::m_BowlsRoot>("Bowls");
    c.Field<&C::m_BowlsPileRoot>("Bowls pile");
    c.Field<&C::m_BowlsPileButton>("Bowls pile button");
    c.Field<&C::m_PlateCursorTexture>("Plate Cursor tex").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BowlCursorTexture>("Bowl Cursor tex").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::CutleryAEField<0>>("Cutlery AE1");
    c.Field<&C::CutleryToTurnOnField<0>>("Cutlery to turn on1");
    c.Field<&C::CutleryAEField<1>>("Cutlery AE2");
    c.Field<&C::CutleryToTurnOnField<1>>("Cutlery to turn on2");
    c.Field<&C::CutleryAEField<2>>("Cutlery AE3");
    c.Field<&C::CutleryToTurnOnField<2>>("Cutlery to turn on3");
    c.Field<&C::CutleryAEField<3>>("Cutlery AE4");
    c.Field<&C::CutleryToTurnOnField<3>>("Cutlery to turn on4");
    c.Field<&C::CutleryAEField<4>>("Cutlery AE5");
    c.Field<&C::CutleryToTurnOnField<4>>("Cutlery to turn on5");
    c.Field<&C::CutleryAEField<5>>("Cutlery AE6");
    c.Field<&C::CutleryToTurnOnField<5>>("Cutlery to turn on6");
    c.Field<&C::CutleryAEField<6>>("Cutlery AE7");
    c.Field<&C::CutleryToTurnOnField<6>>("Cutlery to turn on7");
    c.Field<&C::CutleryAEField<7>>("Cutlery AE8");
    c.Field<&C::CutleryToTurnOnField<7>>("Cutlery to turn on8");
    c.EventField("OnSolvedSet_1");
    c.EventField("OnSolvedSet_2");
    c.EventField("OnSolvedSet_3");
    c.EventField("OnSolvedSet_4");
    c.EventField("OnSolvedSet_5");
    c.EventField("OnPlateInserted");
    c.Function("CutleryPressed", &C::CutleryPressed);
    c.Function("PlatePressed", &C::PlatePressed);
    c.Function("PlatePilePressed", &C::PlatePilePressed);
    c.Function("BowlPilePressed", &C::BowlPilePressed);
    c.Function("BowlPressed", &C::BowlPressed);
    return true;
}

CTableWareMinigame::CTableWareMinigame() = default;

CTableWareMinigame::~CTableWareMinigame() = default;

// ---- keys and sets ----

std::string CTableWareMinigame::GetCutleryKey(const std::string& textureName)
{
    std::string key = textureName;
    for (const char* word : {"wrong", "good"}) {
        const size_t at = key.find(word);
        if (at != std::string::npos)
            return key.erase(at, std::char_traits<char>::length(word));
    }
    return key;
}

bool CTableWareMinigame::IsInSet(const std::string& textureName, int set)
{
    const size_t dot = textureName.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    return textureName[dot - 1] == static_cast<char>('1' + set);
}

std::shared_ptr<CMinigameObject> CTableWareMinigame::FindTwin(const std::shared_ptr<CMinigameObject>& piece) const
{
    if (!piece)
        return nullptr;
    const std::string key = GetCutleryKey(piece->GetEffectiveTextureName());
    for (const auto* list : {&m_WrongCutlery, &m_GoodCutlery})
        for (const auto& other : *list)
            if (other && other != piece && GetCutleryKey(other->GetEffectiveTextureName()) == key)
                return other;
    return nullptr;
}

// ---- set-up ----

void CTableWareMinigame::InitMinigame()
{
    std::shared_ptr<CRttiClass> self = GetSelf();
    m_WrongCutlery.clear();
    m_GoodCutlery.clear();
    m_Plates.clear();
    m_PlatesPile.clear();
    m_Bowls.clear();
    m_BowlsPile.clear();
    CollectContainerPieces(m_WrongCutlery, m_WrongCutleryRoot, self, "CutleryPressed");
    CollectContainerPieces(m_GoodCutlery, m_GoodCutleryRoot, self, "CutleryPressed");
    CollectContainerPieces(m_Plates, m_PlatesRoot, self, "PlatePressed");
    CollectContainerPieces(m_PlatesPile, m_PlatesPileRoot);
    CollectContainerPieces(m_Bowls, m_BowlsRoot, self, "BowlPressed");
    CollectContainerPieces(m_BowlsPile, m_BowlsPileRoot);

    if (IsFirstTimeInitialized()) {
        // Wired once: the connections come back with the map.
        std::shared_ptr<CMinigameObject> plateButton = m_PlatesPileButton.Get();
        std::shared_ptr<CMinigameObject> bowlButton = m_BowlsPileButton.Get();
        if (plateButton && bowlButton) {
            plateButton->ConnectTriggerOnce("OnMouseLeftButtonDown", self, "PlatePilePressed");
            bowlButton->ConnectTriggerOnce("OnMouseLeftButtonDown", self, "BowlPilePressed");
        }
        for (const auto* list : {&m_Plates, &m_Bowls})
            for (const auto& place : *list)
                place->ClearTexture();
        DealCutlery();
    }

    SetPlacesOverCursor(true);
    for (const auto* list : {&m_GoodCutlery, &m_WrongCutlery})
        for (const auto& piece : *list)
            piece->SetOverCursorUse();
}

void CTableWareMinigame::SetPlacesOverCursor(bool on)
{
    for (const auto* list : {&m_PlatesPile, &m_BowlsPile, &m_Plates, &m_Bowls})
        SetPiecesOverCursor(*list, on);
}

void CTableWareMinigame::DealCutlery()
{
    for (const auto& piece : m_WrongCutlery)
        ToggleCutlery(piece);
    for (const auto& piece : m_GoodCutlery)
        if (NextRandom() % 10 > 4)
            ToggleCutlery(piece);
    for (const auto& reference : m_CutleryToTurnOn) {
        std::shared_ptr<CMinigameObject> piece = reference.Get();
        if (!piece)
            continue;
        if (!piece->IsVisibleInTree())
            piece = FindTwin(piece);
        if (piece)
            piece->ClearTexture();
    }
}

void CTableWareMinigame::ToggleCutlery(const std::shared_ptr<CMinigameObject>& piece)
{
    std::shared_ptr<CMinigameObject> twin = FindTwin(piece);
    if (!twin)
        return;
    piece->Hide();
    twin->ShowDirect();
}

void CTableWareMinigame::TurnOnCutlery()
{
    for (size_t n = 0; n < kTurnOnPairs; ++n) {
        std::shared_ptr<CActiveElement> element = m_CutleryAE[n].Get();
        std::shared_ptr<CMinigameObject> piece = m_CutleryToTurnOn[n].Get();
        if (!element || !piece || element->IsActive())
            continue;
        if (!piece->HasNoTexture())
            piece = FindTwin(piece);
        if (piece && piece->HasNoTexture())
            piece->RestoreDefaultTexture();
    }
}

// ---- handlers ----

bool CTableWareMinigame::HoldsInventoryItem() const
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    return inventory && inventory->GetSelectedItem();
}

void CTableWareMinigame::CutleryPressed(const SEventCallInfo& call)
{
    if (!IsActive() || HoldsInventoryItem())
        return;
    if (auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender))
        ToggleCutlery(piece);
}

void CTableWareMinigame::PlatePressed(const SEventCallInfo& call)
{
    if (!IsActive() || HoldsInventoryItem())
        return;
    auto plate = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (plate)
        PlaceOrTake(plate, GetBowlOfPlate(plate));
}

void CTableWareMinigame::BowlPressed(const SEventCallInfo& call)
{
    if (!IsActive() || HoldsInventoryItem())
        return;
    auto bowl = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (bowl)
        PlaceOrTake(GetPlateOfBowl(bowl), bowl);
}

std::shared_ptr<CMinigameObject> CTableWareMinigame::GetBowlOfPlate(const std::shared_ptr<CMinigameObject>& plate) const
{
    return PartnerOf(plate, m_Plates, m_Bowls);
}

std::shared_ptr<CMinigameObject> CTableWareMinigame::GetPlateOfBowl(const std::shared_ptr<CMinigameObject>& bowl) const
{
    return PartnerOf(bowl, m_Bowls, m_Plates);
}

void CTableWareMinigame::PlatePilePressed()
{
    PressPile(m_PlatesPile, m_HoldingPlate, m_HoldingBowl, m_PlateCursorTexture);
}

void CTableWareMinigame::BowlPilePressed()
{
    PressPile(m_BowlsPile, m_HoldingBowl, m_HoldingPlate, m_BowlCursorTexture);
}

void CTableWareMinigame::ReturnHeld(const std::vector<std::shared_ptr<CMinigameObject>>& pile, bool& holding)
{
    auto hidden = std::find_if(pile.begin(), pile.end(), [](const auto& piece) { return !piece->IsVisibleInTree(); });
    if (hidden != pile.end())
        (*hidden)->ShowDirect();
    holding = false;
    SetCustomCursorAtOrigin("");
    SetHoldFilter(false);
}

void CTableWareMinigame::PressPile(const std::vector<std::shared_ptr<CMinigameObject>>& pile, bool& holding,
                                   bool otherHeld, const std::string& cursor)
{
    if (!IsActive() || otherHeld || HoldsInventoryItem())
        return;
    if (holding) {
        ReturnHeld(pile, holding);
        return;
    }
    auto shown = std::find_if(pile.rbegin(), pile.rend(), [](const auto& piece) { return piece->IsVisibleInTree(); });
    if (shown != pile.rend()) {
        (*shown)->Hide();
        holding = true;
        SetCustomCursorAtOrigin(cursor);
    }
    SetHoldFilter(holding);
}

void CTableWareMinigame::PlaceOrTake(const std::shared_ptr<CMinigameObject>& plate,
                                     const std::shared_ptr<CMinigameObject>& bowl)
{
    if (!bowl)
        return;
    if (m_HoldingBowl) {
        if (!IsPiecePresent(bowl)) {
            bowl->RestoreDefaultTexture();
            m_HoldingBowl = false;
            SetCustomCursorAtOrigin("");
            bowl->SetNoInput(false);
            if (!plate || IsPiecePresent(plate)) {
                // The place is complete.
                bowl->SetNoInput(true);
                if (plate)
                    plate->SetNoInput(true);
            }
            FireActionList("OnPlateInserted");
        }
    } else if (!m_HoldingPlate) {
        if (IsPiecePresent(bowl)) {
            bowl->ClearTexture();
            m_HoldingBowl = true;
            SetCustomCursorAtOrigin(m_BowlCursorTexture);
            FireActionList("OnPlateInserted");
        } else if (IsPiecePresent(plate)) {
            plate->ClearTexture();
            m_HoldingPlate = true;
            SetCustomCursorAtOrigin(m_PlateCursorTexture);
            FireActionList("OnPlateInserted");
        }
    } else if (plate && !IsPiecePresent(plate) && !IsPiecePresent(bowl)) {
        plate->RestoreDefaultTexture();
        m_HoldingPlate = false;
        SetCustomCursorAtOrigin("");
        // Clicks go to the plate, which then takes the bowl.
        bowl->SetNoInput(true);
        FireActionList("OnPlateInserted");
    }
    SetHoldFilter(m_HoldingPlate || m_HoldingBowl);
    UpdatePileButtons();
}

void CTableWareMinigame::SetHoldFilter(bool held)
{
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    if (held)
        filter->AddBlockedClass("CGameObject", kFilterLayer);
    else
        filter->ClearEntry(kFilterLayer);
}

void CTableWareMinigame::UpdatePileButtons()
{
    auto anyShown = [](const std::vector<std::shared_ptr<CMinigameObject>>& pile) {
        return std::any_of(pile.begin(), pile.end(), [](const auto& piece) { return piece->IsVisibleInTree(); });
    };
    if (std::shared_ptr<CMinigameObject> button = m_PlatesPileButton.Get())
        button->SetNoInput(!(m_HoldingPlate || anyShown(m_PlatesPile)));
    if (std::shared_ptr<CMinigameObject> button = m_BowlsPileButton.Get())
        button->SetNoInput(!(m_HoldingBowl || anyShown(m_BowlsPile)));
}

// ---- frame and solution ----

void CTableWareMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsInToolsMap() || !IsActive() || IsFinished())
        return;
    TurnOnCutlery();
    if (IsSolved())
        FinishMinigame();
    CheckSolvedSets();
}

bool CTableWareMinigame::IsSolved() const
{
    for (const auto* list : {&m_Plates, &m_Bowls})
        for (const auto& place : *list)
            if (place->HasNoTexture())
                return false;
    return std::all_of(m_GoodCutlery.begin(), m_GoodCutlery.end(), &IsPiecePresent);
}

bool CTableWareMinigame::IsSetSolved(int set) const
{
    for (const auto* list : {&m_GoodCutlery, &m_Plates, &m_Bowls})
        for (const auto& piece : *list)
            if (IsInSet(piece->GetEffectiveTextureName(), set) && !IsPiecePresent(piece))
                return false;
    return true;
}

void CTableWareMinigame::CheckSolvedSets()
{
    for (int set = 0; set < kSetCount; ++set) {
        const bool solved = IsSetSolved(set);
        if (solved && !m_SetSolved[static_cast<size_t>(set)])
            FireActionList("OnSolvedSet_" + std::to_string(set + 1));
        m_SetSolved[static_cast<size_t>(set)] = solved;
    }
}

void CTableWareMinigame::DropHoldObject()
{
    // Called as the minigame stops or finishes, when it is no longer active:
    // the pile's own handler would refuse, leaving the piece lost and the
    // hold filter blocking every game object.
    if (m_HoldingPlate)
        ReturnHeld(m_PlatesPile, m_HoldingPlate);
    if (m_HoldingBowl)
        ReturnHeld(m_BowlsPile, m_HoldingBowl);
    CBaseMinigame::DropHoldObject();
}

void CTableWareMinigame::FinishMinigame()
{
    CBaseMinigame::FinishMinigame();
    SetPlacesOverCursor(false);
}

void CTableWareMinigame::PerformSkip()
{
    for (const auto* list : {&m_Plates, &m_Bowls, &m_GoodCutlery})
        for (const auto& piece : *list)
            piece->RestoreDefaultTexture();
    for (const auto& piece : m_WrongCutlery) {
        piece->RestoreDefaultTexture();
        ToggleCutlery(piece);
    }
}

} // namespace Kelvo
