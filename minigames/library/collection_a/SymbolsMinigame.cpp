#include "minigames/library/collection_a/SymbolsMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "logic/actions/ItemTargets.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/library/collection_a/ContainerContents.h"
#include "platform/input/GestureEventInfo.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <strings.h>

namespace Kelvo {

namespace {

// A release this close to the pressed key is a press on the key itself; a
// grab lets go where the key is drawn, a drag with the panel's offset.
constexpr float kSamePlaceDragDistance = 30.0f;
constexpr float kSamePlaceGrabDistance = 60.0f;
constexpr int32_t kCursorPanelLayer = 13;
constexpr int32_t kCursorPanelBlendMode = 1;
constexpr const char* kCursorPanelName = "_SMG_CURSOR_PANEL_";

// Each default print position: a letter shifted by its digit; together they
// print "CAROLINE".
constexpr const char* kDefaultWord = "CAROLINE";
constexpr const char* kDefaultKey = "ayomkeja";
constexpr const char* kDefaultCode = "22321444";

bool Contains(const std::vector<std::shared_ptr<CMinigameObject>>& list, const std::shared_ptr<CRttiClass>& piece)
{
    return std::any_of(list.begin(), list.end(), [&piece](const auto& key) { return key == piece; });
}

// The index counted from the end; false past the list's start.
bool FromEnd(size_t count, size_t n, size_t& index)
{
    if (n >= count)
        return false;
    index = count - 1 - n;
    return true;
}

} // namespace

KELVO_REGISTER_CLASS(CSymbolsMinigame, 0)

bool CSymbolsMinigame::DeclareClass(CClassDeclaration<CSymbolsMinigame>& c)
{
    using C = CSymbolsMinigame;
    c.Field<&C::m_LettersRoot>("Letters");
    c.Field<&C::m_NumbersRoot>("Numbers");
    c.Field<&C::m_LabelsRoot>("Labels");
    c.Field<&C::m_LooseLettersRoot>("Loosen Letters");
    c.Field<&C::m_LooseNumbersRoot>("Loosen Numbers");
    c.Field<&C::m_LetterPrintTime>("Letter Print Time");
    c.Field<&C::m_ExpectedWord>("Expected word");
    c.Field<&C::m_Lever>("Lever");
    c.Field<&C::m_DragOffset>("Symbols Drag Offset");
    c.EventField("On Letters inserted");
    c.EventField("On Insert key");
    c.EventField("On Grab key");
    c.EventField("On lever pushed");
    c.Field<&C::m_CursorPanel>("Cursor Panel").Flags(FIELD_FLAG_MARKED);
    c.Function("ButtonLetterPressed", &C::ButtonLetterPressed);
    c.Function("ButtonNumberPressed", &C::ButtonNumberPressed);
    c.Function("LooseKeyPressed", &C::LooseKeyPressed);
    c.Function("Letter3Inserted", &C::Letter3Inserted);
    c.Function("Letter7Inserted", &C::Letter7Inserted);
    c.Function("LeverPushed", &C::LeverPushed);
    c.Function("OnMGOGrabStart", &C::OnMGOGrabStart);
    c.Function("OnMGOGrabEnd", &C::OnMGOGrabEnd);
    c.Function("OnMGOGrabCancel", &C::OnMGOGrabCancel);
    c.Function("OnMGOGrabUpdate", &C::OnMGOGrabUpdate);
    c.Function("OnMGODragStart", &C::OnMGODragStart);
    c.Function("OnMGODragEnd", &C::OnMGODragEnd);
    c.Function("OnMGODragUpdate", &C::OnMGODragUpdate);
    c.Function("OnMGGetExpectedGestures", &C::OnMGGetExpectedGestures);
    return true;
}

CSymbolsMinigame::CSymbolsMinigame()
    : m_ExpectedWord(kDefaultWord), m_SolutionKey(kDefaultKey), m_SolutionCode(kDefaultCode)
{
}

CSymbolsMinigame::~CSymbolsMinigame() = default;

// ---- keys ----

char CSymbolsMinigame::GetKeyChar(const std::shared_ptr<CMinigameObject>& key)
{
    if (!key)
        return 0;
    const std::string& name = key->GetEffectiveTextureName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? 0 : name[dot - 1];
}

char CSymbolsMinigame::CipherChar(char letter, char digit)
{
    // Byte arithmetic, as the machine's wheels count.
    signed char c = static_cast<signed char>(letter);
    if (c < 97)
        c = static_cast<signed char>(c + 32);
    unsigned char u = static_cast<unsigned char>(c + (digit - 48));
    if (u > 122)
        u = static_cast<unsigned char>(u - 26);
    return static_cast<char>(u - 32);
}

std::shared_ptr<CMinigameObject> CSymbolsMinigame::FindKeyByChar(const KeyList& list, char c, bool onlyMissing)
{
    for (const auto& key : list)
        if (GetKeyChar(key) == c && !(onlyMissing && IsPiecePresent(key)))
            return key;
    return nullptr;
}

std::shared_ptr<CMinigameObject> CSymbolsMinigame::FindMissingIn(const KeyList& list,
                                                                 const std::shared_ptr<CMinigameObject>& key) const
{
    if (!key || key->GetEffectiveTextureName().empty())
        return nullptr;
    return FindKeyByChar(list, GetKeyChar(key), true);
}

void CSymbolsMinigame::SwapTextures(const std::shared_ptr<CMinigameObject>& a, const std::shared_ptr<CMinigameObject>& b)
{
    const std::string first = a->GetEffectiveTextureName();
    const std::string second = b->GetEffectiveTextureName();
    a->SetTextureName(second);
    b->SetTextureName(first);
}

// ---- cursor panel ----

void CSymbolsMinigame::UpdateCursorPanel(const std::string& textureName)
{
    std::shared_ptr<CPanel> panel = m_CursorPanel.Get();
    if (!panel)
        return;
    panel->SetVisible(!textureName.empty());
    panel->SetTextureName(textureName);
    if (std::shared_ptr<CMinigameObject> held = m_HeldLetter ? m_HeldLetter : m_HeldNumber) {
        panel->SetWidth(held->GetWidth());
        panel->SetHeight(held->GetHeight());
    }
    panel->SetPivotInCenter(true);
}

void CSymbolsMinigame::UpdateCursorPanelForHand()
{
    std::shared_ptr<CMinigameObject> held = m_HeldLetter ? m_HeldLetter : m_HeldNumber;
    UpdateCursorPanel(held ? held->GetEffectiveTextureName() : std::string());
}

void CSymbolsMinigame::MoveCursorPanelTo(const vec2& globalPosition)
{
    if (std::shared_ptr<CPanel> panel = m_CursorPanel.Get())
        panel->SetGlobalPosition(globalPosition);
}

// ---- set-up ----

void CSymbolsMinigame::InitMinigame()
{
    m_Letters.clear();
    m_Numbers.clear();
    m_LooseKeys.clear();
    m_Labels.clear();
    CollectContainerPieces(m_Letters, m_LettersRoot);
    CollectContainerPieces(m_Numbers, m_NumbersRoot);
    CollectContainerPieces(m_LooseKeys, m_LooseLettersRoot);
    CollectContainerPieces(m_LooseKeys, m_LooseNumbersRoot);

    std::shared_ptr<CRttiClass> self = GetSelf();
    static const char* const kConnections[][2] = {
        {"OnGrabStart", "OnMGOGrabStart"}, {"OnGrabEnd", "OnMGOGrabEnd"},     {"OnGrabCancel", "OnMGOGrabCancel"},
        {"OnGrabUpdate", "OnMGOGrabUpdate"}, {"OnDragStart", "OnMGODragStart"}, {"OnDragEnd", "OnMGODragEnd"},
        {"OnDragCancel", "OnMGODragEnd"},  {"OnDragUpdate", "OnMGODragUpdate"},
        {"OnGetExpectedGestures", "OnMGGetExpectedGestures"},
    };
    for (const KeyList* list : {&m_Letters, &m_Numbers, &m_LooseKeys}) {
        for (const auto& key : *list) {
            key->SetFollowDrag(false);
            key->SetMoveWithDrag(false);
            for (const auto& connection : kConnections)
                key->ConnectTriggerOnce(connection[0], self, connection[1]);
            key->SetPieceFlagB(false);
            key->SetTextureCopy(true);
            key->SetPieceFlagA(false);
            key->SetExtraDragOffset(vec2(-30.0f, -30.0f));
        }
    }

    m_Labels = FindSubtreeObjectsOfType<CLabel>(m_LabelsRoot.Get());
    if (std::shared_ptr<CWidget> lever = m_Lever.Get())
        lever->ConnectTriggerOnce("OnClick", self, "LeverPushed");

    if (IsFirstTimeInitialized()) {
        for (size_t i = 0; i < m_LooseKeys.size(); ++i) {
            if (i >= 6)
                m_LooseKeys[i]->Hide();
            else
                m_LooseKeys[i]->ClearTexture();
        }
        // Spare letters lie loose instead.
        for (size_t i = m_Letters.size(); i-- > 0;) {
            if (i + kKeyboardSize >= m_Letters.size())
                continue;
            m_Letters[i]->Hide();
            if (std::shared_ptr<CMinigameObject> loose = FindMissingIn(m_LooseKeys, m_Letters[i])) {
                loose->ShowDirect();
                loose->RestoreDefaultTexture();
            }
        }
        for (size_t i = 0; i + kKeyboardSize < m_Numbers.size(); ++i)
            m_Numbers[i]->Hide();
    }
}

void CSymbolsMinigame::SetKeysPlayable(bool on)
{
    for (const KeyList* list : {&m_Letters, &m_Numbers, &m_LooseKeys}) {
        SetPiecesOverCursor(*list, on);
        for (const auto& key : *list) {
            key->SetPieceFlagB(on);
            key->SetTextureCopy(true);
            key->SetPieceFlagA(on);
        }
    }
}

void CSymbolsMinigame::OnMinigameStart()
{
    SetKeysPlayable(true);
    if (!m_CursorPanel.Get()) {
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        auto panel = map ? std::dynamic_pointer_cast<CPanel>(map->CreateObjectEx(kCursorPanelName, "CPanel", GetSelf()))
                         : nullptr;
        if (!panel)
            return;
        m_CursorPanel = reference_ptr<CPanel>(panel);
    }
    std::shared_ptr<CPanel> panel = m_CursorPanel.Get();
    panel->SetLayer(kCursorPanelLayer);
    panel->SetVisible(false);
    panel->SetNoInput(true);
    panel->SetPivotInCenter(true);
    panel->SetAlphaBlendMode(kCursorPanelBlendMode);
}

void CSymbolsMinigame::OnMapEnteredInPlay()
{
    // A map saved while the game plays comes back with it active: no start
    // runs again to make the keys playable.
    SetKeysPlayable(true);
}

void CSymbolsMinigame::OnMGGetExpectedGestures(const SEventCallInfo& call)
{
    if (!IsActive() || IsFinished())
        return;
    if (auto key = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender)) {
        const bool textured = !key->HasNoTexture();
        key->SetPieceFlagB(textured);
        key->SetPieceFlagA(textured);
    }
}

