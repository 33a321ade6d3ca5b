// The level-object base as the property interface shows it, and its small shared operations.

#include "LevelTestFixture.h"
#include "core/EditParamValue.h"

using namespace GE20;

// The indices 0 to 27 are bracketed by a group begin and a group end whose name has a "__" prefix;
// only a sample of them is checked. Index 28 gives null. An unknown name gives type None and falls
// back to itself as the display name.
TEST(LevelObjectParams, TheBaseListsItsTwentyEightEntries)
{
    CGLevelObject object;
    ASSERT_EQ(object.GetParamCount(), 28);
    const struct
    {
        int index;
        const char16_t* name;
        EGParamType type;
        const char16_t* label;
    } entries[] = {
        {0, u"Common properties", EGParamType_GroupBegin, u"Common properties"},
        {1, u"m_nCLSID", EGParamType_String, u"Object class"},
        {3, u"m_nFlags", EGParamType_Flags, u"Logic flags"},
        {7, u"m_real_Z", EGParamType_Float, u"(read only) Real Z"},
        {12, u"m_nViewMode", EGParamType_Enum, u"View mode"},
        {22, u"m_strDisableModalDlgOnCloseVarName", EGParamType_String, u"OnClose Disable Modal Dialog Var"},
        {25, u"m_nUserExecFlags", EGParamType_Int, u"UserExec Flags"},
        {27, u"__Common properties", EGParamType_GroupEnd, u"__Common properties"},
    };
    for (const auto& e : entries)
    {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(std::u16string(object.GetParamName(e.index)), e.name);
        EXPECT_EQ(object.GetParamType(e.name), e.type);
        EXPECT_EQ(std::u16string(object.GetParamDisplayName(e.name)), e.label);
    }
    EXPECT_EQ(object.GetParamName(28), nullptr);
    EXPECT_EQ(object.GetParamType(u"m_unknown"), EGParamType_None);
    EXPECT_EQ(std::u16string(object.GetParamDisplayName(u"m_unknown")), u"m_unknown");
    // Only some string fields carry a type name; a plain string such as m_strMouseCur has none.
    EXPECT_EQ(std::u16string(object.GetParamTypeName(u"m_strEnableModalDialog")),
              u"CGString_TemplateObjectName");
    EXPECT_EQ(std::u16string(object.GetParamTypeName(u"m_strDisableModalDlgOnCloseVarName")),
              u"CGString_ObjectName");
    EXPECT_EQ(object.GetParamTypeName(u"m_strMouseCur"), nullptr);
    EXPECT_EQ(object.GetEnumCount(u"m_nViewMode"), 3);
    EXPECT_EQ(object.GetEnumCount(u"m_nInventoryCategory"), 5);
    EXPECT_EQ(std::u16string(object.GetEnumNames(u"m_nInventoryCategory")[3]), u"Silhouette Items");
    EXPECT_EQ(object.GetEnumValueType(u"m_nViewMode"), EGParamType_Int);
    // Both flag words share a table of 21 bits. A field that is not a flag word reports 0 flags.
    EXPECT_EQ(object.GetFlagCount(u"m_nAvailableFlags"), 21);
    EXPECT_EQ(std::u16string(object.GetFlagNames(u"m_nFlags")[20]), u"OnDrop_DontShowModalDialog");
    EXPECT_EQ(object.GetFlagValues(u"m_nFlags")[0], 0x4u);
    EXPECT_EQ(object.GetFlagCount(u"m_fVibroTime"), 0);
}

// Only the type code changes from case to case, so acceptance depends on the type and the field
// alone. m_nFlags takes Flags or Int. The enum m_nViewMode takes Int but not Enum. The read-only
// m_real_Z, the class m_nCLSID, group markers and unknown names are all refused.
TEST(LevelObjectParams, ValuesAreTakenOnlyWithTheirTypeCode)
{
    CGLevelObject object;
    CEditParamValue value;
    const struct
    {
        const char16_t* name;
        EGParamType type;
        bool taken;
    } cases[] = {
        {u"m_strMouseCur", EGParamType_String, true},   {u"m_strMouseCur", EGParamType_Int, false},
        {u"m_fVibroTime", EGParamType_Float, true},     {u"m_fVibroTime", EGParamType_Int, false},
        {u"m_nViewMode", EGParamType_Int, true},        {u"m_nViewMode", EGParamType_Enum, false},
        {u"m_nFlags", EGParamType_Flags, true},         {u"m_nFlags", EGParamType_Int, true},
        {u"m_vInitialPos", EGParamType_Vector3, true},  {u"m_blHintPosEnable", EGParamType_Bool, true},
        {u"m_real_Z", EGParamType_Float, false},        {u"m_nCLSID", EGParamType_String, false},
        {u"Common properties", EGParamType_Int, false}, {u"m_unknown", EGParamType_Int, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.name)) + " " + std::to_string(c.type));
        value.m_nType = c.type;
        EXPECT_EQ(object.SetParam(c.name, value), c.taken);
    }
    value.SetFloat(0.5f);
    ASSERT_TRUE(object.SetParam(u"m_fMaxAlphaValue", value));
    EXPECT_FLOAT_EQ(object.m_fMaxAlphaValue, 0.5f);
    // m_real_Z can be read though not written; a fresh object reports NO_DEPTH.
    ASSERT_TRUE(object.GetParam(u"m_real_Z", value));
    EXPECT_FLOAT_EQ(value.m_fValue, CGLevelObject::NO_DEPTH);
}

