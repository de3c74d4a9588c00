#include "scenario/WidgetHitmapComponent.h"

#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "resources/interface/ImageData.h"
#include "scenario/HitmapImage.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cctype>

namespace Kelvo {

KELVO_REGISTER_CLASS(CWidgetHitmapComponent, 0)

namespace {

const char* const kGenerateNow = "Generate hitmap now";
// A file name without path separators or wildcards, then the extension.
const char* const kNameBody = "[^\\\\/:*?\"<>|]+";

std::string TextOf(const std::shared_ptr<CRttiClass>& object, const std::string& field)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(field, "") : nullptr;
    return property ? property->GetText() : std::string();
}

std::string ToCase(std::string text, bool upper)
{
    for (char& c : text)
        if (upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z'))
            c = static_cast<char>(upper ? c - 'a' + 'A' : c - 'A' + 'a');
    return text;
}

// The data folder a file lives in: its location without its relative name, so
// that a sibling written under its own relative name lands beside it.
std::string DataFolderOf(const std::string& location, const std::string& name)
{
    std::string folder;
    if (location.size() >= name.size() && location.compare(location.size() - name.size(), name.size(), name) == 0)
        folder = location.substr(0, location.size() - name.size());
    else if (const size_t slash = location.find_last_of("/\\"); slash != std::string::npos)
        folder = location.substr(0, slash + 1);
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

} // namespace

bool CWidgetHitmapComponent::DeclareClass(CClassDeclaration<CWidgetHitmapComponent>& c)
{
    using C = CWidgetHitmapComponent;
    c.Field<&C::m_Generate>("Generate hitmap").Flags(FIELD_FLAG_MARKED);
    c.EventField(kGenerateNow).Flags(FIELD_FLAG_HITMAP).Describe("When this button is clicked hitmap will be generated.");
    c.Field<&C::m_Quality>("Generation quality")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("Select the desired hitmap generation quality from the drop-down list.");
    c.Field<&C::m_Base>("Hitmap generation base")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("")
        .Describe("An image file name to use as a base for hitmap generation.");
    return true;
}

std::shared_ptr<CWidget> CWidgetHitmapComponent::GetWidget() const
{
    std::shared_ptr<CHierarchyObject> parent = GetParent();
    if (!parent)
        return {};
    if (auto widget = std::dynamic_pointer_cast<CWidget>(parent))
        return widget;
    return std::dynamic_pointer_cast<CWidget>(parent->GetParent());
}

void CWidgetHitmapComponent::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidgetComponent::OnPropertyChanged(field);
    if (!field)
        return;
    const bool now = field->GetName() == kGenerateNow;
    if (now)
        m_Generate = true;
    if (!now && !IsField<&CWidgetHitmapComponent::m_Generate>(field.get()))
        return;
    if (!m_Generate)
        return;
    // Through the property, so that the editor shows the switch off again.
    if (std::shared_ptr<IProperty> property = FindProperty("Generate hitmap", ""))
        property->SetBool(false);
    m_Generate = false;
    Generate();
}

void CWidgetHitmapComponent::Generate()
{
    std::shared_ptr<CWidget> widget = GetWidget();
    std::string base = m_Base;
    if (base.empty())
        base = TextOf(widget, "Texture Name");
    if (base.empty())
        base = TextOf(widget, "Texture");
    const std::string output = WriteHitmapBesideImage(base, m_Quality);
    if (output.empty())
        return;
    if (std::shared_ptr<IProperty> property = widget ? widget->FindProperty("Hitmap file", "") : nullptr)
        property->SetText(output);
}

std::string WriteHitmapBesideImage(const std::string& image, int32_t quality)
{
    IMesk* core = GetMeskInstance();
    if (image.empty() || !core)
        return {};
    // File names are case-sensitive here: the image opens under its own
    // name, while matching and the output name use the case-folded forms.
    const std::string base = ToCase(image, true);
    std::string extension;
    for (const char* candidate : {"[.]PNG", "[.]DDS"})
        if (core->RegexMatch(std::string(kNameBody) + candidate, base)) {
            extension = candidate;
            break;
        }
    std::shared_ptr<IFileSystem> files = core->GetFileSystem();
    if (extension.empty() || !files)
        return {};
    std::shared_ptr<IStreamReader> stream = files->OpenFileEx(image, false);
    if (!stream)
        return {};
    const SImageDecoders& decoders = ImageDecoders();
    const ImageDecoder& decode = extension == "[.]PNG" ? decoders.m_LoadPngImage : decoders.m_LoadDdsImage;
    std::shared_ptr<SImageData> pixels = decode ? decode(stream) : nullptr;
    if (!pixels)
        return {};
    CHitmapImage mask(pixels, quality == 0 ? 2 : 1);
    if (!mask.IsValid())
        return {};
    const std::string output = ToCase(core->RegexReplace(extension, base, "_hitmap.bmp"), false);
    const std::string located = files->FileExists(output) ? output : image;
    const std::string folder = DataFolderOf(files->GetFileLocation(located), located);
    std::shared_ptr<IStreamWriter> written = files->OpenForWrite(output, folder, 0);
    if (!written || !mask.WriteBmp(written)) {
        Log("Hitmap %s could not be written; the hitmap file stays as it was", output.c_str());
        return {};
    }
    return output;
}

} // namespace Kelvo