// ---- presses ----

bool CSymbolsMinigame::HoldsInventoryItem() const
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    return inventory && inventory->GetSelectedItem();
}

void CSymbolsMinigame::PressPlace(const std::shared_ptr<CMinigameObject>& place, std::shared_ptr<CMinigameObject>& held,
                                  const std::shared_ptr<CMinigameObject>& otherHeld)
{
    if (!place || !IsActive() || otherHeld || HoldsInventoryItem())
        return;
    if (!held) {
        if (IsPiecePresent(place)) {
            place->ClearTexture();
            held = place;
            FireActionList("On Grab key");
        }
    } else {
        const bool wasPresent = IsPiecePresent(place);
        SwapTextures(place, held);
        held->ClearTexture();
        if (place->HasNoTexture())
            place->RestoreDefaultTexture();
        if (wasPresent) {
            // The hand now holds the place's former key.
            FireActionList("On Grab key");
        } else {
            held.reset();
            FireActionList("On Insert key");
        }
    }
    UpdateCursorPanelForHand();
}

void CSymbolsMinigame::ButtonLetterPressed(const SEventCallInfo& call)
{
    PressPlace(std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender), m_HeldLetter, m_HeldNumber);
}

void CSymbolsMinigame::ButtonNumberPressed(const SEventCallInfo& call)
{
    PressPlace(std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender), m_HeldNumber, m_HeldLetter);
}

