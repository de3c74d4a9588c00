// Close-up contents: the logic objects that hold what a close-up shows. A
// full close-up, a pop-up picture over it and a small mini close-up differ
// in their scene node, sounds, close button and graphics. A content opens
// through its reflected "Show" (the sender is the opener, which fills in the
// opening record) and closes only through the scene that shows it.
#pragma once

#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Reference.h"
#include "game/objects/LogicObject.h"
#include "game/zoom/ZoomOpenParams.h"
#include "logic/actions/ZoomTargets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Kelvo {

class CZoomScene;

// The close-up content classes, told apart by their exact registered names.
inline constexpr const char* kZoomContentClass = "CZoomContent";
inline constexpr const char* kPopUpContentClass = "CPopUpContent";
inline constexpr const char* kMiniZoomContentClass = "CMiniZoomContent";

class CZoomContent : public CLogicObject, public IZoomContentHook, public IZoomExpiry
{
    KELVO_DECLARE_CLASS(CZoomContent, CLogicObject)

public:
    CZoomContent();
    ~CZoomContent() override;

    virtual void ActivateContent();
    // Ends the running found-item effects of a mini hidden-object inventory.
    virtual void FinishHOEffects();
    virtual void DeactivateContent();
    // Hidden, under the scene's node for its kind; the former parent is kept
    // in "Content Node" unless that names a node already.
    virtual void AttachToZoomNode(const std::shared_ptr<CZoomScene>& scene);
    virtual void DetachFromZoomNode();
    // The closing sound.
    virtual void PlayContentSound();
    bool IsExpired() override;
    void DecExpiredCounter() override;
    void FireExpiredIfLast() override;
    // Empty when none.
    virtual std::shared_ptr<CHierarchyObject2D> GetCloseButton();

    void SetAssumeShown(bool assume) override { m_AssumeShown = assume; }
    bool IsAssumeShown() override { return m_AssumeShown; }
    bool IsShown() override { return (m_ObjectFlags & ZOOM_CONTENT_FLAG_SHOWN) != 0; }

    void SetContentActive(bool active);
    bool ContainsHOInstance();
    // The first image button below the object (itself included), else the first button.
    static std::shared_ptr<CHierarchyObject2D> FindCloseButtonIn(const std::shared_ptr<CHierarchyObject>& object);
    // The first ancestor of exactly the class "CZoomScene".
    std::shared_ptr<CZoomScene> FindOwningScene() const;

    const SZoomOpenParams& GetOpenParams() const { return m_OpenParams; }
    SZoomOpenParams& OpenParams() { return m_OpenParams; }
    int32_t GetExpiredCounter() const { return m_ExpiredCounter; }
    std::shared_ptr<CHierarchyObject> GetContentNode() const { return m_ContentNode.Get(); }

    void Show(const SEventCallInfo& info) override;
    void ShowDirect() override;
    void Hide() override;
    bool IsVisibleInTree() override;
    bool IsInputEnabled() override;
    bool BlocksInput() override;
    bool IsActive() override;
    void OnLoad() override;
    void PreloadResources(bool fromFile) override;

protected:
    void SetSoundNames(const char* opening, const char* closing);

private:
    // Step 1 of the opening: the scene above, else the HUD map's scene for a shared content.
    std::shared_ptr<CZoomScene> FindSceneForShow();

    reference_ptr<CHierarchyObject> m_ContentNode;
    // The name it had there, when attaching had to free one.
    std::string m_HomeName;
    int32_t m_ExpiredCounter = -1;
    bool m_Shared = false;
    vec2 m_PositionOffset{0.0f, 0.0f};

    bool m_AssumeShown = false;
    std::string m_OpeningSound = "Zoom_in";
    std::string m_ClosingSound = "Zoom_out";
    SZoomOpenParams m_OpenParams;
    vec2 m_OpenedStart{0.0f, 0.0f};
    vec2 m_OpenedEnd{0.0f, 0.0f};
    bool m_OpenedHasEnd = false;
    bool m_OpenedScaleToOpener = false;
    bool m_OpenedHasOpenerSize = false;
    bool m_OpenedHasOpener = false;
    vec2 m_OpenedOpenerScale{1.0f, 1.0f};
    vec2 m_OpenedOpenerSize{0.0f, 0.0f};
};

// A picture that pops up over a zoom or a mini zoom; its graphics are only
// active while it shows.
class CPopUpContent : public CZoomContent
{
    KELVO_DECLARE_CLASS(CPopUpContent, CZoomContent)

public:
    CPopUpContent();
    ~CPopUpContent() override;

    void ShowGraphicObjects() override;
    void OnVisibilityChanged() override;
    std::shared_ptr<CHierarchyObject2D> GetCloseButton() override;

private:
    // "Force One Scene": kept open when the player goes where another
    // close-up scene serves; stored only when set.
    bool m_ForceOneScene = false;
};

// A small close-up whose close button lies beside its node.
class CMiniZoomContent : public CZoomContent
{
    KELVO_DECLARE_CLASS(CMiniZoomContent, CZoomContent)

public:
    CMiniZoomContent();
    ~CMiniZoomContent() override;

    std::shared_ptr<CHierarchyObject2D> GetCloseButton() override;
};

// The hidden-object inventories' finishing of pending found-item effects,
// installed by the hidden-object scenes.
void SetHOEffectsFinisher(std::function<void()> finisher);

} // namespace Kelvo
