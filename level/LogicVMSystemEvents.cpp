// The logic VM's execution of events for the system, its templates and its dialogs.

#include "core/EditParams.h"
#include "level/LevelFrame.h"
#include "level/LevelObjectFactory.h"
#include "level/LogicVM.h"

namespace GE20
{

namespace
{

// The template a class falls back on when no name is given; null for a class without one.
const WCHAR* DefaultTemplateName(int nClassID)
{
    switch (nClassID)
    {
    case EGLevObjClass_TextString:
        return u"str_ispy_default";
    case EGLevObjClass_BalonMsg:
        return u"blmsg_default";
    case EGLevObjClass_Replace:
        return u"replace_default";
    case EGLevObjClass_AppearEffect:
        return u"appear_default";
    case EGLevObjClass_SendMsgToBlackBar:
        return u"SendToBlackBar_default";
    default:
        return nullptr;
    }
}

} // namespace

bool CGLogicVM::ExecSystemEvent(CGLevelFrame*, CGEvent*)
{
    return false;
}

bool CGLogicVM::ExecRuleEvent(CGEvent*, CGLevelFrame*)
{
    return false;
}

CGLevelObject* CGLogicVM::FindTemplate(const WCHAR* pszName, int nClassID, bool blStrict)
{
    if (!m_pTemplatesFrame)
        return nullptr;
    // A name read empty from a file counts as none.
    if ((!pszName || !*pszName) && !blStrict)
        pszName = DefaultTemplateName(nClassID);
    if (!pszName || !*pszName)
        return nullptr;
    for (int i = 0; i < m_pTemplatesFrame->GetObjectCount(); ++i)
    {
        CGLevelObject* pObject = m_pTemplatesFrame->GetObject(i);
        if (pObject->GetObjectClass() == nClassID && GEParams_NameEquals(pObject->GetName(), pszName))
            return pObject;
        pObject->Release();
    }
    return nullptr;
}

bool CGLogicVM::ShowDialog(const WCHAR*, const WCHAR*, float, float, const WCHAR*, bool, bool, const WCHAR*)
{
    return false;
}

} // namespace GE20
