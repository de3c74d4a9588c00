#include "resources/build/TextureSettings.h"

#include "core/base/NumberParsing.h"
#include "core/engine/NameTables.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassTypeInfo.h"
#include "resources/build/BuildSettingsTree.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Textures, 0)

namespace {

constexpr int kBestQualityCategory = 3;
constexpr int kHiddenObjectSceneType = 1;

template <size_t I, auto Member>
auto* AtlasMember(CRttiClass* object)
{
    return &(CBuildSettings_Textures::AtlasFormatOf<I>(object)->*Member);
}

template <size_t I, auto Member>
auto* ZoomMember(CRttiClass* object)
{
    return &(CBuildSettings_Textures::SceneZoomOf<I>(object)->*Member);
}

// The six fields of one atlas category, in the category's sub-group.
template <size_t I>
void DeclareAtlasFormat(CClassDeclaration<CBuildSettings_Textures>& c)
{
    using F = SAtlasFormatSettings;
    c.Group(TextureCompressionName(static_cast<int>(I)));
    DeclareValueListField(c.Field<&AtlasMember<I, &F::m_Container>>("Container Format"), "Atlas texture container");
    DeclareValueListField(c.Field<&AtlasMember<I, &F::m_TextureFormat>>("Texture Format"), "Atlas texture format");
    DeclarePlainField(c.Field<&AtlasMember<I, &F::m_MaxSize>>("Max Size"), "Maximum size of altas texture");
    DeclarePlainField(c.Field<&AtlasMember<I, &F::m_FrameSize>>("Frame Size"),
                      "Determines the spacing between textures in the atlas texture");
    DeclarePlainField(c.Field<&AtlasMember<I, &F::m_Dithering>>("Dithering"), "Add dithering to atlas texture");
    DeclarePlainField(c.Field<&AtlasMember<I, &F::m_SquareOnly>>("Square Only"),
                      "Allow only square size of atlas texture");
}

// The DPI factor and zoom limit of one scene type, in the type's sub-group.
template <size_t I>
void DeclareSceneZoom(CClassDeclaration<CBuildSettings_Textures>& c)
{
    using Z = SSceneZoomSettings;
    const std::string typeName = SceneTypeName(static_cast<int>(I));
    const std::string factorText = "Factor used to determine target DPI of textures used on scene of type " + typeName;
    c.Group(typeName);
    DeclarePlainField(c.Field<&ZoomMember<I, &Z::m_TexturesDpiFactor>>("Textures DPI factor"), factorText.c_str());
    DeclarePlainField(c.Field<&ZoomMember<I, &Z::m_MaxZoomFactor>>("Max Zoom Factor"),
                      "Specifies how much the scene can be zoomed by the user");
}

template <size_t... I>
void DeclareAtlasFormats(CClassDeclaration<CBuildSettings_Textures>& c, std::index_sequence<I...>)
{
    (DeclareAtlasFormat<I>(c), ...);
}

template <size_t... I>
void DeclareSceneZooms(CClassDeclaration<CBuildSettings_Textures>& c, std::index_sequence<I...>)
{
    (DeclareSceneZoom<I>(c), ...);
}

// The whole record, spare members included, as Android atlases are made.
SAtlasFormatSettings AndroidAtlasFormat(int32_t container, int32_t format, int32_t frameSize)
{
    SAtlasFormatSettings settings;
    settings.m_Container = container;
    settings.m_TextureFormat = format;
    settings.m_SpareInteger = 16;
    settings.m_MaxSize = 1024;
    settings.m_FrameSize = frameSize;
    settings.m_Dithering = false;
    settings.m_SquareOnly = false;
    settings.m_SpareFlagA = true;
    settings.m_SpareFlagB = true;
    settings.m_SpareValue = 1;
    return settings;
}

void ReadAtlasInt(const char* text, int32_t fallback, int32_t& out)
{
    int value = 0;
    out = text && ParseInt(text, static_cast<int>(std::strlen(text)), value) ? value : fallback;
}

void ReadAtlasBool(const char* text, bool& out)
{
    bool value = false;
    out = text && ParseBool(text, static_cast<int>(std::strlen(text)), value) ? value : false;
}

} // namespace

