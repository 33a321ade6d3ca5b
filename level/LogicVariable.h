#pragma once
// Logic variables: the named booleans of a level's logic, kept in the variable lists of frames. Letters
// bind to them by name, variable events set and combine them, predicates produce them. Two kinds: the
// plain boolean (CGLogicVariable) and the timed one (level/TimeredLogicVariable.h), which becomes true
// a random delay after it was set.
//
// Record: int32 kind (read by GELevel_ReadLogicVariable), int32 version (1, ignored on reading), the
// name, int32 flags, then the kind's block. Plain block: int32 version (1, ignored), int32 value.

#include "core/EditParams.h"
#include "core/GString.h"
#include "level/EditParamFields.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CGFile;

// The kind of a variable (m_nCLSID), the first word of its record.
enum EGLogicVarKind : int
{
    EGLogicVarKind_Plain = 0,
    EGLogicVarKind_Timered = 1,
};

enum EGLogicVarFlag : int
{
    // The value cannot be changed.
    EGLogicVarFlag_Constant = 0x1,
    // The frame calls OnTimeUpdate every tick.
    EGLogicVarFlag_WantTU = 0x20000000,
};

class CGBasicLogicVariable : public TGEditParamFields<CEditParams>
{
public:
    static constexpr int VERSION = 1;

    ~CGBasicLogicVariable() override = default;
    CGBasicLogicVariable(const CGBasicLogicVariable&) = delete;
    CGBasicLogicVariable& operator=(const CGBasicLogicVariable&) = delete;

    // ---- Property interface: class, name and flags ----
    void* GetObjectPtr() override { return this; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;
    // The class reads the kind's name and cannot be set; the name and the flags through FindField.
    bool SetParam(LPCWSTR pszName, const CEditParamValue& value) override;
    bool GetParam(LPCWSTR pszName, CEditParamValue& value) override;

    // ---- The value. While "Constant" is set nothing changes, and the combining operations answer the
    // value unchanged. ----
    virtual void SetValue(bool blValue) = 0;
    virtual bool GetValue() = 0;
    // SetValue(not GetValue), then answers GetValue.
    virtual bool Toggle();
    virtual bool Or(bool blValue) = 0;
    virtual bool And(bool blValue) = 0;
    virtual bool Xor(bool blValue) = 0;

    // The record; false when the file is closed or a write failed.
    virtual bool SaveBinary(CGFile& file);
    // The record after the kind; false when the file is closed or ends inside the record (the fields
    // read so far are kept).
    virtual bool LoadBinary(CGFile& file);
    virtual void OnTimeUpdate(int, float) {}
    // One line " [<kind> <name> = TRUE|FALSE]" in the log.
    virtual void LogText(LPCWSTR pszLog) = 0;

    LPCWSTR GetName() const { return m_strName.GetText(); }
    bool IsConstant() const { return (m_nFlags & EGLogicVarFlag_Constant) != 0; }

    int m_nCLSID = -1;
    int m_nFlags = 0;
    CGString m_strName;

protected:
    CGBasicLogicVariable(int nKind, LPCWSTR pszDefaultName);

    SEditParamField FindField(LPCWSTR pszName) override;
};

class CGLogicVariable : public CGBasicLogicVariable
{
public:
    static constexpr int CLSID = 0x430;

    CGLogicVariable();

    int GetCLSID() override { return CLSID; }
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    void SetValue(bool blValue) override;
    bool GetValue() override { return m_blValue; }
    bool Or(bool blValue) override;
    bool And(bool blValue) override;
    bool Xor(bool blValue) override;
    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void LogText(LPCWSTR pszLog) override;

    bool m_blValue = false;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

// A new variable of the kind with one reference; null for any other kind.
CGBasicLogicVariable* GELevel_CreateLogicVariable(int nKind);
// Reads a variable record: the kind, then the new variable's LoadBinary. The variable is answered
// whatever LoadBinary answered; pblLoaded, when given, receives that answer (false also when no
// variable is answered). Null when the file is closed or the kind is unknown (nothing more is read).
CGBasicLogicVariable* GELevel_ReadLogicVariable(CGFile& file, bool* pblLoaded = nullptr);

} // namespace GE20
