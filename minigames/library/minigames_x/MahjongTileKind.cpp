#include "minigames/library/minigames_x/MahjongTileKind.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "scenario/WidgetHitmapComponent.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CMahjongPieceType, 0)

namespace {

const char* const kGenerateHitmap = "Generate hitmap";
const char* const kGenerationGroup = "Hitmap Generation";

} // namespace

CMahjongPieceType::CMahjongPieceType() = default;
CMahjongPieceType::~CMahjongPieceType() = default;

bool CMahjongPieceType::DeclareClass(CClassDeclaration<CMahjongPieceType>& c)
{
    using C = CMahjongPieceType;
    c.Field<&C::m_Textures>("Textures")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All image formats "
                    "(*.dds *.jpg *.jpeg *.png)");
    c.Field<&C::m_HOItem>("HO item");
    c.Field<&C::m_SpecialFinalItem>("Special final item");
    c.Field<&C::m_HitmapFile>("Hitmap file")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("")
        .Describe("Provide a filename of a hitmap file.");
    c.Group(kGenerationGroup);
    c.Field<&C::m_GenerateHitmap>(kGenerateHitmap).Describe("When this flag is selected, a hitmap will be generated.");
    c.Field<&C::m_GenerationQuality>("Generation quality")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Tag(0)
        .Describe("Select the desired hitmap generation quality from the drop-down list.");
    c.Field<&C::m_HitmapGenerationBase>("Hitmap generation base")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("")
        .Describe("An image file name to use as a base for hitmap generation.");
    c.Group("");
    return true;
}

std::string CMahjongPieceType::NextTexture()
{
    if (m_Textures.empty())
        return {};
    if (m_NextTexture < 0 || static_cast<size_t>(m_NextTexture) >= m_Textures.size())
        m_NextTexture = 0;
    std::string texture = m_Textures[static_cast<size_t>(m_NextTexture)];
    ++m_NextTexture;
    if (static_cast<size_t>(m_NextTexture) >= m_Textures.size())
        m_NextTexture = 0;
    return texture;
}

bool CMahjongPieceType::HasTexture(const std::string& texture) const
{
    return std::find(m_Textures.begin(), m_Textures.end(), texture) != m_Textures.end();
}

void CMahjongPieceType::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    if (field && IsField<&CMahjongPieceType::m_GenerateHitmap>(field.get()))
        GenerateHitmap();
}

void CMahjongPieceType::GenerateHitmap()
{
    std::shared_ptr<IProperty> generate = FindProperty(kGenerateHitmap, kGenerationGroup);
    if (!generate || !generate->GetBoolValue())
        return;
    generate->SetBool(false);
    std::string base = m_HitmapGenerationBase;
    if (base.empty() && !m_Textures.empty())
        base = m_Textures.front();
    if (base.empty())
        return;
    const std::string written = WriteHitmapBesideImage(base, m_GenerationQuality);
    if (written.empty())
        return;
    if (std::shared_ptr<IProperty> file = FindProperty("Hitmap file", ""))
        file->SetText(written);
}

} // namespace Kelvo
