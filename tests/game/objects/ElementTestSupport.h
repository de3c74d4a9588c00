// Doubles and a fixture for the active and passive element tests: an action
// that accepts or refuses, a cursor and a HUD label that note what they are
// asked, a renderer whose images know the sizes of a few pictures, and a map
// with the item tests' noting inventory, whose held item the test chooses.
#pragma once

#include "game/objects/HUD.h"
#include "logic/actions/ActionLogic.h"
#include "tests/game/items/ItemTestSupport.h"
#include "tests/support/Scene2DDoubles.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <map>
#include <memory>
#include <string>

namespace Kelvo::Test {

// Notes its name, or "<name> probe" in probe mode, and answers m_Accepts:
// false stands for an action whose conditions fail.
class CElementTestAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CElementTestAction, CActionLogic)

public:
    bool Execute() override;
    bool ExecuteProbe() override;
    bool m_Accepts = true;
};

// Notes "cursor 4 id 7" besides the named requests.
class CElementCursor : public CItemsCursor
{
public:
    bool SetCursorById(int32_t priority, int32_t cursorId) override;
};

// Notes "context show Key" and "context hide".
class CElementContextLabel : public ICursorContextDisplay
{
public:
    void ShowCursorContext(const std::string& textKey, const color&, const std::string&) override;
    void HideCursorContext() override;
    std::string GetCursorContextFont() override { return "HudFont"; }
};

// An image with content when its picture is one of the sizes known.
class CSizedImage : public test::CRecordedDrawable
{
public:
    explicit CSizedImage(const std::map<std::string, vec2>& sizes) : m_Sizes(sizes) {}
    bool HasContent() override { return m_Sizes.count(m_Image) != 0; }
    float GetSourceWidth() override { return HasContent() ? m_Sizes.at(m_Image).x : 0.0f; }
    float GetSourceHeight() override { return HasContent() ? m_Sizes.at(m_Image).y : 0.0f; }

private:
    const std::map<std::string, vec2>& m_Sizes;
};

class CSizedImageRenderer : public test::CSceneRendererDouble
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override { return std::make_shared<CSizedImage>(m_Sizes); }
    std::map<std::string, vec2> m_Sizes{{"door_open.png", {64.0f, 32.0f}}, {"door.png", {40.0f, 80.0f}}};
};

class ElementFixture : public ItemFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An action under the owner's list (named "<list>_<name>").
    std::shared_ptr<CElementTestAction> AddListAction(const std::shared_ptr<CHierarchyObject>& owner,
                                                      const std::string& list, const std::string& name,
                                                      bool accepts = true);
    // An item the player holds.
    std::shared_ptr<CItem> Hold(const std::string& name, bool collectable);
    // A loaded HUD whose "Bad Use Item Action" notes "bad use".
    std::shared_ptr<CHUD> MakeHudWithBadUse();
    // The highlight settings of the kind, enabled with these times.
    void EnableGlow(size_t kind, float fadeIn, float fadeOut, float intensity);
    // Calls the object's reflected "UseOnObject" as the inventory does; false without one.
    static bool UseByName(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CItem>& item);

    std::shared_ptr<CElementCursor> m_ElementCursor = std::make_shared<CElementCursor>();
    std::shared_ptr<CElementContextLabel> m_Label = std::make_shared<CElementContextLabel>();
    std::shared_ptr<CSizedImageRenderer> m_Renderer = std::make_shared<CSizedImageRenderer>();
};

} // namespace Kelvo::Test
