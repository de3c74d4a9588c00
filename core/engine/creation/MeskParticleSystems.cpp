// Particle systems: the editor form of a particle effect (".mesk_effect"), a
// map whose root holds the emitters, followed by the curves of its emitter
// and particle objects. The file is outside input: every count and length is
// checked against the bytes left, and a stream cut short leaves the objects
// from the cut on without curves.
#include "core/engine/creation/Mesk.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/engine/DataFileSaving.h"
#include "core/engine/interface/ICurve.h"
#include "core/engine/interface/ICurveManager.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/StreamCounts.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/Property.h"
#include "effects/interface/IParticleResources.h"

namespace Kelvo {
namespace {

constexpr const char* kModeField = "Particle effect mode";
// Only this mode carries the object blocks.
constexpr int32_t kModeWithCurves = 1;
// A parameter record holds at least its name's length and its curve count.
constexpr uint32_t kMinParameterSize = 8;
// The one kind of curve the curve manager reads.
constexpr uint32_t kSplineType = 1;
// A curve slot holds at least its present flag.
constexpr uint32_t kMinCurveSlotSize = 4;

// A root without the field counts as carrying its curves.
int32_t ReadMode(CHierarchyObject& root)
{
    const std::shared_ptr<IProperty> field = root.FindProperty(kModeField, "");
    return field ? field->GetIntValue() : kModeWithCurves;
}

bool IsSelected(const CHierarchyObject& object)
{
    const std::string& name = object.GetClassName();
    return name != "CParticleSystem" &&
           (name.find("CEmitter") != std::string::npos || name.find("CParticle") != std::string::npos);
}

// The emitter and particle objects below the object, each before its children.
void SelectObjects(const CHierarchyObject& object, std::vector<std::shared_ptr<CHierarchyObject>>& selected)
{
    for (int i = 0; i < object.GetChildCount(); ++i) {
        const std::shared_ptr<CHierarchyObject> child = object.GetChild(i);
        if (!child)
            continue;
        if (IsSelected(*child))
            selected.push_back(child);
        SelectObjects(*child, selected);
    }
}

uint32_t BytesLeft(IStreamReader& stream)
{
    const uint32_t position = stream.GetPosition();
    const uint32_t size = stream.GetSize();
    return position < size ? size - position : 0;
}

// A text whose length the bytes left can hold; false when cut.
bool ReadText(IStreamReader& stream, std::string& text)
{
    uint32_t length = 0;
    if (stream.ReadUInt(length) != 4 || length > BytesLeft(stream))
        return false;
    text.resize(length);
    return length == 0 || stream.Read(text.data(), static_cast<int>(length)) == static_cast<int>(length);
}

// One curve record. A record of a kind the curve manager passes over gives
// no curve and true; a damaged or cut one false, since nothing after it can
// be trusted.
bool ReadCurveRecord(IStreamReader& stream, const std::shared_ptr<IStreamReader>& shared, ICurveManager& curves,
                     std::shared_ptr<ICurve>& curve)
{
    const uint32_t start = stream.GetPosition();
    uint32_t type = 0;
    uint32_t size = 0;
    if (stream.ReadUInt(type) != 4 || stream.ReadUInt(size) != 4)
        return false;
    stream.Seek(start);
    curve = curves.ReadCurve(shared, "");
    return curve || (type != kSplineType && uint64_t(stream.GetPosition()) == uint64_t(start) + 8 + size);
}

std::shared_ptr<ICurve> NewFlatCurve(ICurveManager& curves)
{
    std::shared_ptr<ICurve> curve = curves.CreateCurve("", "", kSplineType);
    if (curve)
        curve->AddPoint({0.0f, 0.0f});
    return curve;
}

// One parameter record: its name and curves, a missing or unreadable curve
// replaced by a flat one. False when the stream ends inside the record.
bool ReadParameter(IStreamReader& stream, const std::shared_ptr<IStreamReader>& shared, ICurveManager& curves,
                   std::string& name, std::vector<std::shared_ptr<ICurve>>& values)
{
    uint32_t count = 0;
    int bytes = 0;
    if (!ReadText(stream, name) || !ReadBoundedCount(stream, kMinCurveSlotSize, count, bytes))
        return false;
    values.clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t present = 0;
        if (stream.ReadUInt(present) != 4)
            return false;
        std::shared_ptr<ICurve> curve;
        if (present != 0 && !ReadCurveRecord(stream, shared, curves, curve))
            return false;
        values.push_back(curve ? std::move(curve) : NewFlatCurve(curves));
    }
    return true;
}

// One object's block; false when the stream ends inside it. An object that
// holds no curves has its block read and dropped.
bool ReadObjectBlock(IStreamReader& stream, const std::shared_ptr<IStreamReader>& shared, ICurveManager& curves,
                     int32_t mode, CHierarchyObject& object)
{
    uint32_t count = 0;
    int bytes = 0;
    // Other modes save no blocks, so a count that is not there is nothing missing.
    if (mode != kModeWithCurves) {
        stream.ReadUInt(count);
        return true;
    }
    if (!ReadBoundedCount(stream, kMinParameterSize, count, bytes))
        return false;
    auto* holder = dynamic_cast<IParticleResources*>(&object);
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        std::vector<std::shared_ptr<ICurve>> values;
        if (!ReadParameter(stream, shared, curves, name, values))
            return false;
        if (holder && !values.empty())
            holder->SetResourceValues(name, values);
    }
    return true;
}

