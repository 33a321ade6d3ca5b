#pragma once
// What a level control or a movie control shows: a level or a movie that the control and the copies
// made from it show together. Such an object is held by its own parts (a level's frames, a movie's
// chunks), so a release alone never frees it: the last control to let go of it cleans it up, and one
// that lets go while a copy still shows it only releases it, leaving it whole for the copy.

#include "core/RefCounter.h"

namespace GE20
{

template <typename T> class TGSharedShow
{
public:
    TGSharedShow() = default;
    TGSharedShow(const TGSharedShow&) = delete;
    TGSharedShow& operator=(const TGSharedShow&) = delete;
    ~TGSharedShow() { LetGo(); }

    T* Get() const { return m_pObject; }

    // Shows a new object in place of the one shown (let go of as LetGo does), taking over the
    // caller's reference; a null object shows nothing.
    void Show(T* pObject)
    {
        LetGo();
        m_pObject = pObject;
        if (m_pObject)
            m_pShowers = new CRefCounter;
    }

    // Shows what the other shows, together with it and its copies; nothing changes when both already
    // show the same object.
    void ShareWith(const TGSharedShow& other)
    {
        if (other.m_pObject == m_pObject)
            return;
        LetGo();
        GERef_Set(m_pObject, other.m_pObject);
        GERef_Set(m_pShowers, other.m_pShowers);
    }

    // Stops showing the object: cleaned up when no one else shows it, then released.
    void LetGo()
    {
        if (!m_pObject)
            return;
        if (m_pShowers && m_pShowers->GetRefCount() == 1)
            m_pObject->CleanUp();
        GERef_Reset(m_pObject);
        GERef_Reset(m_pShowers);
    }

private:
    T* m_pObject = nullptr;
    // Shared by the holders that show m_pObject: its count is the number of them.
    CRefCounter* m_pShowers = nullptr;
};

} // namespace GE20