void CSymbolsMinigame::LooseKeyPressed(const SEventCallInfo& call)
{
    auto loose = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (!loose || !IsActive() || HoldsInventoryItem())
        return;
    if (IsPiecePresent(loose)) {
        std::shared_ptr<CMinigameObject> place;
        bool isLetter = false;
        if (!m_HeldNumber)
            place = FindMissingIn(m_Letters, loose);
        isLetter = place != nullptr;
        if (!place && !m_HeldLetter)
            place = FindMissingIn(m_Numbers, loose);
        if (!place)
            return;
        std::shared_ptr<CMinigameObject> held = m_HeldLetter ? m_HeldLetter : m_HeldNumber;
        if (held) {
            // The key in hand goes back to its own loose place, which is
            // this one now; a key with no loose place to go to is kept.
            std::shared_ptr<CMinigameObject> home = FindMissingIn(m_LooseKeys, held);
            if (!home)
                return;
            SwapTextures(loose, home);
            home->ClearTexture();
        } else {
            loose->ClearTexture();
        }
        m_HeldLetter = isLetter ? place : nullptr;
        m_HeldNumber = isLetter ? nullptr : place;
        FireActionList("On Grab key");
    } else {
        std::shared_ptr<CMinigameObject>& held = m_HeldLetter ? m_HeldLetter : m_HeldNumber;
        if (!held)
            return;
        std::shared_ptr<CMinigameObject> home = FindMissingIn(m_LooseKeys, held);
        if (!home)
            return;
        SwapTextures(loose, home);
        home->ClearTexture();
        loose->RestoreDefaultTexture();
        held.reset();
        FireActionList("On Insert key");
    }
    UpdateCursorPanelForHand();
}

