// A project object naming the image, hot spot, hot spot type and hint context
// offset of each of the 24 named cursors. It offers itself to the cursor
// service when its map loads, as the custom or the default preset.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "widgets/input/Cursor.h"

#include <array>

namespace Kelvo {

class CCursorPreset : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CCursorPreset, CHierarchyObject)

public:
    struct SEntry
    {
        std::string m_ImageName;
        vec2 m_HotSpot{0.0f, 0.0f};
        vec2 m_HintContextOffset{0.0f, 0.0f};
        int32_t m_HotSpotType = 0;
    };

    void OnLoad() override;
    void PreloadResources(bool fromFile) override;
    void Destroy() override;

    // For a request naming a cursor: its image, hot spot, type and offset; false otherwise.
    bool FillRequest(SCursorRequest& request) const;

    bool IsCustom() const { return m_Custom; }
    void SetCustom(bool custom) { m_Custom = custom; }
    SEntry& Entry(int32_t cursorId) { return m_Entries[static_cast<size_t>(cursorId)]; }

    template <size_t I>
    static SEntry* EntryOf(CRttiClass* object)
    {
        return &static_cast<CCursorPreset*>(object)->m_Entries[I];
    }

private:
    void Offer(const std::shared_ptr<CCursorPreset>& preset);

    bool m_Custom = false;
    std::array<SEntry, kCursorCount> m_Entries;
};

} // namespace Kelvo
