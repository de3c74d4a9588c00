#include "minigames/library/collection_b/CollectMoneyMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/SoundFileFilter.h"
#include "minigames/library/collection_b/ClosedArea.h"
#include "platform/input/GestureEventInfo.h"
#include "widgets/Widget.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCollectMoneyMinigame, 0)

namespace {

// Older maps held numbered areas: "Grab Closed Area 1" and on.
constexpr const char* kLegacyAreaPrefix = "Grab Closed Area ";

// Each piece event and the handler it is wired to.
constexpr std::pair<const char*, const char*> kJunkHandlers[] = {
    {"OnClick", "JunkClicked"},         {"OnGrabStart", "JunkGrabStart"}, {"OnGrabEnd", "JunkGrabEnd"},
    {"OnGrabCancel", "JunkGrabEnd"},    {"OnDragStart", "JunkDragStart"}, {"OnDragEnd", "JunkDragEnd"},
    {"OnDragCancel", "JunkDragEnd"},
};

} // namespace

bool CCollectMoneyMinigame::DeclareClass(CClassDeclaration<CCollectMoneyMinigame>& c)
{
    using C = CCollectMoneyMinigame;
    c.Field<&C::m_JunkPileParent>("Junk pile parent");
    c.Field<&C::m_GrabClosedAreas>("Grab Closed Area");
    c.Field<&C::m_GrabSound>("GrabSound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_DropSound>("DropSound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Function("JunkClicked", &C::JunkClicked);
    c.Function("JunkDragStart", &C::JunkDragStart);
    c.Function("JunkDragEnd", &C::JunkDragEnd);
    c.Function("JunkGrabStart", &C::JunkGrabStart);
    c.Function("JunkGrabEnd", &C::JunkGrabEnd);
    return true;
}

std::shared_ptr<CClassField> CCollectMoneyMinigame::GetLegacyField(const std::string& name, const std::string& group,
                                                                   bool& wholeValue)
{
    const std::string prefix = kLegacyAreaPrefix;
    if (group.empty() && name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
        // Each numbered area becomes one more entry, in the order read.
        wholeValue = false;
        return FieldOf<&CCollectMoneyMinigame::m_GrabClosedAreas>();
    }
    return CBaseMinigame::GetLegacyField(name, group, wholeValue);
}

void CCollectMoneyMinigame::InitMinigame()
{
    std::vector<std::shared_ptr<CMinigameObject>> pieces;
    CollectMinigameObjects(pieces, m_JunkPileParent.Get());
    const std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& piece : pieces) {
        piece->SetOverCursorHand();
        piece->SetTextureCopy(true);
        // A tagged piece stays where it lies and answers the first touch.
        const bool movable = piece->GetTag().empty();
        piece->SetPieceFlagA(movable);
        piece->SetPieceFlagB(movable);
        piece->SetAcceptFirstTouch(!movable);
        for (const auto& [event, handler] : kJunkHandlers)
            piece->ConnectTriggerOnce(event, self, handler);
    }
}

void CCollectMoneyMinigame::JunkClicked(const SEventCallInfo& call)
{
    LiftPieceToTop(call.m_Sender);
}

void CCollectMoneyMinigame::JunkDragStart(const SEventCallInfo& call)
{
    if (std::shared_ptr<CMinigameObject> piece = LiftPieceToTop(call.m_Sender))
        m_DragStartPos = piece->GetGlobalPosition();
    PlaySoundNamed(m_GrabSound);
}

void CCollectMoneyMinigame::JunkGrabStart(const SEventCallInfo& call, SGrabGestureEventInfo* grab)
{
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    // The held look is for a piece under a finger (a grab record from a touch).
    if (piece && grab && grab->targetCode == GESTURE_TARGET_TOUCH)
        piece->SetState(true);
    JunkDragStart(call);
}

void CCollectMoneyMinigame::JunkGrabEnd(const SEventCallInfo& call, SGrabGestureEventInfo* grab)
{
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (piece && grab)
        piece->SetGlobalPosition(grab->position + grab->grabOffset);
    JunkDragEnd(call);
}

void CCollectMoneyMinigame::JunkDragEnd(const SEventCallInfo& call)
{
    auto piece = std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
    if (!piece)
        return;
    piece->SetState(false);
    piece->SetGlobalPosition(FindRestingPlace(m_DragStartPos, piece->GetGlobalPosition()));
    PlaySoundNamed(m_DropSound);
}

vec2 CCollectMoneyMinigame::FindRestingPlace(const vec2& start, const vec2& end) const
{
    const vec2 way = end - start;
    const vec2 side = way * kSideStep;
    for (int k = 0; k <= kReturnSteps; ++k) {
        const float share = static_cast<float>(kReturnSteps - k) / static_cast<float>(kReturnSteps);
        const vec2 along = start + way * share;
        const vec2 candidates[] = {along, vec2(along.x, along.y - side.y), vec2(along.x - side.x, along.y)};
        for (const vec2& point : candidates)
            if (!IsInAnyClosedArea(point))
                return point;
    }
    return start;
}

bool CCollectMoneyMinigame::IsInAnyClosedArea(const vec2& point) const
{
    for (const auto& area : m_GrabClosedAreas)
        if (IsInClosedArea(point, area))
            return true;
    return false;
}

void CCollectMoneyMinigame::PlaySoundNamed(const std::string& name) const
{
    if (!name.empty())
        PlaySoundByName(name);
}

} // namespace Kelvo
