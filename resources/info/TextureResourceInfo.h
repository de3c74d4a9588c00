// A texture of the project: the atlas settings of its tree node, the atlas
// groups and scene types of its uses, how it was named (texture field, other
// field, cursor), and the size and resolution its PNG header gives.
#pragma once

#include "resources/info/ResourceInfo.h"

namespace Kelvo {

class CTextureResourceInfo : public CResourceInfo
{
public:
    CTextureResourceInfo();

    // A PNG must have a readable header and, used by a cursor, stay out of
    // atlases; a JPEG must stay out of atlases. Other files pass.
    bool Check(const std::shared_ptr<IResourceBuildContext>& context) override;
    void AddUsage(const ProjectNodePtr& project, const ProjectNodePtr& node, const std::shared_ptr<IHierarchy>& map,
                  const ProjectNodePtr& object, const std::shared_ptr<IProperty>& property) override;
    void SetNode(const ProjectNodePtr& node) override;
    void WriteBack(const ProjectNodePtr& node) override;
    std::string GetNodeClassName() const override;
    std::string GetGroupName() const override;
    std::string GetGroupClassName() const override;
    // Only a texture kept out of atlases is built here; atlases are built elsewhere.
    void Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
               const std::string& variant) override;

    int32_t GetAtlasCategory() const { return m_AtlasCategory; }
    void SetAtlasCategory(int32_t category) { m_AtlasCategory = category; }
    bool IsExcludedFromAtlas() const { return m_ExcludeFromAtlas; }
    void SetExcludedFromAtlas(bool excluded) { m_ExcludeFromAtlas = excluded; }
    bool IsForcedToCommonGroup() const { return m_ForceCommonGroup; }
    void SetForcedToCommonGroup(bool forced) { m_ForceCommonGroup = forced; }
    // 1 divided by the node's atlas downscale factor.
    float GetScale() const { return m_Scale; }
    bool IsSharpenIfScaled() const { return m_SharpenIfScaled; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    float GetDpi() const { return m_Dpi; }
    const std::vector<std::string>& GetGroups() const { return m_Groups; }
    const std::vector<int32_t>& GetSceneTypes() const { return m_SceneTypes; }
    bool IsUsedByOtherField() const { return m_UsedByOtherField; }
    bool IsUsedByTextureField() const { return m_UsedByTextureField; }
    bool IsUsedByCursor() const { return m_UsedByCursor; }

private:
    bool CheckPng(const std::shared_ptr<IResourceBuildContext>& context);
    // The atlas group a use from that project node falls into.
    static std::string AtlasGroupOf(const ProjectNodePtr& node);

    int32_t m_AtlasCategory = 0;
    bool m_ExcludeFromAtlas = false;
    bool m_ForceCommonGroup = false;
    float m_Scale = 1.0f;
    bool m_SharpenIfScaled = true;
    int32_t m_Width = 100;
    int32_t m_Height = 100;
    float m_Dpi = 100.0f;
    std::vector<std::string> m_Groups;
    std::vector<int32_t> m_SceneTypes;
    bool m_UsedByOtherField = false;
    bool m_UsedByTextureField = false;
    bool m_UsedByCursor = false;
};

} // namespace Kelvo
