// The strategy guide's page build: chapters poured into pages, the two page
// instances, and what the guide reports of fonts and pictures.
#include "core/base/Log.h"
#include "core/engine/TextByKey.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/diary/StrategyGuide.h"
#include "game/diary/StrategyGuideChapter.h"
#include "game/diary/StrategyGuidePage.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "widgets/DynamicLabel.h"

namespace Kelvo {

namespace {

constexpr const char kThumbnailSuffix[] = "_thumb";
// The template's copy is named after it, so that a loaded save finds it.
constexpr const char kCopySuffix[] = "_copy";
// Two characters, as the labels break lines at them.
constexpr const char kStepBreak[] = "\\n";

struct SStrategyGuideChapterData
{
    bool m_TitleOnEveryPage = true;
    uint32_t m_FirstStep = 0;
    uint32_t m_EndStep = 0;
    std::string m_Title;
};

struct SStrategyGuideStepData
{
    std::string m_Text;
    int32_t m_Picture = -1;
};

} // namespace

void CStrategyGuide::CollectChapters(const std::shared_ptr<CHierarchyObject>& object,
                                     std::vector<std::shared_ptr<CStrategyGuideChapter>>& chapters)
{
    if (!object)
        return;
    if (auto chapter = std::dynamic_pointer_cast<CStrategyGuideChapter>(object))
        chapters.push_back(chapter);
    for (int k = 0; k < object->GetChildCount(); ++k)
        CollectChapters(object->GetChild(k), chapters);
}

bool CStrategyGuide::FindStepImage(const std::string& key, std::string& picture)
{
    // The key as stored: pictures do not follow the language.
    const std::string name = key + ".png";
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::shared_ptr<IMeskAtlasManager> atlases = core ? core->GetAtlasManager() : nullptr;
    if ((files && files->FileExists(name)) || (atlases && atlases->Contains(name))) {
        picture = name;
        return true;
    }
    picture.clear();
    return false;
}

bool CStrategyGuide::MakeThumbnailName(const std::string& picture, std::string& thumbnail)
{
    if (picture.empty())
        return false;
    const size_t dot = picture.rfind('.');
    thumbnail.clear();
    if (dot == std::string::npos)
        thumbnail = picture + kThumbnailSuffix;
    else
        thumbnail = picture.substr(0, dot) + kThumbnailSuffix + picture.substr(dot);
    return true;
}

void CStrategyGuide::BuildPages()
{
    m_Pages.clear();
    m_Pictures.clear();
    m_ChapterStarts.clear();

    std::vector<std::shared_ptr<CStrategyGuideChapter>> chapters;
    CollectChapters(GetSelf(), chapters);
    std::vector<SStrategyGuideChapterData> chapterData;
    std::vector<SStrategyGuideStepData> steps;
    for (size_t number = 0; number < chapters.size(); ++number) {
        const CStrategyGuideChapter& chapter = *chapters[number];
        chapters[number]->SetChapterIndex(static_cast<int32_t>(number));
        SStrategyGuideChapterData data;
        data.m_Title = GetTextByKey(chapter.GetTitleKey());
        data.m_TitleOnEveryPage = chapter.ShowsTitleOnEveryPage();
        data.m_FirstStep = static_cast<uint32_t>(steps.size());
        for (const std::string& key : chapter.GetStepKeys()) {
            SStrategyGuideStepData step;
            step.m_Text = GetTextByKey(key);
            // An empty text brings neither text nor picture.
            if (step.m_Text.empty())
                continue;
            std::string picture;
            if (FindStepImage(key, picture)) {
                step.m_Picture = static_cast<int32_t>(m_Pictures.size());
                m_Pictures.push_back(picture);
            }
            steps.push_back(std::move(step));
        }
        data.m_EndStep = static_cast<uint32_t>(steps.size());
        chapterData.push_back(std::move(data));
    }

    std::shared_ptr<CStrategyGuidePage> page = m_TemplatePage.Get();
    if (!page) {
        m_Pictures.clear();
        return;
    }
    const int32_t slots = static_cast<int32_t>(page->GetSlotCount());
    if (HasTableOfContents()) {
        m_Pages.emplace_back();
        m_Pages.back().m_IsContentPage = false;
    }
    for (const SStrategyGuideChapterData& chapter : chapterData) {
        m_ChapterStarts.push_back(static_cast<int32_t>(m_Pages.size()));
        uint32_t at = chapter.m_FirstStep;
        while (at < chapter.m_EndStep) {
            SStrategyGuidePageData entry;
            if (chapter.m_TitleOnEveryPage || at == chapter.m_FirstStep)
                entry.m_Title = chapter.m_Title;
            const SStrategyGuideStepData& first = steps[at];
            entry.m_Content = first.m_Text;
            if (first.m_Picture >= 0) {
                entry.m_FirstPicture = first.m_Picture;
                entry.m_EndPicture = first.m_Picture + 1;
            }
            std::string candidate = entry.m_Content;
            // The first step of a page is never measured: it always gets its page.
            for (++at; at < chapter.m_EndStep; ++at) {
                const SStrategyGuideStepData& step = steps[at];
                candidate += kStepBreak;
                candidate += step.m_Text;
                if (!page->CanHoldText(candidate))
                    break;
                if (slots > 0 && step.m_Picture >= 0) {
                    if (entry.m_EndPicture - entry.m_FirstPicture >= slots)
                        break;
                    if (entry.m_FirstPicture == entry.m_EndPicture)
                        entry.m_FirstPicture = step.m_Picture;
                    entry.m_EndPicture = step.m_Picture + 1;
                }
                entry.m_Content = candidate;
            }
            m_Pages.push_back(std::move(entry));
        }
    }
}

bool CStrategyGuide::PreparePageInstances()
{
    if (std::shared_ptr<CStrategyGuidePage> contents = m_TableOfContentsPage.Get())
        contents->Hide();
    std::shared_ptr<CStrategyGuidePage> page = m_TemplatePage.Get();
    if (!page)
        return false;
    page->Hide();
    m_Instances[0] = page;
    if (m_Instances[1].lock())
        return true;
    // The copy is saved with the map: a loaded one serves again rather than
    // standing stale beside a second.
    std::shared_ptr<CHierarchyObject> parent = page->GetParent();
    const std::string name = page->GetName() + kCopySuffix;
    if (auto saved = std::dynamic_pointer_cast<CStrategyGuidePage>(parent ? parent->FindChild(name) : nullptr)) {
        saved->StopFade();
        saved->Hide();
        m_Instances[1] = saved;
        return true;
    }
    // Made after the template was hidden, so the copy starts hidden.
    std::shared_ptr<CStrategyGuidePage> copy = ClonePage(parent, page);
    if (!copy)
        return false;
    if (!copy->SetName(name))
        Log("CStrategyGuide: the name \"%s\" is taken; a loaded save will make the page copy again",
            name.c_str());
    m_Instances[1] = copy;
    return true;
}

std::shared_ptr<CStrategyGuidePage> CStrategyGuide::ClonePage(const std::shared_ptr<CHierarchyObject>& parent,
                                                              const std::shared_ptr<CStrategyGuidePage>& page)
{
    std::shared_ptr<IHierarchy> map = page ? page->GetHierarchy() : nullptr;
    if (!parent || !map)
        return nullptr;
    return std::dynamic_pointer_cast<CStrategyGuidePage>(map->CloneObjectArgs(page, parent));
}

void CStrategyGuide::FillPage(const std::shared_ptr<CStrategyGuidePage>& page, uint32_t index)
{
    if (!page || index >= m_Pages.size())
        return;
    const SStrategyGuidePageData& entry = m_Pages[index];
    page->SetContentText(entry.m_Content);
    page->SetTitleText(entry.m_Title);
    int32_t at = entry.m_FirstPicture;
    for (size_t slot = 0; slot < page->GetSlotCount(); ++slot) {
        // A slot that does not resolve still takes its picture.
        if (at < entry.m_EndPicture && at >= 0 && static_cast<size_t>(at) < m_Pictures.size()) {
            std::string thumbnail;
            MakeThumbnailName(m_Pictures[static_cast<size_t>(at)], thumbnail);
            page->SetPopupImage(slot, thumbnail, m_Pictures[static_cast<size_t>(at)]);
            ++at;
        } else {
            page->SetPopupImage(slot, "", "");
        }
    }
}

void CStrategyGuide::CollectFontTexts(FontTextList& texts)
{
    CPanel::CollectFontTexts(texts);
    // The counter is composed at run time from digits and the divider.
    if (std::shared_ptr<CDynamicLabel> counter = m_PageNumberLabel.Get()) {
        texts.emplace_back(counter->GetFontName(), "0123456789");
        texts.emplace_back(counter->GetFontName(), m_PageCountDivider);
    }
    std::shared_ptr<CStrategyGuidePage> page = m_TemplatePage.Get();
    if (!page)
        return;
    std::string titleFont;
    std::string contentFont;
    page->GetTitleFontName(titleFont);
    page->GetContentFontName(contentFont);
    std::vector<std::shared_ptr<CStrategyGuideChapter>> chapters;
    CollectChapters(GetSelf(), chapters);
    for (const std::shared_ptr<CStrategyGuideChapter>& chapter : chapters) {
        texts.emplace_back(titleFont, chapter->GetTitleKey());
        for (const std::string& key : chapter->GetStepKeys())
            texts.emplace_back(contentFont, key);
    }
}

void CStrategyGuide::CollectResourceNames(std::vector<std::string>& names)
{
    CPanel::CollectResourceNames(names);
    if (!m_TemplatePage.Get())
        return;
    std::vector<std::shared_ptr<CStrategyGuideChapter>> chapters;
    CollectChapters(GetSelf(), chapters);
    for (const std::shared_ptr<CStrategyGuideChapter>& chapter : chapters) {
        for (const std::string& key : chapter->GetStepKeys()) {
            std::string picture;
            std::string thumbnail;
            if (!FindStepImage(key, picture) || !MakeThumbnailName(picture, thumbnail))
                continue;
            names.push_back(thumbnail);
            names.push_back(picture);
        }
    }
}

} // namespace Kelvo
