#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/XMLNodeEx.h"

namespace Kelvo::Fuzz {

namespace {

// Touches every node, so that a node built wrongly is read by the sanitizers.
size_t Walk(const IXMLNode& node, int depth)
{
    size_t bytes = std::string_view(node.GetName() ? node.GetName() : "").size();
    if (!node.HasNoText() && node.GetText())
        bytes += std::string_view(node.GetText()).size();
    if (depth > 256)
        return bytes;
    for (int i = 0; i < node.GetChildCount(); ++i)
        bytes += Walk(*node.GetChild(i), depth + 1);
    return bytes;
}

} // namespace

int FuzzXmlDom(const uint8_t* data, size_t size)
{
    CXMLNodeEx root;
    root.Load(BytesStream(data, size, "fuzz.xml"), 0);
    const size_t walked = Walk(root, 0);

    // What the engine saves it must read back.
    std::vector<uint8_t> saved;
    root.Save(std::make_shared<CMemoryStreamWriter>(&saved));

    // The tree read in one pass must be the one read token by token.
    CXMLNodeEx byTokens;
    byTokens.LoadByTokens(BytesStream(data, size, "fuzz.xml"), 0);
    std::vector<uint8_t> savedByTokens;
    byTokens.Save(std::make_shared<CMemoryStreamWriter>(&savedByTokens));
    if (savedByTokens != saved || byTokens.GetReadOutcome() != root.GetReadOutcome() || Walk(byTokens, 0) != walked)
        __builtin_trap();
    // Read in place, the same bytes give the same tree.
    CXMLNodeEx inPlace;
    inPlace.LoadInPlace(std::vector<uint8_t>(data, data + size), "fuzz.xml");
    std::vector<uint8_t> savedInPlace;
    inPlace.Save(std::make_shared<CMemoryStreamWriter>(&savedInPlace));
    if (savedInPlace != saved || inPlace.GetReadOutcome() != root.GetReadOutcome())
        __builtin_trap();
    CXMLNodeEx again;
    again.Load(BytesStream(saved.data(), saved.size(), "saved.xml"), 0);
    Walk(again, 0);
    return 0;
}

} // namespace Kelvo::Fuzz
