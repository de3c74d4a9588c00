#include "minigames/library/minigames1/LettersMinigame.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/Panel.h"

namespace Kelvo {

namespace {

template <class T>
void CollectOfType(const std::shared_ptr<IHierarchy>& map, std::vector<std::weak_ptr<T>>& list)
{
    const std::vector<std::shared_ptr<T>> found = FindMapObjectsOfType<T>(map);
    list.assign(found.begin(), found.end());
}

} // namespace

// ---- the letter ----

KELVO_REGISTER_CLASS(CLetterItem, 0)

bool CLetterItem::DeclareClass(CClassDeclaration<CLetterItem>& c)
{
    using C = CLetterItem;
    c.Field<&C::m_SecondTextureName>("Second Texture Name")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All image formats "
                    "(*.dds *.jpg *.jpeg *.png)")
        .Describe("Name of the image file to be used as a second texture for this object.");
    c.Field<&C::m_SpecialName>("Special Name");
    return true;
}

// ---- the box ----

KELVO_REGISTER_CLASS(CLetterItemBox, 0)

bool CLetterItemBox::DeclareClass(CClassDeclaration<CLetterItemBox>& c)
{
    using C = CLetterItemBox;
    c.Field<&C::m_Special>("Special Box");
    c.Field<&C::m_LetterDisplayPanel>("Display Panel");
    for (const char* name :
         {"OnGoodItemInsertedAndFlightFinished", "OnItemInsertedToEmptyBox", "OnItemInsertedToBoxWithOtherObject"})
        c.EventField(name);
    return true;
}

void CLetterItemBox::SetLetterDisplayPanel(const std::shared_ptr<CPanel>& panel)
{
    m_LetterDisplayPanel = reference_ptr<CPanel>(panel);
}

std::shared_ptr<CLetterItem> CLetterItemBox::InsertedLetter() const
{
    return std::dynamic_pointer_cast<CLetterItem>(GetInsertedCItem());
}

bool CLetterItemBox::HoldsWantedLetter() const
{
    std::shared_ptr<CLetterItem> letter = InsertedLetter();
    return letter && IsGoodItemName(letter->GetSpecialName());
}

bool CLetterItemBox::IsInsertedItemFlying() const
{
    std::shared_ptr<CItem> item = GetInsertedCItem();
    return item && item->IsInFlight();
}

void CLetterItemBox::RaiseGoodLetterEvent(const CLetterItem& letter)
{
    if (!letter.GetSpecialName().empty() && IsGoodItemName(letter.GetSpecialName()))
        FireActionList("OnGoodItemInsertedAndFlightFinished");
}

bool CLetterItemBox::AcceptsItem(const std::shared_ptr<CItem>& item)
{
    // Runs on every offer, whatever the answer.
    if (auto letter = std::dynamic_pointer_cast<CLetterItem>(item)) {
        letter->SetIconImage(m_Special ? letter->GetSecondTextureName() : letter->GetTextureName());
        if (std::shared_ptr<CPanel> panel = m_LetterDisplayPanel.Get())
            panel->SetTextureName(letter->GetTextureName());
    }
    return CItemBox::AcceptsItem(item);
}

void CLetterItemBox::UseOnObject(const std::shared_ptr<CHierarchyObject>& item)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CItemBox::UseOnObject(item);
    if (std::shared_ptr<CLetterItem> letter = InsertedLetter()) {
        RaiseGoodLetterEvent(*letter);
        FireActionList("OnItemInsertedToBoxWithOtherObject");
    }
}

void CLetterItemBox::ItemReturnedToMap()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CItemBox::ItemReturnedToMap();
    if (std::shared_ptr<CLetterItem> letter = InsertedLetter()) {
        RaiseGoodLetterEvent(*letter);
        FireActionList("OnItemInsertedToEmptyBox");
    }
}

void CLetterItemBox::OnClick(int32_t kind, const vec2& position)
{
    if (!IsInsertedItemFlying())
        CItemBox::OnClick(kind, position);
}

void CLetterItemBox::GetExpectedGestures(GestureKindSet& kinds)
{
    if (!IsInsertedItemFlying())
        CItemBox::GetExpectedGestures(kinds);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CLettersMinigame, 0)

bool CLettersMinigame::DeclareClass(CClassDeclaration<CLettersMinigame>& c)
{
    using C = CLettersMinigame;
    c.Field<&C::m_FirstPartCompleted>("First part completed").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnFirstPartCompleted");
    return true;
}