void CSymbolsMinigame::Dispatch(const std::shared_ptr<CRttiClass>& piece)
{
    SEventCallInfo call{piece, nullptr};
    if (Contains(m_Letters, piece))
        ButtonLetterPressed(call);
    else if (Contains(m_Numbers, piece))
        ButtonNumberPressed(call);
    else if (Contains(m_LooseKeys, piece))
        LooseKeyPressed(call);
}

std::shared_ptr<CMinigameObject> CSymbolsMinigame::GestureTarget(const std::shared_ptr<CRttiClass>& sender,
                                                                 const vec2& position,
                                                                 const std::shared_ptr<CHierarchyObject>& under,
                                                                 float samePlaceDistance) const
{
    // Near its own place the key goes back there, even with nothing else
    // under the pointer (the taken key itself is never found under it).
    auto key = std::dynamic_pointer_cast<CMinigameObject>(sender);
    if (key) {
        const vec2 offset = position - key->GetGlobalPosition();
        if (offset.x * offset.x + offset.y * offset.y < samePlaceDistance * samePlaceDistance)
            return key;
    }
    return std::dynamic_pointer_cast<CMinigameObject>(under);
}

void CSymbolsMinigame::OnMGODragStart(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    // A finger drags with the device's offset, so the drop lands where the
    // player sees it and not under the finger.
    if (info && info->targetCode == GESTURE_TARGET_TOUCH) {
        IMesk* core = GetMeskInstance();
        std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
        info->grabOffset = porting ? porting->GetDragOffset() : vec2();
    }
    Dispatch(call.m_Sender);
    if (auto key = std::dynamic_pointer_cast<CHierarchyObject2D>(call.m_Sender))
        MoveCursorPanelTo(key->GetGlobalPosition());
}

void CSymbolsMinigame::OnMGODragUpdate(const SEventCallInfo&, SDragGestureEventInfo* info)
{
    if (info)
        MoveCursorPanelTo(info->position + m_DragOffset);
}

void CSymbolsMinigame::OnMGODragEnd(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    if (!info)
        return;
    Dispatch(GestureTarget(call.m_Sender, info->position, info->dropTarget ? info->dropTarget : info->widgetUnder,
                           kSamePlaceDragDistance));
    // A drag that let go of its key anywhere else puts it back.
    if (m_HeldLetter || m_HeldNumber)
        DropHoldObject();
}