void WriteObjectBlock(IStreamWriter& writer, const std::shared_ptr<IStreamWriter>& shared, CHierarchyObject& object)
{
    std::vector<std::string> names;
    auto* holder = dynamic_cast<IParticleResources*>(&object);
    for (int i = 0; holder && i < holder->GetResourcePropertyCount(); ++i) {
        const std::string name = holder->GetResourcePropertyName(i);
        const std::shared_ptr<IProperty> useCurve = object.FindProperty("Use Curve", name);
        if (useCurve && useCurve->GetBoolValue())
            names.push_back(name);
    }
    writer.WriteUInt(static_cast<uint32_t>(names.size()));
    for (const std::string& name : names) {
        const std::vector<std::shared_ptr<ICurve>> values = holder->GetResourceValues(name);
        writer.WriteString(name);
        writer.WriteUInt(static_cast<uint32_t>(values.size()));
        for (const std::shared_ptr<ICurve>& curve : values) {
            writer.WriteUInt(curve ? 1 : 0);
            if (curve)
                curve->Save(shared);
        }
    }
}

} // namespace

std::shared_ptr<IHierarchy> CMesk::CreateParticleSystem(const std::string& folder, const std::string& fileName,
                                                        int32_t mode)
{
    std::shared_ptr<IHierarchy> hierarchy = CreateHierarchy(true);
    if (!hierarchy || folder.empty())
        return hierarchy;
    const size_t dot = fileName.rfind('.');
    const std::string name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    hierarchy->SetName(name);
    if (const std::shared_ptr<CHierarchyObject> root = hierarchy->CreateObjectEx(name, "CParticleSystem", nullptr))
        if (const std::shared_ptr<IProperty> field = root->FindProperty(kModeField, ""))
            field->SetInt(mode);
    SaveParticleSystem(hierarchy, folder, fileName);
    return hierarchy;
}

std::shared_ptr<IHierarchy> CMesk::LoadParticleSystemFromStream(std::shared_ptr<IStreamReader> stream, uint8_t option,
                                                                bool forEditor)
{
    if (!stream)
        return nullptr;
    std::shared_ptr<IHierarchy> hierarchy = CreateHierarchy(forEditor);
    if (!hierarchy)
        return nullptr;
    hierarchy->SetLayerFlag(option);
    uint32_t xmlLength = 0;
    if (stream->ReadUInt(xmlLength) != 4)
        return hierarchy;
    const std::shared_ptr<IXMLNode> node = CreateXMLNode();
    if (!node)
        return hierarchy;
    node->Load(stream, xmlLength);
    hierarchy->SetName(GetFileTitle(stream->GetName()));
    hierarchy->LoadSourceReset(node, true);
    if (!hierarchy->HasRoot())
        return hierarchy;
    const std::shared_ptr<CHierarchyObject> root = hierarchy->GetRoot();
    std::vector<std::shared_ptr<CHierarchyObject>> selected;
    SelectObjects(*root, selected);
    const std::shared_ptr<ICurveManager> curves = GetCurveManager();
    if (!curves)
        return hierarchy;
    // The text runs to the end: no blocks follow.
    if (xmlLength == 0)
        return hierarchy;
    const int32_t mode = ReadMode(*root);
    for (const std::shared_ptr<CHierarchyObject>& object : selected)
        if (!ReadObjectBlock(*stream, stream, *curves, mode, *object)) {
            Log("Particle system %s: the stream ends inside the curves of %s", hierarchy->GetName().c_str(),
                object->GetName().c_str());
            break;
        }
    return hierarchy;
}

std::shared_ptr<IHierarchy> CMesk::LoadParticleSystem(const std::string& fileName, uint8_t option, bool forEditor)
{
    if (fileName.empty())
        return nullptr;
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    return LoadParticleSystemFromStream(files ? files->OpenFileEx(fileName, true) : nullptr, option, forEditor);
}

void CMesk::SaveParticleSystemToStream(std::shared_ptr<IHierarchy> hierarchy, std::shared_ptr<IStreamWriter> writer)
{
    if (!hierarchy || !writer)
        return;
    const std::shared_ptr<IXMLNode> node = CreateXMLNode();
    // Saving a map without a root would make one.
    if (node && hierarchy->HasRoot())
        hierarchy->SaveXmlNode(node);
    const uint32_t start = writer->GetPosition();
    writer->WriteUInt(0);
    if (node)
        node->Save(writer);
    const uint32_t xmlLength = writer->GetPosition() - start - 4;
    const uint8_t lengthBytes[4] = {static_cast<uint8_t>(xmlLength), static_cast<uint8_t>(xmlLength >> 8),
                                    static_cast<uint8_t>(xmlLength >> 16), static_cast<uint8_t>(xmlLength >> 24)};
    writer->WriteAt(start, lengthBytes, 4);
    if (!hierarchy->HasRoot())
        return;
    const std::shared_ptr<CHierarchyObject> root = hierarchy->GetRoot();
    if (ReadMode(*root) != kModeWithCurves)
        return;
    std::vector<std::shared_ptr<CHierarchyObject>> selected;
    SelectObjects(*root, selected);
    for (const std::shared_ptr<CHierarchyObject>& object : selected)
        WriteObjectBlock(*writer, writer, *object);
}

bool CMesk::SaveParticleSystem(std::shared_ptr<IHierarchy> hierarchy, const std::string& folder,
                               const std::string& fileName)
{
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    if (!hierarchy || !files)
        return false;
    std::vector<uint8_t> bytes;
    SaveParticleSystemToStream(hierarchy, std::make_shared<CMemoryStreamWriter>(&bytes));
    if (!SaveDataFile(*files, fileName, folder, bytes)) {
        Log("Particle system %s: saving %s/%s failed; the previous file is kept", hierarchy->GetName().c_str(),
            folder.c_str(), fileName.c_str());
        return false;
    }
    return true;
}

} // namespace Kelvo
