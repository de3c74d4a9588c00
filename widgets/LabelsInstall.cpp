#include "widgets/LabelsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "widgets/CommentLabel.h"
#include "widgets/DynamicLabel.h"
#include "widgets/Label.h"
#include "widgets/LabelWithBackground.h"
#include "widgets/LoadingLabel.h"
#include "widgets/Text.h"
#include "widgets/VersionLabel.h"

namespace Kelvo {

void InstallLabels()
{
    AddEngineClasses({
        &CCommentLabel::GetStaticTypeInfo,
        &CBaseLabel::GetStaticTypeInfo,
        &CContextLabel::GetStaticTypeInfo,
        &CDebugLabel::GetStaticTypeInfo,
        &CLabel::GetStaticTypeInfo,
        &CLabelWithBackground::GetStaticTypeInfo,
        &CDynamicLabel::GetStaticTypeInfo,
        &CVersionLabel::GetStaticTypeInfo,
        &CLoadingLabel::GetStaticTypeInfo,
        &CText::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
