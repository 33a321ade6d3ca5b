#pragma once
// The property protocol of a property that holds one channel datum (type Object), written once for
// every class that carries channel data: the channel-data event, the GUI Button datum's return data
// and the GUI controls. A class derives from TGChanelDataParams<its base> and answers FindChanelData
// for the names of such properties. For those names:
//
//   SetParam takes an Object value: the held datum is released and the value's object held (none for
//   an empty value); another type code, or an object that is not channel data, answers false;
//   GetParam gives the held datum as an Object value;
//   the creatable classes are the four kinds (class id i + 1, the kind's name), and CreateParamObject
//   releases the held datum and holds a new one of the kind (a kind outside 1..4 changes nothing and
//   answers false).
//
// Every other name goes to CBase.

#include "core/RefCounter.h"
#include "level/ChanelData.h"

namespace GE20
{

template <class CBase> class TGChanelDataParams : public CBase
{
public:
    using CBase::CBase;

    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override
    {
        CGChanelData** ppHeld = FindChanelData(pszName);
        if (!ppHeld)
            return CBase::SetParam(pszName, value);
        if (value.m_nType != EGParamType_Object)
            return false;
        CGChanelData* pData = GEChanel_FromObject(value.m_pObject);
        if (value.m_pObject && !pData)
            return false;
        GERef_Set(*ppHeld, pData);
        return true;
    }
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override
    {
        CGChanelData** ppHeld = FindChanelData(pszName);
        if (!ppHeld)
            return CBase::GetParam(pszName, value);
        value.SetObject(*ppHeld);
        return true;
    }
    int GetParamClassCount(LPCWSTR pszName) override
    {
        return FindChanelData(pszName) ? 4 : CBase::GetParamClassCount(pszName);
    }
    int GetParamClassIDAt(LPCWSTR pszName, int nIndex) override
    {
        return FindChanelData(pszName) ? GEChanel_GetKindByIndex(nIndex)
                                       : CBase::GetParamClassIDAt(pszName, nIndex);
    }
    LPCWSTR GetParamClassNameAt(LPCWSTR pszName, int nIndex) override
    {
        return FindChanelData(pszName) ? GEChanel_GetKindName(GEChanel_GetKindByIndex(nIndex))
                                       : CBase::GetParamClassNameAt(pszName, nIndex);
    }
    bool CreateParamObject(LPCWSTR pszName, int nKindID) override
    {
        CGChanelData** ppHeld = FindChanelData(pszName);
        if (!ppHeld)
            return CBase::CreateParamObject(pszName, nKindID);
        // The held datum goes in any case; a kind outside 1..4 leaves none.
        GERef_Reset(*ppHeld);
        *ppHeld = GEChanel_CreateChanelData(nKindID); // holds the creator's reference
        return *ppHeld != nullptr;
    }

protected:
    // The field that holds the datum of one of this class's properties, or null for any other name. A
    // class answers for its own names and passes the others to its base class's FindChanelData.
    virtual CGChanelData** FindChanelData(LPCWSTR pszName) { return nullptr; }
};

} // namespace GE20