void CSymbolsMinigame::OnMGOGrabStart(const SEventCallInfo& call, SGrabGestureEventInfo* info)
{
    if (info)
        info->grabOffset = vec2();
    Dispatch(call.m_Sender);
    if (auto key = std::dynamic_pointer_cast<CHierarchyObject2D>(call.m_Sender))
        MoveCursorPanelTo(key->GetGlobalPosition());
}

void CSymbolsMinigame::OnMGOGrabUpdate(const SEventCallInfo&, SGrabGestureEventInfo* info)
{
    if (info)
        MoveCursorPanelTo(info->position);
}

void CSymbolsMinigame::OnMGOGrabEnd(const SEventCallInfo& call, SGrabGestureEventInfo* info)
{
    if (!info)
        return;
    Dispatch(GestureTarget(call.m_Sender, info->position, info->dropTarget ? info->dropTarget : info->widgetUnder,
                           kSamePlaceGrabDistance));
    // A mouse grab goes on while a key is still in the hand (a swap left
    // one there), unless the right button ended it; any other end puts the
    // key back.
    if (info->targetCode == GESTURE_TARGET_MOUSE && (m_HeldLetter || m_HeldNumber) && info->button != 1)
        info->keepGrabbing = true;
    else
        DropHoldObject();
}

void CSymbolsMinigame::OnMGOGrabCancel(const SEventCallInfo&, SGrabGestureEventInfo*)
{
    DropHoldObject();
}

// ---- keys from the inventory ----

void CSymbolsMinigame::InsertInventoryKey(size_t n)
{
    if (IsActive() || IsFinished() || n == 0 || n > m_Letters.size())
        return;
    const std::shared_ptr<CMinigameObject>& slot = m_Letters[m_Letters.size() - n];
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    std::shared_ptr<CHierarchyObject> item = inventory ? inventory->GetSelectedItem() : nullptr;
    if (IsPiecePresent(slot) || !item || item->GetName().empty())
        return;
    std::shared_ptr<CMinigameObject> source = FindKeyByChar(m_Letters, item->GetName().back(), true);
    if (!source)
        return;
    inventory->InventoryDeselectItem(item);
    SwapTextures(source, slot);
    source->ClearTexture();
    slot->ShowDirect();
    slot->RestoreDefaultTexture();
    slot->SetNoInput(false);
    FireActionList("On Insert key");
}

void CSymbolsMinigame::CheckAllInserted()
{
    if (IsActive() || IsFinished())
        return;
    for (const KeyList* list : {&m_Letters, &m_Numbers}) {
        const size_t first = list->size() > kKeyboardSize ? list->size() - kKeyboardSize : 0;
        for (size_t i = first; i < list->size(); ++i)
            if (!IsPiecePresent((*list)[i]))
                return;
    }
    FireActionList("On Letters inserted");
}

// ---- printing ----

void CSymbolsMinigame::LeverPushed()
{
    if (m_HeldLetter || m_HeldNumber)
        return;
    StartPrinting();
}

void CSymbolsMinigame::StartPrinting()
{
    m_PrintTimer = 0.0f;
    m_Printing = true;
    m_PrintIndex = 0;
    FireActionList("On lever pushed");
}

void CSymbolsMinigame::PrintLetter(size_t n)
{
    size_t label = 0;
    size_t letter = 0;
    size_t number = 0;
    if (!FromEnd(m_Labels.size(), n, label) || !FromEnd(m_Letters.size(), n, letter) ||
        !FromEnd(m_Numbers.size(), n, number))
        return;
    const std::shared_ptr<CLabel>& target = m_Labels[label];
    if (!IsPiecePresent(m_Letters[letter]) || !IsPiecePresent(m_Numbers[number])) {
        target->SetTextKey("");
        return;
    }
    target->SetTextKey(std::string(1, CipherChar(GetKeyChar(m_Letters[letter]), GetKeyChar(m_Numbers[number]))));
    target->ShowDirect();
}

void CSymbolsMinigame::PrintAll()
{
    for (size_t n = 0; n < m_Labels.size() && n < m_Letters.size() && n < m_Numbers.size(); ++n)
        PrintLetter(n);
}

