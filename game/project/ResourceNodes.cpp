#include "game/project/ResourceNodes.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "resources/info/ResourceNodeValues.h"

#include <type_traits>

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Resource, 10)
KELVO_REGISTER_CLASS(CProject_FontResource, 10)
KELVO_REGISTER_CLASS(CProject_SoundResource, 10)
KELVO_REGISTER_CLASS(CProject_VideoResource, 10)
KELVO_REGISTER_CLASS(CProject_TextureResource, 10)

namespace {

// Through the property, so that the change is reported and the node's own
// rules run again for it; a property writes only a value that differs.
template <typename T>
void SetThroughProperty(CHierarchyObject& node, const char* name, T value)
{
    std::shared_ptr<IProperty> property = node.FindProperty(name, "");
    if (!property)
        return;
    if constexpr (std::is_same_v<T, bool>)
        property->SetBool(value);
    else
        property->SetFloat(value);
}

} // namespace

bool CProject_Resource::DeclareClass(CClassDeclaration<CProject_Resource>&)
{
    return true;
}

bool CProject_FontResource::DeclareClass(CClassDeclaration<CProject_FontResource>&)
{
    return true;
}

bool CProject_SoundResource::DeclareClass(CClassDeclaration<CProject_SoundResource>& c)
{
    using C = CProject_SoundResource;
    c.Field<&C::m_SoundCategory>("Sound category").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CProject_VideoResource::DeclareClass(CClassDeclaration<CProject_VideoResource>& c)
{
    using C = CProject_VideoResource;
    c.Field<&C::m_ForceSourceFormat>("Force source format");
    c.Field<&C::m_SizeScale>("Size scale").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_BitrateScale>("Bitrate scale").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

float CProject_VideoResource::GetSizeScale() const
{
    return ClampVideoScale(m_SizeScale);
}

float CProject_VideoResource::GetBitrateScale() const
{
    return ClampVideoScale(m_BitrateScale);
}

void CProject_VideoResource::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CProject_Resource::OnPropertyChanged(field);
    using C = CProject_VideoResource;
    if (IsField<&C::m_ForceSourceFormat>(field)) {
        if (m_ForceSourceFormat) {
            SetThroughProperty(*this, "Size scale", 1.0f);
            SetThroughProperty(*this, "Bitrate scale", 1.0f);
        }
    } else if ((IsField<&C::m_SizeScale>(field) && m_SizeScale != 1.0f) ||
               (IsField<&C::m_BitrateScale>(field) && m_BitrateScale != 1.0f)) {
        SetThroughProperty(*this, "Force source format", false);
    }
}

bool CProject_TextureResource::DeclareClass(CClassDeclaration<CProject_TextureResource>& c)
{
    using C = CProject_TextureResource;
    c.Field<&C::m_ExcludeFromAtlas>("Exclude from atlas")
        .Describe("When this flag is set, the texture will not be stored in atlases, but added to packs as-is.");
    c.Field<&C::m_ForceCommonGroup>("Force common group")
        .Describe("When this flag is set, the texture will be stored in common group (i.e. HUD), instead of "
                  "automatic assignment to per-location atlas.");
    c.Field<&C::m_AtlasDownscale>("Atlas downscale factor").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_SharpenIfScaled>("Sharpen if scaled")
        .Describe("For now sharpen is always disabled when downsaling texture");
    c.Field<&C::m_AtlasCategory>("Atlas category").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

float CProject_TextureResource::GetScaleFactor() const
{
    return AtlasDownscaleFactor(m_AtlasDownscale);
}

void CProject_TextureResource::OnLoad()
{
    CProject_Resource::OnLoad();
    ClearSharpenWhenDownscaled();
}

void CProject_TextureResource::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CProject_Resource::OnPropertyChanged(field);
    using C = CProject_TextureResource;
    if (IsField<&C::m_AtlasDownscale>(field) || IsField<&C::m_SharpenIfScaled>(field))
        ClearSharpenWhenDownscaled();
}

void CProject_TextureResource::ClearSharpenWhenDownscaled()
{
    if (IsDownscalingCode(m_AtlasDownscale))
        SetThroughProperty(*this, "Sharpen if scaled", false);
}

} // namespace Kelvo
