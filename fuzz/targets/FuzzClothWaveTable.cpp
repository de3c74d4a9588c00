#include "fuzz/FuzzTargets.h"

#include "effects/cloth/Cloth2D.h"
#include "effects/cloth/VertexImage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::Fuzz {

// A cloth's wave table is text from a map: the bytes are read as one, the
// wave groups of every line are taken apart, and the positions are sorted
// into mesh rows the way a rebuild does.
int FuzzClothWaveTable(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto cloth = std::make_shared<CCloth2D>();
    cloth->ParsePointsDescription(text);

    std::vector<vec2> positions;
    for (const std::vector<float>& line : cloth->GetWaveLines()) {
        SClothWave wave;
        for (size_t j = 0; CCloth2D::GetWaveComponent(line, j, wave); ++j) {
        }
        positions.push_back({std::clamp(line[0], 0.0f, 640.0f), std::clamp(line[1], 0.0f, 480.0f)});
    }
    // The fillers grow with rows times columns; a fuzzer's table of a few
    // hundred lines covers every path of the builder.
    if (positions.size() <= 512) {
        CVertexImage mesh(nullptr);
        mesh.Build(positions, 640.0f, 480.0f);
        mesh.Validate();
    }
    return 0;
}

} // namespace Kelvo::Fuzz