bool CLettersMinigame::IsLetterInAnyBox(const std::shared_ptr<CLetterItem>& letter) const
{
    for (const std::weak_ptr<CLetterItemBox>& entry : m_Boxes)
        if (std::shared_ptr<CLetterItemBox> box = entry.lock(); box && box->GetInsertedItem() == letter)
            return true;
    return false;
}

bool CLettersMinigame::AreAllLettersInBoxes() const
{
    for (const std::weak_ptr<CLetterItem>& entry : m_Letters)
        if (std::shared_ptr<CLetterItem> letter = entry.lock(); letter && !IsLetterInAnyBox(letter))
            return false;
    return true;
}

bool CLettersMinigame::IsCurrentPartDone() const
{
    bool allGood = true;
    for (const std::weak_ptr<CLetterItemBox>& entry : m_Boxes) {
        std::shared_ptr<CLetterItemBox> box = entry.lock();
        if (box && box->IsSpecial() == m_FirstPartCompleted && box->WantsLetter() && !box->HoldsWantedLetter())
            allGood = false;
    }
    return allGood;
}

void CLettersMinigame::SwitchBoxes(bool specialOn)
{
    for (const std::weak_ptr<CLetterItemBox>& entry : m_Boxes)
        if (std::shared_ptr<CLetterItemBox> box = entry.lock())
            box->SetActive(box->IsSpecial() == specialOn);
}

bool CLettersMinigame::IsPartDone()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && map->IsEditorHierarchy()) || !IsActive() || IsFinished() || m_Boxes.empty())
        return false;
    return AreAllLettersInBoxes() && IsCurrentPartDone();
}

void CLettersMinigame::EndPart()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (m_FirstPartCompleted) {
        FinishMinigame();
        return;
    }
    m_FirstPartCompleted = true;
    SwitchBoxes(true);
    FireActionList("OnFirstPartCompleted");
}

void CLettersMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsPartDone())
        EndPart();
}

// A part done waits for the next frame's test: a save or a leave ends it
// first, so that the stored board holds what that frame would have shown.
bool CLettersMinigame::IsBusy(float& key)
{
    if (IsPartDone()) {
        key = 0.0f;
        return true;
    }
    return CBaseMinigame::IsBusy(key);
}

void CLettersMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    // The first part, then the second when its boxes are already filled.
    for (int part = 0; part < 2 && IsPartDone(); ++part)
        EndPart();
}

void CLettersMinigame::Destroy()
{
    m_Letters.clear();
    m_Boxes.clear();
    CBaseMinigame::Destroy();
}

void CLettersMinigame::FinishMinigame()
{
    for (const std::weak_ptr<CLetterItemBox>& entry : m_Boxes)
        if (std::shared_ptr<CLetterItemBox> box = entry.lock())
            box->SetActive(false);
    CBaseMinigame::FinishMinigame();
}

void CLettersMinigame::InitMinigame()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    CollectOfType(map, m_Letters);
    CollectOfType(map, m_Boxes);
}

void CLettersMinigame::OnMinigameStart()
{
    // A start in the second part (the room entered again) keeps its boxes:
    // the first part's boxes would leave the second unplayable.
    SwitchBoxes(m_FirstPartCompleted);
}

template <class Filter>
void CLettersMinigame::FillEmptyBoxes(std::vector<bool>& marked, Filter takes)
{
    for (const std::weak_ptr<CLetterItemBox>& entry : m_Boxes) {
        std::shared_ptr<CLetterItemBox> box = entry.lock();
        if (!box || box->GetInsertedItem())
            continue;
        for (size_t i = 0; i < m_Letters.size(); ++i) {
            std::shared_ptr<CLetterItem> letter = m_Letters[i].lock();
            if (marked[i] || !letter || !takes(*box, *letter))
                continue;
            // Marked once offered, whether or not the box took it.
            marked[i] = true;
            box->PlaceItem(std::static_pointer_cast<CItem>(letter));
            break;
        }
    }
}

void CLettersMinigame::PerformSkip()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    for (const std::weak_ptr<CLetterItemBox>& entry : m_Boxes)
        if (std::shared_ptr<CLetterItemBox> box = entry.lock())
            box->ForgetInsertedItem();
    std::vector<bool> marked(m_Letters.size(), false);
    FillEmptyBoxes(marked, [](const CLetterItemBox& box, const CLetterItem& letter) {
        return letter.GetSpecialName() == box.GetGoodItemPattern();
    });
    FillEmptyBoxes(marked, [](const CLetterItemBox&, const CLetterItem&) { return true; });
    FinishMinigame();
}

} // namespace Kelvo
