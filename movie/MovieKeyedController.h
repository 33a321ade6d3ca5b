#pragma once
// The keyed movie controllers: a controller with an ordered list of keys ("m_arrPoints") that an
// editor edits through the array operations, and that the record stores as a count followed by the
// keys. CGMovieKey is the base of their keys: a key time and the caption an editor lists it by.
//
// Keys record: int32 count, then the keys, each as its controller writes it. A count beyond what the
// rest of the file can hold makes the record unreadable.

#include "core/GArray.h"
#include "core/GString.h"
#include "movie/MovieParamController.h"

namespace GE20
{

class CGMovieKey : public CEditParams
{
public:
    static constexpr float DEFAULT_KEY_TIME = 1.0f;
    // The entry of the key time, first in every key's property list.
    static constexpr SEditParamEntry KEY_TIME_ENTRY = {u"m_fKeyTime", EGParamType_Float, u"Key time"};

    // Lets go of what the key owns.
    virtual void CleanUp() {}

    // "m_fKeyTime" as a Float; every other name goes to the base.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    float m_fKeyTime = DEFAULT_KEY_TIME;

protected:
    CGMovieKey() = default;

    // The caption is built into this string on each call.
    CGString m_strCaption;
};

// Appends a number with five significant digits, as the key captions show them.
void GEMovieKey_AppendNumber(CGString& str, float fValue);
// Appends "(x, y, z)".
void GEMovieKey_AppendVector(CGString& str, const CGVector3& v);

class CGMovieKeyedController : public CGMovieParamController
{
public:
    ~CGMovieKeyedController() override;

    int GetKeyCount() const { return m_arrPoints.GetCount(); }
    // The key without a reference added, or null.
    CGMovieKey* PeekKey(int nIndex) const { return m_arrPoints.GetAt(nIndex); }
    // Appends the key (a reference added), then the keys' derived state is made again; false for null.
    bool AppendKey(CGMovieKey* pKey);

    // ---- Array operations on "m_arrPoints" (any other name goes to the base) ----
    // Elements are the keys, as Object values.
    EGParamType GetArrayElementType(LPCWSTR pszName) override;
    int GetArraySize(LPCWSTR pszName) override;
    bool GetArrayElement(LPCWSTR pszName, int nIndex, CEditParamValue& value) override;
    // Copies a key of this controller's key class into key i (CopyKeyFrom); anything else is refused.
    bool SetArrayElement(LPCWSTR pszName, int nIndex, const CEditParamValue& value) override;
    // A new key (InitAddedKey) appended; its index, or -1.
    int AddArrayElement(LPCWSTR pszName) override;
    // A new key inserted at i (0 to the count) where the kind allows it.
    bool InsertArrayElement(LPCWSTR pszName, int nIndex) override;
    bool RemoveArrayElement(LPCWSTR pszName, int nIndex) override;
    bool ClearArray(LPCWSTR pszName) override;
    bool SwapArrayElements(LPCWSTR pszName, int nIndex1, int nIndex2) override;
    // The keys' derived state made again (OnKeysChanged).
    void OnParamsChanged() override;

protected:
    CGMovieKeyedController(int nKind, LPCWSTR pszDefaultID) : CGMovieParamController(nKind, pszDefaultID) {}

    // A key of the kind with its defaults, one reference for the caller.
    virtual CGMovieKey* CreateKey() = 0;
    virtual int GetKeyCLSID() = 0;
    // The smallest stored key, for bounding a key count by what remains of the file.
    virtual int GetKeyRecordBytes() = 0;
    virtual bool SaveKey(CGFile& file, CGMovieKey& key) = 0;
    virtual bool LoadKey(CGFile& file, CGMovieKey& key) = 0;
    // Copies what an editor's set of element i copies from a key of the kind's class.
    virtual void CopyKeyFrom(CGMovieKey& key, CEditParams& source) = 0;
    // Gives a key that the editor adds its first value.
    virtual void InitAddedKey(CGMovieKey& key) {}
    virtual bool AllowsInsert() { return true; }
    // Re-derives what depends on the keys (start times, action time, segment).
    virtual void OnKeysChanged() = 0;
    // After two keys were exchanged; by default as any change.
    virtual void OnKeysSwapped() { OnKeysChanged(); }

    // The value the first binding's property holds now, as a Float or a Vector3 (nType): read through
    // its pointer, else its target's GetParam when that answers the type. False when there is none.
    bool GetBoundValue(EGParamType nType, CEditParamValue& value);
    // Every key's CleanUp, then every key released.
    void ReleaseKeys();
    // The keys record. LoadKeys appends the keys read to those held; false when its count does not fit
    // in the file or a key cannot be read (the keys read before it stay).
    bool SaveKeys(CGFile& file);
    bool LoadKeys(CGFile& file);

    TGRefArray<CGMovieKey> m_arrPoints{8};
};

} // namespace GE20
