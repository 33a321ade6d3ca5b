#pragma once
// CGTargetString: one entry of a level's I-spy target list: the string ID of what the player must find,
// its text as the level translates it, and the state the HUD target list shows it in.
//
// Record: int32 version (2); int32 state; float alpha; the string ID; int32 age (v >= 2).

#include "core/GString.h"
#include "core/RefCounter.h"

namespace GE20
{

class CGFile;

enum EGTargetState : int
{
    EGTargetState_Shown = 1,
    EGTargetState_Removed = 2,
    EGTargetState_Added = 3,
};

class CGTargetString : public CRefCounter
{
public:
    static constexpr int VERSION = 2;
    // The fewest bytes of a record: version, state, alpha and an empty string.
    static constexpr int MIN_RECORD_BYTES = 16;

    CGTargetString() = default;
    CGTargetString(const CGTargetString&) = delete;
    CGTargetString& operator=(const CGTargetString&) = delete;

    // Shown makes the entry opaque, removed transparent; a newly added one keeps its alpha.
    void SetState(int nState);
    int GetState() const { return m_nState; }

    // False for a closed file or a failed write.
    bool SaveBinary(CGFile& file);
    // False for a closed file and for a record cut short (the fields read so far are kept).
    bool LoadBinary(CGFile& file);

    int m_nState = 0;
    int m_nAge = 0;
    CGString m_strID;
    CGString m_strText;
    float m_fAlpha = 0.0f;
};

} // namespace GE20
