// The close-up scene's writes into the map's animation keys: the opening
// starts at the opener and the closing ends where the close-up shrinks back to.
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomObjectAccess.h"
#include "game/zoom/ZoomScene.h"

#include "core/reflection/Property.h"
#include "scenario/ValueKeys.h"

#include <algorithm>

namespace Kelvo {

namespace {

void WriteKey(const std::shared_ptr<CKeyVec2>& key, const vec2& value)
{
    if (!key)
        return;
    if (std::shared_ptr<IProperty> property = key->FindProperty("Position", ""))
        property->SetVec2(value);
}

void WriteKey(const std::shared_ptr<CKeyFloat>& key, float value)
{
    if (!key)
        return;
    if (std::shared_ptr<IProperty> property = key->FindProperty("Position", ""))
        property->SetFloat(value);
}

// Below the lower limit gives the lower limit, else at most the upper one,
// so the lower limit wins when the limits cross.
float Limit(float value, float lower, float upper)
{
    return value < lower ? lower : std::min(value, upper);
}

vec2 ReadVec2(const std::shared_ptr<CRttiClass>& object, const char* name, const char* group)
{
    vec2 value;
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, group))
        property->GetVec2(value);
    return value;
}

float ReadFloat(const std::shared_ptr<CRttiClass>& object, const char* name)
{
    float value = 0.0f;
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->GetFloat(value);
    return value;
}

// Only for the exact class.
template <class Key>
std::shared_ptr<Key> KeyFor(const std::shared_ptr<CZoomContent>& content, const char* className,
                            const reference_ptr<Key>& key)
{
    return IsExactlyClass(content.get(), className) ? key.Get() : nullptr;
}

// A scene without a size gives no scale rather than an infinite one.
float Ratio(float part, float whole)
{
    return whole != 0.0f ? part / whole : 0.0f;
}

} // namespace

std::shared_ptr<CKeyVec2> CZoomScene::GetPositionFirstKey(const std::shared_ptr<CZoomContent>& content)
{
    if (IsExactlyClass(content.get(), kZoomContentClass))
        return m_ZoomPositionFirstKey.Get();
    if (IsExactlyClass(content.get(), kPopUpContentClass))
        return m_PopUpPositionFirstKey.Get();
    return KeyFor(content, kMiniZoomContentClass, m_MiniPositionFirstKey);
}

std::shared_ptr<CKeyVec2> CZoomScene::GetPositionLastKey(const std::shared_ptr<CZoomContent>& content)
{
    if (IsExactlyClass(content.get(), kZoomContentClass))
        return m_ZoomPositionLastKey.Get();
    if (IsExactlyClass(content.get(), kPopUpContentClass))
        return m_PopUpPositionLastKey.Get();
    return KeyFor(content, kMiniZoomContentClass, m_MiniPositionLastKey);
}

std::shared_ptr<CKeyVec2> CZoomScene::GetMiniZoomShowKey(const std::shared_ptr<CZoomContent>& content)
{
    return KeyFor(content, kMiniZoomContentClass, m_MiniPositionLastKeyShow);
}

std::shared_ptr<CKeyVec2> CZoomScene::GetMiniZoomHideKey(const std::shared_ptr<CZoomContent>& content)
{
    return KeyFor(content, kMiniZoomContentClass, m_MiniPositionFirstKeyHide);
}

std::shared_ptr<CKeyVec2> CZoomScene::GetScaleFirstKey(const std::shared_ptr<CZoomContent>& content)
{
    return KeyFor(content, kPopUpContentClass, m_PopUpScaleFirstKey);
}

std::shared_ptr<CKeyVec2> CZoomScene::GetScaleLastKey(const std::shared_ptr<CZoomContent>& content)
{
    return KeyFor(content, kPopUpContentClass, m_PopUpScaleLastKey);
}

std::shared_ptr<CKeyFloat> CZoomScene::GetRotationFirstKey(const std::shared_ptr<CZoomContent>& content)
{
    return KeyFor(content, kPopUpContentClass, m_PopUpRotationFirstKey);
}

std::shared_ptr<CKeyFloat> CZoomScene::GetRotationLastKey(const std::shared_ptr<CZoomContent>& content)
{
    return KeyFor(content, kPopUpContentClass, m_PopUpRotationLastKey);
}

