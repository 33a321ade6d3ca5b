#pragma once
// CGLogicVarEvent (event id 7): operates on the logic variable named by m_strLOID in the frame that
// receives it ("Set", "OR", "AND", "XOR" with m_blValue; "NOT" toggles).
//
// Block: int32 version (1); int32 m_nCmdID; int32 m_blValue.

#include "level/Event.h"

namespace GE20
{

enum EGLogicVarOp : int
{
    EGLogicVarOp_Set = 0,
    EGLogicVarOp_OR = 1,
    EGLogicVarOp_AND = 2,
    EGLogicVarOp_XOR = 3,
    EGLogicVarOp_NOT = 4
};

class CGLogicVarEvent : public CGEvent
{
public:
    static constexpr int KIND_VERSION = 1;

    // "Set" true, routed To Current / To Frame.
    CGLogicVarEvent();

    // "LogicVar properties": m_nCmdID ("Operation"), m_blValue.
    int GetParamCount() override;
    LPCWSTR GetParamName(int nIndex) override;
    EGParamType GetParamType(LPCWSTR pszName) override;
    LPCWSTR GetParamDisplayName(LPCWSTR pszName) override;

    bool SaveBinary(CGFile& file) override;
    bool LoadBinary(CGFile& file) override;
    void CopyFrom(CGEvent* pSource) override;

    int m_nCmdID = EGLogicVarOp_Set;
    bool m_blValue = true;

protected:
    SEditParamField FindField(LPCWSTR pszName) override;
};

} // namespace GE20
