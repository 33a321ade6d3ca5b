#pragma once
// Controller bindings. CGControlable is the base of everything that drives, or is driven by, an
// animated property. A controller binds itself to a named property of a target (a CGControlBinding
// in the controller); the target keeps a back-link to the controller (a CGControllerLink in the
// target). Once per frame the owner ticks each object with a frame stamp; an object ticks the
// controllers that drive it, and the controllers write their values into their targets. The stamp
// kept by every object lets a controller reached twice in one frame act only once.
//
// Binding and link hold one reference each way. ClearBindings (or Unbind / UnbindAll) on the
// controller side breaks the pair; the destructor runs ClearBindings.
//
// Binding record (little-endian): int32 version 1, int32 count n, then n times: int32 version 1,
// target id (string record), property name (string record), int32 property type.

#include "core/EditParams.h"
#include "core/GArray.h"
#include "core/GString.h"

namespace GE20
{

class CGControlable;
class CGFile;

// Applies a value to a property that needs code to change: called with the target's
// CEditParams::GetObjectPtr and the address of the value (a float, a CGVector3, an object...).
using GEParamSetterFunc = void (*)(void* pObject, const void* pValue);

// This object drives the property m_strParamName of m_pTarget.
class CGControlBinding
{
public:
    CGControlBinding() = default;
    // Releases the target.
    ~CGControlBinding();
    CGControlBinding(const CGControlBinding&) = delete;
    CGControlBinding& operator=(const CGControlBinding&) = delete;

    // The target with one reference added for the caller; null for a placeholder.
    CGControlable* GetObject() const;
    // A placeholder is a binding read from a file whose target has not been resolved yet.
    bool IsPlaceholder() const { return m_pTarget == nullptr; }

    // One reference held; null in a placeholder.
    CGControlable* m_pTarget = nullptr;
    // The target's control id when the target was set; in a placeholder, the id read from the file.
    CGString m_strTargetID;
    CGString m_strParamName;
    // The property's type as the target reported it.
    int m_nType = EGParamType_None;
    // Direct address of the property's storage in the target (GetParamPtr), or null.
    float* m_pValue = nullptr;
    // Setter of the property (GetParamSetter), or null.
    GEParamSetterFunc m_pfnSetter = nullptr;
};

// m_pController drives the property m_strParamName of the object holding this link.
class CGControllerLink
{
public:
    CGControllerLink() = default;
    // Releases the controller.
    ~CGControllerLink();
    CGControllerLink(const CGControllerLink&) = delete;
    CGControllerLink& operator=(const CGControllerLink&) = delete;

    // One reference held.
    CGControlable* m_pController = nullptr;
    CGString m_strParamName;
};

class CGControlable : public CEditParams
{
public:
    CGControlable();
    // Runs ClearBindings.
    ~CGControlable() override;

    // Releases every binding's target and destroys every binding, releases every link's controller
    // and destroys every link. The other side of each pair is not told.
    virtual void ClearBindings();
    // The binding record; the id written for a bound target is its current control id. False when
    // the file is closed or a write failed.
    virtual bool SaveBindings(CGFile& file);
    // Reads a binding record and appends its bindings as placeholders (target null, id, name, type);
    // existing bindings stay. False, nothing appended, when the file is closed or the record is
    // short or corrupt (a count beyond what remains of the file).
    virtual bool LoadBindings(CGFile& file);
    // Resets every controller that drives this object; controllers override it to push their start
    // value. A controller reached again while its own reset runs (a cycle of controllers) is skipped.
    virtual void ResetControl();
    // The id by which bindings name this object.
    virtual LPCWSTR GetControlID() = 0;
    // Whether a controller may drive the property; false unless the class lists it.
    virtual bool IsControllableParam(LPCWSTR pszName);
    // Whether this object, as a controller, can drive a property of that type; false unless a
    // controller class accepts it.
    virtual bool AcceptsParamType(int nType);
    // A binding to the target whose name equals the name (a binding without a name matches any).
    virtual bool HasBinding(CGControlable* pTarget, LPCWSTR pszName);
    virtual int GetBindingCount();
    // The binding's target with one reference added and its name in strName; null out of range or
    // for a placeholder (whose name is still given).
    virtual CGControlable* GetBinding(int nIndex, CGString& strName);
    // Makes this controller drive the target's property; false for a null argument or a property type
    // this controller does not accept (nothing changes then).
    virtual bool Bind(CGControlable* pTarget, LPCWSTR pszName);
    // Removes every binding to the target whose name equals the name (or that has no name), and the
    // target's links to this controller under that name. False for a null argument.
    virtual bool Unbind(CGControlable* pTarget, LPCWSTR pszName);
    // Removes every binding to the target whatever its name, with the target's links. False for null.
    virtual bool UnbindAll(CGControlable* pTarget);
    // Appends a link (controller, name) holding one reference; false for a null argument.
    virtual bool AddController(CGControlable* pController, LPCWSTR pszName);
    // Removes every link of the controller whose name equals the name (a link without a name matches
    // any), from the last; false for a null argument.
    virtual bool RemoveController(CGControlable* pController, LPCWSTR pszName);
    virtual int GetControllerCount();
    // The link's controller with one reference added and its name in strName; null out of range.
    virtual CGControlable* GetController(int nIndex, CGString& strName);
    // Address of the property's storage for direct writes; null when the class offers none.
    virtual float* GetParamPtr(LPCWSTR pszName);
    // Setter for a property that needs code to change; null when the class offers none.
    virtual GEParamSetterFunc GetParamSetter(LPCWSTR pszName);
    // Once per frame: false at once when the stamp equals the last one; otherwise stores it, ticks
    // every controller that drives this object with the same stamp and dt, and answers true.
    virtual bool Tick(int nStamp, float fDeltaTime);

    // ---- Binding records, for the owner that resolves placeholders ----
    // The binding at the index, or null.
    const CGControlBinding* GetBindingRecord(int nIndex) const { return m_arrBindings.GetAt(nIndex); }
    // Removes and destroys the binding at the index, and the one back-link in its target that it made.
    bool RemoveBindingAt(int nIndex);

    int GetLastTickStamp() const { return m_nLastTickStamp; }

protected:
    int m_nLastTickStamp = -1;
    TGOwnArray<CGControlBinding> m_arrBindings;
    TGOwnArray<CGControllerLink> m_arrControllers;

private:
    // Set while ResetControl runs, so that a cycle of controllers ends.
    bool m_blResetting = false;
};

} // namespace GE20