vec2 CZoomScene::ComputeOpenerScale(const SZoomOpenParams& params, bool first)
{
    std::shared_ptr<CWidget> opener = params.Opener.lock();
    if (!opener)
        return {0.0f, 0.0f};
    if (!(params.ScaleFromOpener && first) && !(params.ScaleToOpener && !first))
        return {0.0f, 0.0f};
    const vec2 scale = ReadVec2(opener, "Scale", "Transformation");
    const vec2 size =
        params.HasOpenerSize ? params.OpenerSize : vec2{ReadFloat(opener, "Width"), ReadFloat(opener, "Height")};
    return {Ratio(scale.x * size.x, GetWidth()), Ratio(scale.y * size.y, GetHeight())};
}

void CZoomScene::KeepKeysAsObjects()
{
    // The scene writes into these keys on every opening and closing, so
    // saving the map must not pack them away under their tracks.
    for (const reference_ptr<CKeyVec2>* key :
         {&m_ZoomPositionFirstKey, &m_ZoomPositionLastKey, &m_PopUpScaleFirstKey, &m_PopUpScaleLastKey,
          &m_PopUpPositionFirstKey, &m_PopUpPositionLastKey, &m_MiniPositionFirstKey, &m_MiniPositionLastKey,
          &m_MiniPositionLastKeyShow, &m_MiniPositionFirstKeyHide})
        if (std::shared_ptr<CKeyVec2> object = key->Get())
            object->KeepAsObject();
    for (const reference_ptr<CKeyFloat>* key : {&m_PopUpRotationFirstKey, &m_PopUpRotationLastKey})
        if (std::shared_ptr<CKeyFloat> object = key->Get())
            object->KeepAsObject();
}

void CZoomScene::PrepareShowKeys(const SZoomOpenParams& params)
{
    const std::shared_ptr<CZoomContent> content = m_ShownContent;
    WriteKey(GetPositionFirstKey(content), params.StartPosition);
    WriteKey(GetPositionLastKey(content), params.EndPosition);
    std::shared_ptr<CKeyVec2> miniShow = GetMiniZoomShowKey(content);
    std::shared_ptr<CKeyVec2> miniHide = GetMiniZoomHideKey(content);
    if (miniShow && miniHide) {
        const vec2 limited{Limit(params.StartPosition.x, m_MinLeft, m_MaxRight),
                           Limit(params.StartPosition.y, m_MinTop, m_MaxBottom)};
        WriteKey(miniShow, limited);
        WriteKey(miniHide, limited);
    }
    const float rotation = params.HasRotation ? params.Rotation : 0.0f;
    WriteKey(GetRotationFirstKey(content), rotation);
    if (m_UseDefaultPopUpRotation)
        WriteKey(GetRotationLastKey(content), params.HasRotation ? m_DefaultPopUpRotation : 0.0f);
    else
        WriteKey(GetRotationLastKey(content), rotation);
    WriteKey(GetScaleFirstKey(content), ComputeOpenerScale(params, true));
    WriteKey(GetScaleLastKey(content), ComputeOpenerScale(params, false));
}

void CZoomScene::WriteCloseKeys(const SZoomOpenParams& params)
{
    const std::shared_ptr<CZoomContent> content = m_ShownContent;
    vec2 closing = params.HasEndPosition ? params.EndPosition : params.StartPosition;
    if (!params.HasOpenerSize && params.ScaleToOpener) {
        vec2 scale{0.0f, 0.0f};
        std::shared_ptr<CWidget> opener = params.Opener.lock();
        // A content loaded open closes onto the opener as measured at its opening.
        if (opener || params.HasOpenerMeasure) {
            const vec2 openerScale = opener ? ReadVec2(opener, "Scale", "Transformation") : params.OpenerMeasuredScale;
            const vec2 size = opener ? vec2{ReadFloat(opener, "Width"), ReadFloat(opener, "Height")}
                                     : params.OpenerMeasuredSize;
            scale = {Ratio(openerScale.x * (size.x + 1.0f), GetWidth()),
                     Ratio(openerScale.y * (size.y + 1.0f), GetHeight())};
            // The grown size would end the picture a little low.
            closing.y -= 1.1f;
        }
        WriteKey(GetScaleLastKey(content), scale);
    }
    WriteKey(GetPositionLastKey(content), closing);
}

} // namespace Kelvo