bool CSymbolsMinigame::IsWordCorrect() const
{
    std::string word;
    for (size_t i = m_Labels.size(); i-- > 0;)
        word += m_Labels[i]->GetText();
    return word.size() == m_ExpectedWord.size() && strcasecmp(word.c_str(), m_ExpectedWord.c_str()) == 0;
}

void CSymbolsMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsInToolsMap() || IsFinished())
        return;
    CheckAllInserted();
    if (!m_Printing)
        return;
    m_PrintTimer -= seconds;
    if (m_PrintTimer > 0.0f)
        return;
    PrintLetter(m_PrintIndex);
    ++m_PrintIndex;
    m_PrintTimer = m_LetterPrintTime;
    if (m_PrintIndex >= m_Labels.size()) {
        m_Printing = false;
        // A skip ends even when the map expects a word of its own.
        if (IsWordCorrect() || IsBeingSkipped())
            FinishMinigame();
    }
}

// ---- hand, skip and finish ----

void CSymbolsMinigame::ReturnKey(std::shared_ptr<CMinigameObject>& held, const KeyList& places)
{
    if (!held)
        return;
    std::shared_ptr<CMinigameObject> place = FindMissingIn(m_Letters, held);
    if (!place)
        place = FindMissingIn(m_Numbers, held);
    std::shared_ptr<CMinigameObject> loose = FindMissingIn(m_LooseKeys, held);
    if (place && place->IsVisibleInTree() && place->HasNoTexture()) {
        place->RestoreDefaultTexture();
    } else if (loose && loose->IsVisibleInTree() && loose->HasNoTexture()) {
        loose->RestoreDefaultTexture();
    } else {
        auto free = std::find_if(places.begin(), places.end(),
                                 [](const auto& key) { return key->IsVisibleInTree() && key->HasNoTexture(); });
        if (free != places.end()) {
            if (*free != held)
                SwapTextures(*free, held);
            (*free)->RestoreDefaultTexture();
        }
    }
    held.reset();
}

void CSymbolsMinigame::DropHoldObject()
{
    ReturnKey(m_HeldLetter, m_Letters);
    ReturnKey(m_HeldNumber, m_Numbers);
    UpdateCursorPanel("");
    CBaseMinigame::DropHoldObject();
}

void CSymbolsMinigame::PerformSkip()
{
    // Nothing stays in hand, so the print always starts.
    DropHoldObject();
    for (const auto& [places, solution] : {std::pair<const KeyList*, const std::string*>{&m_Letters, &m_SolutionKey},
                                           std::pair<const KeyList*, const std::string*>{&m_Numbers, &m_SolutionCode}}) {
        for (size_t n = 0; n < kKeyboardSize && n < places->size() && n < solution->size(); ++n) {
            const size_t index = places->size() - 1 - n;
            const std::shared_ptr<CMinigameObject>& place = (*places)[index];
            const char c = (*solution)[n];
            // Places set earlier in this loop keep their keys.
            const KeyList open(places->begin(), places->begin() + static_cast<std::ptrdiff_t>(index) + 1);
            if (std::shared_ptr<CMinigameObject> key = FindKeyByChar(open, c, false))
                if (key != place)
                    SwapTextures(key, place);
            place->RestoreDefaultTexture();
            place->ShowDirect();
            if (std::shared_ptr<CMinigameObject> loose = FindKeyByChar(m_LooseKeys, c, false))
                loose->Hide();
        }
    }
    StartPrinting();
}

bool CSymbolsMinigame::IsBusy(float& key)
{
    // A print under way is busy too: the labels are kept with the map, the print is not.
    return CBaseMinigame::IsBusy(key) || IsBeingSkipped() || (m_Printing && !IsFinished());
}

void CSymbolsMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    if (IsFinished() || (!IsBeingSkipped() && !m_Printing))
        return;
    PrintAll();
    m_Printing = false;
    if (IsWordCorrect() || IsBeingSkipped())
        FinishMinigame();
}

void CSymbolsMinigame::FinishMinigame()
{
    CBaseMinigame::FinishMinigame();
    SetKeysPlayable(false);
}

void CSymbolsMinigame::Destroy()
{
    m_Letters.clear();
    m_Numbers.clear();
    m_LooseKeys.clear();
    m_Labels.clear();
    m_HeldLetter.reset();
    m_HeldNumber.reset();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
