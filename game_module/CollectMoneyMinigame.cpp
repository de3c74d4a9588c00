#include "game_module/CollectMoneyMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/Widget.h"

#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CVXCollectMoneyMinigame, 0)

namespace {

std::string ClosedAreaName(int number)
{
    return "Grab Closed Area " + std::to_string(number);
}

} // namespace

bool CVXCollectMoneyMinigame::DeclareClass(CClassDeclaration<CVXCollectMoneyMinigame>& c)
{
    using C = CVXCollectMoneyMinigame;
    c.Field<&C::m_JunkPileParent>("Junk pile parent");
    c.Field<&C::m_ClosedArea1>(ClosedAreaName(1));
    c.Field<&C::m_ClosedArea2>(ClosedAreaName(2));
    c.Field<&C::m_ClosedArea3>(ClosedAreaName(3));
    c.Field<&C::m_ClosedArea4>(ClosedAreaName(4));
    c.Function("JunkClicked", &C::JunkClicked);
    c.Function("JunkGrabStart", &C::JunkGrabStart);
    c.Function("JunkGrabEnd", &C::JunkGrabEnd);
    return true;
}

const reference_ptr<CWidget>& CVXCollectMoneyMinigame::ClosedArea(int index) const
{
    const reference_ptr<CWidget>* areas[kClosedAreaCount] = {&m_ClosedArea1, &m_ClosedArea2, &m_ClosedArea3,
                                                             &m_ClosedArea4};
    return *areas[index];
}

void CVXCollectMoneyMinigame::InitMinigame()
{
    std::vector<std::shared_ptr<CMinigameObject>> pieces;
    CollectMinigameObjects(pieces, m_JunkPileParent.Get());
    if (pieces.empty())
        return;
    const std::shared_ptr<CRttiClass> self = LockSelf();
    const std::shared_ptr<IInput> input = GetCurrentInput();
    // A touch device has no grab: a finger drags.
    const bool touch = input && input->HasTouch();
    for (const std::shared_ptr<CMinigameObject>& piece : pieces) {
        piece->SetOverCursorHand();
        piece->SetTextureCopy(false);
        // Tagged pieces stay where they lie; the map decides what their click does.
        piece->SetPieceFlagA(piece->GetTag().empty());
        piece->ConnectTriggerOnce("OnClick", self, "JunkClicked");
        if (touch) {
            piece->SetPieceFlagB(false);
        } else {
            piece->ConnectTriggerOnce("OnGrabStart", self, "JunkGrabStart");
            piece->ConnectTriggerOnce("OnGrabEnd", self, "JunkGrabEnd");
            piece->ConnectTriggerOnce("OnGrabCancel", self, "JunkGrabEnd");
        }
        piece->ConnectTriggerOnce("OnDragStart", self, "JunkGrabStart");
        piece->ConnectTriggerOnce("OnDragEnd", self, "JunkGrabEnd");
        piece->ConnectTriggerOnce("OnDragCancel", self, "JunkGrabEnd");
    }
}

void CVXCollectMoneyMinigame::JunkClicked(const SEventCallInfo& call)
{
    LiftPieceToTop(call.m_Sender);
}

void CVXCollectMoneyMinigame::JunkGrabStart(const SEventCallInfo& call)
{
    if (std::shared_ptr<CMinigameObject> piece = LiftPieceToTop(call.m_Sender))
        m_GrabStartPosition = piece->GetGlobalPosition();
}

void CVXCollectMoneyMinigame::JunkGrabEnd(const SEventCallInfo& call)
{
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (!piece)
        return;
    for (int i = 0; i < kClosedAreaCount; ++i) {
        if (IsPieceInArea(piece, ClosedArea(i).Get())) {
            piece->SetGlobalPosition(m_GrabStartPosition);
            return;
        }
    }
}

bool CVXCollectMoneyMinigame::IsPieceInArea(const std::shared_ptr<CMinigameObject>& piece,
                                            const std::shared_ptr<CWidget>& area)
{
    if (!piece || !area)
        return false;
    const vec2 local = area->GlobalToLocal(piece->GetGlobalPosition(), true);
    const rect bounds{0.0f, 0.0f, area->GetWidth(), area->GetHeight()};
    return bounds.Contains(local);
}

} // namespace Kelvo
