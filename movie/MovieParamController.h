#pragma once
// CGMovieParamController: the base of the movie controllers. A controller has a time window in chunk
// seconds (a start delay and an action time); while its kind says it is active it computes a value
// every tick and writes it into the properties it is bound to (CGControlable bindings). The chunk
// ticks every controller once per update with a new stamp; a controller first ticks the controllers
// that drive its own properties, so what they write this frame is in place before it computes.
//
// Record: int32 kind (EGMovieCtrlKind), int32 version (1), string id, float32 start delay, float32
// action time, the binding record (CGControlable), then the kind's block, which begins with its own
// int32 version.
//
// A binding holds its target and the target holds the controller back: CleanUp (or the chunk's
// Clear) breaks the pairs.

#include "core/Controlable.h"
#include "core/GString.h"
#include "core/GVector.h"

namespace GE20
{

class CGFile;

// The factory kinds of the controllers (the first field of every controller record).
enum EGMovieCtrlKind : int
{
    EGMovieCtrlKind_IntervalFloat = 0,
    EGMovieCtrlKind_LinePath = 1,
    EGMovieCtrlKind_Sound = 2,
    EGMovieCtrlKind_Viewport = 3,
    EGMovieCtrlKind_AlphaTime = 4,
    EGMovieCtrlKind_FloatFunc = 5,
    EGMovieCtrlKind_VectorComposer = 6,
    EGMovieCtrlKind_VectorSpline = 7,
    EGMovieCtrlKind_PSAnim = 8,
    EGMovieCtrlKind_FloatSpline = 9,
    EGMovieCtrlKind_Count = 10,
};

// The ways a value reaches a bound property, as a bit set: the binding's direct pointer, its setter,
// or the target's SetParam. A delivery takes the first of the allowed ways the binding offers.
enum EGMovieDeliverPath : unsigned
{
    EGMovieDeliverPath_Pointer = 0x1,
    EGMovieDeliverPath_Setter = 0x2,
    EGMovieDeliverPath_SetParam = 0x4,
    EGMovieDeliverPath_All = 0x7,
};

class CGMovieParamController : public CGControlable
{
public:
    static constexpr int VERSION = 1;
    // The smallest controller record: kind, version, empty id, delay, action time, an empty binding
    // record and the kind's version.
    static constexpr int MIN_RECORD_BYTES = 32;

    ~CGMovieParamController() override;
    CGMovieParamController(const CGMovieParamController&) = delete;
    CGMovieParamController& operator=(const CGMovieParamController&) = delete;

    // Start delay 0, action time 1, time 0, every binding and back-link dropped. Kinds replace it.
    virtual void CleanUp();
    // The record. False when the file is closed or a write failed.
    virtual bool Save(CGFile& file);
    // The record from its version on (the kind was read by the controller reader). False when the file
    // is closed or the record is short or corrupt; fields not reached keep their values.
    virtual bool Load(CGFile& file);
    virtual void SetID(LPCWSTR pszID);
    virtual float GetStartDelay() { return m_fStartDelay; }
    virtual float GetActionTime() { return m_fActionTime; }
    virtual void SetStartDelay(float fDelay) { m_fStartDelay = fDelay; }
    // Local time 0, time t, then an immediate evaluation at t: a tick with the stamp one below the
    // last one and dt 0.
    virtual void Seek(float fTime);

    int GetKind() const { return m_nClassID; }
    float GetTime() const { return m_fTime; }
    float GetLocalTime() const { return m_fLocalTime; }
    const CGString& GetID() const { return m_strID; }

    // ---- Property interface ----
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;
    CEditParams* QueryInterface(int nInterfaceID) override;
    // ---- Controller interface ----
    LPCWSTR GetControlID() override { return m_strID.GetText(); }

protected:
    CGMovieParamController(int nKind, LPCWSTR pszDefaultID);

    virtual bool SaveKindBlock(CGFile& file) = 0;
    virtual bool LoadKindBlock(CGFile& file) = 0;

    // time += dt; local time = time - start delay; answers the local time.
    float AdvanceTime(float fDeltaTime);
    // How far the clock is through the window: (time - start delay) / action time, at most 1; false
    // while the clock is before the start delay.
    bool GetWindowFraction(float& fFraction) const;
    // The clock of the windowed kinds: advances it (AdvanceTime) and answers whether the controller
    // acts in this tick: from the start delay on, while the local time before the advance was below
    // the action time (so the tick that carries the clock past the end still acts once).
    bool AdvanceInWindow(float fDeltaTime);
    // The value to every binding in order, by the first allowed way each offers (a binding without a
    // target is skipped): a float, a vector (three floats through a pointer), an integer.
    void DeliverFloat(float fValue, unsigned nPaths = EGMovieDeliverPath_All);
    void DeliverVector(const CGVector3& vValue, unsigned nPaths = EGMovieDeliverPath_All);
    void DeliverInt(int nValue, unsigned nPaths);
    // The address of a value of any type to every binding that has a setter; the others get nothing.
    void DeliverThroughSetters(const void* pValue);

    int m_nClassID;
    CGString m_strID;
    float m_fStartDelay = 0.0f;
    float m_fActionTime = 1.0f;
    float m_fTime = 0.0f;
    float m_fLocalTime = 0.0f;

private:
    // nFloats floats at pValue through a pointer; pValue through a setter; SetParam with a value of the
    // type built from pValue.
    void Deliver(EGParamType nType, const void* pValue, int nFloats, unsigned nPaths);
};

} // namespace GE20
