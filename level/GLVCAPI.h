#pragma once
// What level frames and level objects share: CGEventListener, the receiver of events, and IGLVCAPI,
// the interface through which the logic VM walks frames and objects alike (names, the object lists of
// frames and containers, look-ups by name, path and flags, hit tests, positions and alpha).

#include "core/Controlable.h"
#include "core/GArray.h"
#include "core/GMatrix.h"
#include "core/GString.h"
#include "core/GVector.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGEvent;
class CGLevelFrame;
class CGLevelObject;

// Level objects held with one reference each.
using CGLevelObjectArray = TGArray<CGLevelObject*, EGArrayOwn::References>;

class CGEventListener : public CGControlable
{
public:
    // Acts on the kinds of event the receiver knows and marks those processed. The answer is of no
    // use to callers.
    virtual bool OnEvent(CGEvent* pEvent) = 0;
};

// Results that carry an object or a frame come with a reference added for the caller.
class IGLVCAPI : public CGEventListener
{
public:
    // Null when the receiver has no name.
    virtual LPCWSTR GetName() = 0;
    virtual void SetName(LPCWSTR pszName) = 0;
    // Appends the names of the logic variables the receiver sets; true when the list is not empty.
    virtual bool ListOutputVariables(CGStringArray& arrNames) = 0;
    virtual bool IsContainer() = 0;
    // The holder (a container object, else the frame); null when there is none.
    virtual IGLVCAPI* GetParent() = 0;

    virtual int GetObjectCount() = 0;
    virtual CGLevelObject* GetObject(int nIndex) = 0;
    virtual bool AddObject(CGLevelObject* pObject) = 0;
    virtual bool SetObject(int nIndex, CGLevelObject* pObject) = 0;
    virtual bool RemoveObjectAt(int nIndex) = 0;
    virtual bool RemoveObject(CGLevelObject* pObject) = 0;
    virtual bool SwapObjects(int nIndex1, int nIndex2) = 0;
    virtual int IndexOfObject(CGLevelObject* pObject) = 0;

    virtual void GetWorldPos(CGVector3& vOut) = 0;
    // False, the matrix untouched, when the receiver has none.
    virtual bool GetWorldMatrix(CGMatrix4& mtxOut) = 0;

    virtual CGLevelFrame* FindFrameByPath(LPCWSTR pszPath) = 0;
    virtual CGLevelObject* FindObjectByPath(LPCWSTR pszPath) = 0;
    // The first object of that name whose flags hold every required bit and none of the excluded.
    virtual CGLevelObject* FindObjectByFlags(LPCWSTR pszName, DWORD dwRequired, DWORD dwExcluded) = 0;
    // The first object of that name whose flags hold every bit of the mask.
    virtual CGLevelObject* FindObjectByMask(LPCWSTR pszName, DWORD dwMask) = 0;
    virtual CGLevelObject* FindObject(LPCWSTR pszName) = 0;
    // The nearest hit among the objects whose flags hold every bit of the mask.
    virtual CGLevelObject* HitTestObjects(float x, float y, DWORD dwMask) = 0;
    // Appends every such hit to the list, nearest first; answers the list's count.
    virtual int CollectObjectsAtPoint(CGLevelObjectArray& arrList, float x, float y, DWORD dwMask) = 0;
    // The path of names from the root frame, each followed by a backslash; false when there is none.
    virtual bool GetPath(CGString& strOut) = 0;
    virtual void SortObjects(bool blAscending) = 0;
    virtual float GetSortDepth() = 0;
    virtual float GetAlpha() = 0;
};

} // namespace GE20
