// The operations on a list of values, shared by list fields and list values:
// element edits, the "|"-joined text form and the counted binary form.
// Indices are checked; an element operation out of range changes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/filesystem/ByteReader.h"
#include "core/filesystem/StreamCounts.h"
#include "core/reflection/ValueTraits.h"

namespace Kelvo {

template <class E>
class CListOps
{
    using Traits = ValueTraits<E>;
    using Passed = typename Traits::Passed;
    using List = std::vector<E>;

public:
    // Elements handed in raw: a word present makes it their qualifier (and a
    // reference loses its cache); without one they are taken as they are.
    static E FromPassed(const void* element, const uint32_t* word)
    {
        E value(*static_cast<const Passed*>(element));
        if (word)
            Traits::ApplyWord(value, *word);
        return value;
    }

    // False for element types without a text form; text that does not parse gives zero.
    static bool FromText(const std::string& text, const uint32_t* word, const GuidMap* map, E& value)
    {
        value = Traits::Zero();
        if (!Traits::kHasText)
            return false;
        Traits::FromText(text, value);
        if (map)
            Traits::Remap(value, *map);
        if (word)
            Traits::ApplyWord(value, *word);
        return true;
    }

    static bool Insert(List& list, int index, E value)
    {
        if (index < 0 || static_cast<size_t>(index) > list.size())
            return false;
        list.insert(list.begin() + index, std::move(value));
        return true;
    }

    static bool Set(List& list, int index, E value)
    {
        if (!InRange(list, index))
            return false;
        list[static_cast<size_t>(index)] = std::move(value);
        return true;
    }

    static bool GetText(const List& list, int index, std::string& out)
    {
        return InRange(list, index) && Traits::ToText(list[static_cast<size_t>(index)], out);
    }

    // A reference comes out with its id and cache.
    static bool Get(const List& list, int index, void* out)
    {
        if (!InRange(list, index) || !out)
            return false;
        *static_cast<Passed*>(out) = list[static_cast<size_t>(index)];
        return true;
    }

    static bool RemoveLast(List& list)
    {
        if (!list.empty())
            list.pop_back();
        return true;
    }

    static bool Resize(List& list, int count)
    {
        if (count < 0)
            return false;
        list.resize(static_cast<size_t>(count), Traits::Zero());
        return true;
    }

    static bool Remove(List& list, int index)
    {
        if (!InRange(list, index))
            return false;
        list.erase(list.begin() + index);
        return true;
    }

    static bool MoveDown(List& list, int index)
    {
        if (index < 0 || static_cast<size_t>(index) + 1 >= list.size())
            return false;
        std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(index) + 1]);
        return true;
    }

    static bool MoveUp(List& list, int index)
    {
        if (index <= 0 || !InRange(list, index))
            return false;
        std::swap(list[static_cast<size_t>(index) - 1], list[static_cast<size_t>(index)]);
        return true;
    }

    static void Assign(List& list, const void* range, const uint32_t* word)
    {
        const auto& source = *static_cast<const std::vector<E>*>(range);
        list = source;
        if (word)
            for (E& value : list)
                Traits::ApplyWord(value, *word);
    }

    static void Remap(List& list, const GuidMap& map)
    {
        for (E& value : list)
            Traits::Remap(value, map);
    }

    // Pieces between "|"; empty pieces are skipped. A list of elements
    // without a text form refuses the text and stays as it was.
    static bool ReadText(List& list, const std::string& text, const uint32_t* word, const GuidMap* map)
    {
        if (!Traits::kHasText)
            return false;
        list.clear();
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('|', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start) {
                E value;
                FromText(text.substr(start, end - start), word, map, value);
                list.push_back(std::move(value));
            }
            start = end + 1;
        }
        return true;
    }

    static bool WriteText(const List& list, std::string& out)
    {
        out.clear();
        std::string piece;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!Traits::ToText(list[i], piece))
                return false;
            if (i)
                out += '|';
            out += piece;
        }
        return true;
    }

    // A 32-bit count, then the elements. A count the bytes left cannot hold
    // reads nothing further and leaves the list empty. Elements without a
    // binary form are never stored: the writer's count is consumed, so the
    // stream stays in step, and the list is left as it was.
    template <class Reader>
    static int ReadBinary(Reader& reader, List& list)
    {
        if constexpr (Traits::kMinBinarySize == 0) {
            int32_t count = 0;
            return reader.ReadInt(count);
        } else {
            list.clear();
            uint32_t count = 0;
            int total = 0;
            if (!ReadBoundedCount(reader, Traits::kMinBinarySize, count, total))
                return total;
            list.resize(count, Traits::Zero());
            for (E& value : list)
                total += Traits::Read(reader, value);
            return total;
        }
    }

    template <class Reader>
    static int ReadBinaryElement(Reader& reader, List& list)
    {
        E value = Traits::Zero();
        int count = Traits::Read(reader, value);
        list.push_back(std::move(value));
        return count;
    }

    static int WriteBinary(IStreamWriter& writer, const List& list)
    {
        if constexpr (Traits::kMinBinarySize == 0) {
            return writer.WriteInt(0);
        } else {
            int total = writer.WriteInt(static_cast<int32_t>(list.size()));
            for (const E& value : list)
                total += Traits::Write(writer, value);
            return total;
        }
    }

private:
    static bool InRange(const List& list, int index) { return index >= 0 && static_cast<size_t>(index) < list.size(); }
};

} // namespace Kelvo