bool CBuildSettings_Textures::DeclareClass(CClassDeclaration<CBuildSettings_Textures>& c)
{
    using C = CBuildSettings_Textures;
    c.DefaultCategory("Textures");
    DeclarePlainField(c.Field<&C::m_DefaultDpi>("Default DPI"), nullptr);
    c.DefaultCategory("Atlas Format");
    DeclareAtlasFormats(c, std::make_index_sequence<kAtlasCategoryCount>());
    c.Group("");
    DeclarePlainField(c.Field<&C::m_UseKelvoTextureFormat>("Use Kelvo Texture Format"),
                      "Use Kelvo Texture Format for atlas textures");
    c.DefaultCategory("Scene Zooming");
    DeclareSceneZooms(c, std::make_index_sequence<kSceneTypeCount>());
    c.Group("");
    c.DefaultCategory("");
    return true;
}

float CBuildSettings_Textures::GetMaxZoomFactor(int sceneType) const
{
    if (sceneType < 0 || static_cast<size_t>(sceneType) >= kSceneTypeCount)
        return 1.0f;
    return m_SceneZooms[static_cast<size_t>(sceneType)].m_MaxZoomFactor;
}

void CBuildSettings_Textures::ApplyDefaults()
{
    CBuildSettings_ResourcesSetBase::ApplyDefaults();
    const int32_t platform = GetTargetPlatform();
    if (platform == TARGET_PLATFORM_ANDROID)
        ApplyAndroidAtlasFormats();
    else
        ApplyDeviceAtlasFormats();
    if (platform == TARGET_PLATFORM_IOS)
        m_SceneZooms[kHiddenObjectSceneType].m_MaxZoomFactor = 2.0f;

    // Only the fields the object's own class declares: a class further down
    // the chain reports its own, and one that declares none reports nothing.
    const std::shared_ptr<CClassTypeInfo> type = GetTypeInfo();
    for (int i = 0; type && i < type->GetOwnFieldCount(); ++i)
        NotifyPropertyChanged(type->GetOwnFieldAt(i));
}

void CBuildSettings_Textures::ApplyAndroidAtlasFormats()
{
    for (int i = 0; i < kBestQualityCategory; ++i)
        m_AtlasFormats[static_cast<size_t>(i)] = AndroidAtlasFormat(2, 5, 4);
    m_AtlasFormats[kBestQualityCategory] = AndroidAtlasFormat(1, 4, 1);
}

void CBuildSettings_Textures::ApplyDeviceAtlasFormats()
{
    const std::string deviceName = m_SupportedDevices.empty() ? std::string("windows") : m_SupportedDevices.front();
    std::shared_ptr<IPortingManager> porting = GetPortingManager();
    std::shared_ptr<IDeviceTypeInfo> device = porting ? porting->FindDeviceByName(deviceName.c_str()) : nullptr;
    for (size_t i = 0; i < kAtlasCategoryCount; ++i) {
        SAtlasFormatSettings& format = m_AtlasFormats[i];
        if (device) {
            ReadAtlasFormat(*device, i, format);
            continue;
        }
        // The spare members keep their values.
        format.m_Container = 0;
        format.m_TextureFormat = 0;
        format.m_MaxSize = 1024;
        format.m_FrameSize = 1;
        format.m_Dithering = false;
        format.m_SquareOnly = false;
    }
}

void CBuildSettings_Textures::ReadAtlasFormat(const IDeviceTypeInfo& device, size_t category,
                                              SAtlasFormatSettings& format)
{
    // The porting data counts the categories from 1.
    const std::string prefix = "Atlas.Category." + std::to_string(category + 1) + ".Configuration.";
    auto property = [&](const char* key) { return device.GetProperty((prefix + key).c_str()); };

    // A missing container or format key counts like a missing device: DDS and DXT5.
    const char* container = property("Type");
    format.m_Container = container ? TextureContainerFromName(container) : 0;
    const char* textureFormat = property("Format");
    format.m_TextureFormat = textureFormat ? PixelFormatFromName(textureFormat) : 0;
    ReadAtlasInt(property("MaxSize"), 1024, format.m_MaxSize);
    ReadAtlasInt(property("FrameSize"), 1, format.m_FrameSize);
    ReadAtlasBool(property("Dithering"), format.m_Dithering);
    ReadAtlasBool(property("SquareOnly"), format.m_SquareOnly);
}

} // namespace Kelvo
