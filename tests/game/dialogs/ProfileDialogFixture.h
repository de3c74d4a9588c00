// The dialogs of the profile list in the dialog map: the profile dialog with
// three labels, its buttons, selection panel and active-name label; the
// new-profile dialog with its edit box; the list-full, no-selection and
// bad-name information and the delete question. Nothing is open.
#pragma once

#include "core/reflection/Property.h"
#include "game/dialogs/CreateNewProfileDialog.h"
#include "game/dialogs/ProfileDialog.h"
#include "tests/game/dialogs/DialogProfiles.h"
#include "widgets/EditBox.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class ProfileDialogsTest : public ProfileServicesTest
{
protected:
    void SetUp() override
    {
        ProfileServicesTest::SetUp();
        m_Profile = DialogIn<CProfileDialog>(m_Dialogs, "Profiles", "CProfileDialog");
        ASSERT_TRUE(m_Profile);
        for (int i = 0; i < 3; ++i) {
            auto label = Make<CLabel>(m_Dialogs, "Label" + std::to_string(i), "CLabel", m_Profile);
            label->SetPosition({10.0f, 40.0f * static_cast<float>(i)});
            m_Labels.push_back(label);
        }
        SetLabels(m_Labels);
        m_NameLabel = Control<CLabel>(m_Profile, "Label with active profile name", "CLabel");
        m_New = Control<CWidget>(m_Profile, "New Profile Button", "CWidget");
        m_Delete = Control<CWidget>(m_Profile, "Delete Profile Button", "CWidget");
        m_Select = Control<CWidget>(m_Profile, "Select Profile Button", "CWidget");
        m_Panel = Control<CPanel>(m_Profile, "Selected Panel", "CPanel");
        m_Panel->SetVisible(false);
        SetField(m_Profile, "Profile Over Sound", "over.snd");
        SetField(m_Profile, "Profile Click Sound", "pick.snd");

        m_Create = DialogIn<CCreateNewProfileDialog>(m_Dialogs, "NewProfile", "CCreateNewProfileDialog");
        ASSERT_TRUE(m_Create);
        m_Box = Control<CEditBox>(m_Create, "Edit Box", "CEditBox");
        m_CreateOk = Control<CWidget>(m_Create, "OK Widget", "CWidget");
        m_CreateCancel = Control<CWidget>(m_Create, "Cancel Widget", "CWidget");
        m_CreateCancel->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        SetField(m_Create, "Inactive Cancel Color", "0.25:0.25:0.25:1");
        SetField(m_Create, "Default Player Name", "base");
        m_Create->OnLoad();

        m_ListFull = DialogIn<CDialog>(m_Dialogs, "ListFull", "CInfoListFullDialog");
        m_NoSelection = DialogIn<CDialog>(m_Dialogs, "NoSelection", "CInfoNoProfileSelectedDialog");
        m_BadName = DialogIn<CDialog>(m_Dialogs, "BadName", "CInfoBadProfileNameDialog");
        m_Question = DialogIn<CDialog>(m_Dialogs, "DeleteQuestion", "CQuestionDeleteProfileDialog");
    }

    template <class T>
    std::shared_ptr<T> Control(const std::shared_ptr<CHierarchyObject>& owner, const std::string& field,
                               const std::string& className)
    {
        auto control = Make<T>(m_Dialogs, owner->GetName() + " " + field, className, owner);
        Aim(owner, field, control);
        return control;
    }
    void SetLabels(const std::vector<std::shared_ptr<CLabel>>& labels)
    {
        std::shared_ptr<IProperty> property = m_Profile->FindProperty("Profile Labels", "");
        ASSERT_TRUE(property);
        for (size_t i = 0; i < labels.size(); ++i)
            property->InsertElementId(static_cast<int32_t>(i), labels[i]->GetGUID());
    }
    // Loads the list; the check is taken as done unless told otherwise.
    void Load(bool checked = true)
    {
        m_Profile->OnLoad();
        if (checked)
            m_Profile->CheckProfiles(m_Game);
        TakeJournal();
        m_Sounds->m_Calls.clear();
    }
    void OpenProfiles()
    {
        m_Profile->Open(m_Game, 0.0f);
        TakeJournal();
        m_Sounds->m_Calls.clear();
    }
    std::vector<std::string> LabelTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& label : m_Labels)
            texts.push_back(label->GetText());
        return texts;
    }
    void Click(const std::shared_ptr<CHierarchyObject>& widget) { widget->FireTrigger("OnClick"); }
    // Lets the closing fades end.
    void Settle()
    {
        for (const auto& dialog : {std::static_pointer_cast<CDialog>(m_Profile), std::static_pointer_cast<CDialog>(m_Create),
                                   m_ListFull, m_NoSelection, m_BadName, m_Question})
            dialog->Update(0.2f);
    }

    std::shared_ptr<CProfileDialog> m_Profile;
    std::vector<std::shared_ptr<CLabel>> m_Labels;
    std::shared_ptr<CLabel> m_NameLabel;
    std::shared_ptr<CWidget> m_New, m_Delete, m_Select;
    std::shared_ptr<CPanel> m_Panel;
    std::shared_ptr<CCreateNewProfileDialog> m_Create;
    std::shared_ptr<CEditBox> m_Box;
    std::shared_ptr<CWidget> m_CreateOk, m_CreateCancel;
    std::shared_ptr<CDialog> m_ListFull, m_NoSelection, m_BadName, m_Question;
};

} // namespace Kelvo::Test
