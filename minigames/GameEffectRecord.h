#pragma once
// The effects that second-set games keep in their records and properties: particle-system templates and
// sprite animations, each an optional sub-record behind an int32 presence word (1 when the record
// follows, 0 when none), and the clones of a particle template that a game throws at a point.
//
// Records carry no length: a sub-record that cannot be read leaves nothing after it in step, so it fails
// the game's reader with a log line naming the game.

#include "core/GVector.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CEditParamValue;
class CGERenderer;
class CGPosPSList;
class CGRecordReader;
class CGRecordWriter;
class CGSndManager;
class CGSpriteAnimation;
class CParticleSystem;

// The presence word, then the system's record (class id first) when there is one.
void GEMiniGame_WriteParticleSystem(CGRecordWriter& out, CParticleSystem* pSystem);
// The presence word and, when it is not 0, a system read with the renderer and reset; the field then
// holds it (the old one released). After a presence word of 0 the field is left as it was.
void GEMiniGame_ReadParticleSystem(CGRecordReader& in, CGERenderer* pRenderer, CParticleSystem*& rpField,
                                   LPCWSTR pszWho);
// The presence word, then the animation's block.
void GEMiniGame_WriteAnimation(CGRecordWriter& out, CGSpriteAnimation* pAnimation);
// The presence word and, when it is not 0, a new animation loaded with its resources made; the field
// then holds it (the old one cleared and released).
void GEMiniGame_ReadAnimation(CGRecordReader& in, CGERenderer* pRenderer, CGSndManager* pSndManager,
                              CGSpriteAnimation*& rpField, LPCWSTR pszWho);

// An object value of the particle family (or none) into the field, the old system released; false,
// nothing changed, for any other object.
bool GEMiniGame_TakeParticleParam(const CEditParamValue& value, CParticleSystem*& rpField);
// An object value of the sprite-animation class (or none) into the field, the old one cleared and
// released; false, nothing changed, for any other object.
bool GEMiniGame_TakeAnimationParam(const CEditParamValue& value, CGSpriteAnimation*& rpField);
// The object value of a held system: its class id when there is one, else the general kind's.
int GEMiniGame_ParticleClassID(CParticleSystem* pSystem);

// A clone of the template joins the list at the point under the name (may be null), not kept; the
// clone is answered without a reference of the caller's, null without a template or when it cannot
// be made.
CParticleSystem* GEMiniGame_AddEffectClone(CGPosPSList& list, CParticleSystem* pTemplate,
                                           const CGVector3& vAt, LPCWSTR pszName);

// Clears and releases the animation held in the field.
void GEMiniGame_ReleaseAnimation(CGSpriteAnimation*& rpField);

} // namespace GE20
