// Comment presets: named looks (a font and a colour) that comments show
// their texts in, collected under one project node. The node last attached
// to a map is the one the game reads.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "logic/actions/CommentTargets.h"

#include <memory>
#include <optional>
#include <string>

namespace Kelvo {

class CCommentPreset : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CCommentPreset, CHierarchyObject)

public:
    CCommentPreset();
    ~CCommentPreset() override;

    const std::string& GetPresetName() const { return m_PresetName; }
    // Empty keeps the comment's font.
    const std::string& GetFontName() const { return m_FontName; }
    // All zeros keeps the comment's colour.
    const color& GetFontColor() const { return m_FontColor; }

private:
    std::string m_PresetName;
    std::string m_FontName;
    color m_FontColor{0.0f, 0.0f, 0.0f, 0.0f};
};

class CProject_CommentPresets : public CHierarchyObject, public ICommentPresetHolder
{
    KELVO_DECLARE_CLASS(CProject_CommentPresets, CHierarchyObject)

public:
    CProject_CommentPresets();
    ~CProject_CommentPresets() override;

    // Attached, the node becomes the game's preset holder.
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    // Stops being the holder, unless another node has taken over.
    void Destroy() override;

    // The first preset of the "Presets" list with the name exactly.
    std::shared_ptr<CCommentPreset> FindPreset(const std::string& name);
    std::optional<SCommentPreset> FindCommentPreset(const std::string& name) override;
};

} // namespace Kelvo