// Click is not in the default available set, so setting Visible | Click through the property list
// keeps only Visible, and that starts the fade-in at alpha 0.
TEST(LevelObjectParams, SettingFlagsMasksThemAndStartsTheFades)
{
    CGLevelObject object;
    CEditParamValue value;
    value.SetInt(EGLevObjFlag_Visible | EGLevObjFlag_Click);
    ASSERT_TRUE(object.SetParam(u"m_nFlags", value));
    // Click is not available; Visible turned on and started the fade-in.
    EXPECT_EQ(object.m_nFlags, EGLevObjFlag_Visible | EGLevObjFlag_AlphaFadeIn);
    EXPECT_FLOAT_EQ(object.GetCurAlpha(), 0.0f);

    // A new available set masks the flags without starting anything.
    value.SetInt(EGLevObjFlag_Enable);
    // A new available set that lacks Visible clears it from the flags without starting a fade-out,
    // so alpha stays 0.
    ASSERT_TRUE(object.SetParam(u"m_nAvailableFlags", value));
    EXPECT_EQ(object.m_nFlags, 0u);
    EXPECT_FLOAT_EQ(object.GetCurAlpha(), 0.0f);
    ASSERT_TRUE(object.GetParam(u"m_nAvailableFlags", value));
    EXPECT_EQ(value.m_nType, EGParamType_Int);
    EXPECT_EQ(value.m_nValue, static_cast<int>(EGLevObjFlag_Enable));
}

// The dialog, sound and key getters pick the enable or disable fields by the Enable flag, and an
// empty field reads as null. While enabled, the empty enable sound gives null and the key is "_e".
// After ClearEnableFlag, the empty disable dialog gives null and the key is "_d".
TEST(LevelObjectParams, DialogsSoundsCursorsAndOutputVariables)
{
    CGLevelObject object;
    object.m_nAvailableFlags |= EGLevObjFlag_ChangeMouseCursor;
    object.m_strEnableModalDialog.Assign(u"dlg_on");
    object.m_strDisableSound.Assign(u"snd_off");
    object.m_strDisableModalDlgOnCloseVarName.Assign(u"closed");
    object.m_nFlags = EGLevObjFlag_Enable;
    EXPECT_EQ(std::u16string(object.GetModalDialogID()), u"dlg_on");
    EXPECT_EQ(object.GetClickSoundID(), nullptr);
    EXPECT_EQ(std::u16string(object.GetModalDialogKey().GetText()), u"_e");
    object.ClearEnableFlag();
    EXPECT_EQ(object.GetModalDialogID(), nullptr);
    EXPECT_EQ(std::u16string(object.GetClickSoundID()), u"snd_off");
    EXPECT_EQ(std::u16string(object.GetModalDialogOnCloseVar()), u"closed");
    EXPECT_EQ(std::u16string(object.GetModalDialogKey().GetText()), u"_d");

    // Without a frame no cursor is chosen, and no event goes out.
    object.m_nFlags |= EGLevObjFlag_ChangeMouseCursor;
    EXPECT_FALSE(object.UpdateMouseCursor(0.0f, 0.0f, 0));
    EXPECT_FALSE(object.SendEvents(nullptr));
    EXPECT_EQ(object.GetLogicVM(), nullptr);

    CGStringArray names;
    EXPECT_TRUE(object.ListOutputVariables(names));
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(std::u16string(names.GetAt(0)->GetText()), u"OnSetObjToCursor_");
}

// CopyFrom takes the base fields but leaves the class id and the user exec flags at 0.
// GetDragState reads back the view mode.
TEST(LevelObjectParams, CopyFromTakesTheBaseFieldsButNotTheIdentity)
{
    CGLevelObject source;
    source.m_nCLSID = 7;
    source.m_nFlags = EGLevObjFlag_Enable;
    source.m_nUserExecFlags = 1;
    source.m_strEnableSound.Assign(u"click");
    source.m_vInitialPos.Set(1.0f, 2.0f, 3.0f);
    source.m_nViewMode = EGLevObjViewMode_MouseCursor;
    CGLevelObject copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.m_nCLSID, 0);
    EXPECT_EQ(copy.m_nUserExecFlags, 0);
    EXPECT_EQ(copy.m_nFlags, EGLevObjFlag_Enable);
    EXPECT_EQ(std::u16string(copy.m_strEnableSound.GetText()), u"click");
    EXPECT_EQ(copy.m_vInitialPos, CGVector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.GetDragState(), EGLevObjViewMode_MouseCursor);

    // Clear resets the flags, the available set and the initial position, but the sounds stay.
    copy.Clear();
    EXPECT_EQ(copy.m_nFlags, 0u);
    EXPECT_EQ(copy.m_nAvailableFlags, GELEVOBJ_DEFAULT_AVAILABLE);
    EXPECT_EQ(copy.m_vInitialPos, CGVector3(-10000.0f, -10000.0f, 0.0f));
    EXPECT_EQ(std::u16string(copy.m_strEnableSound.GetText()), u"click");
}
