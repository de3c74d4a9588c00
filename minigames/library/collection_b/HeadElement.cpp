#include "minigames/library/collection_b/HeadElement.h"

#include "game/objects/GameObject.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/Movers.h"

namespace Kelvo {

namespace {

constexpr float kCorrectDistance = 5.0f;

} // namespace

CHeadElement::CHeadElement(const std::shared_ptr<CMinigameObject>& piece, bool firstTime) : CBaseMinigameElement(piece)
{
    if (firstTime && piece)
        piece->SetSavedPosition(piece->GetPosition());
}

vec2 CHeadElement::GetGlobalPosition() const
{
    std::shared_ptr<CMinigameObject> piece = GetObject();
    if (!piece)
        return vec2();
    if (auto walker = std::dynamic_pointer_cast<CPathWalker>(GetMover()))
        return walker->GetFinalPosition();
    return piece->GetPosition();
}

void CHeadElement::SetGlobalPosition(const vec2& place)
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->SetPosition(place);
}

vec2 CHeadElement::GetSavedPosition() const
{
    std::shared_ptr<CMinigameObject> piece = GetObject();
    return piece ? piece->GetSavedPosition() : vec2();
}

bool CHeadElement::IsDetached() const
{
    std::shared_ptr<CMinigameObject> piece = GetObject();
    return !piece || piece->HasNoTexture();
}

bool CHeadElement::IsCorrect() const
{
    if (!GetObject())
        return true;
    if (IsDetached())
        return false;
    return (GetGlobalPosition() - GetSavedPosition()).Length() < kCorrectDistance;
}

void CHeadElement::SetGameObject(const std::shared_ptr<CGameObject>& receptacle)
{
    if (!receptacle || !receptacle->IsActive())
        return;
    m_Receptacle = receptacle;
    HideHead();
}

bool CHeadElement::CompleteInsertion()
{
    std::shared_ptr<CGameObject> receptacle = m_Receptacle.lock();
    if (!receptacle || receptacle->IsActive())
        return false;
    m_Receptacle.reset();
    ShowHead();
    receptacle->SetNoInput(true);
    return true;
}

bool CHeadElement::IsMissing() const
{
    std::shared_ptr<CGameObject> receptacle = m_Receptacle.lock();
    return receptacle && receptacle->IsActive();
}

void CHeadElement::HideHead()
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->ClearTexture();
}

void CHeadElement::ShowHead()
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->RestoreDefaultTexture();
}

} // namespace Kelvo
