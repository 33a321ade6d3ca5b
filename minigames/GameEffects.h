#pragma once
// The effects of the mini-games: particle systems and sprite animations that a game keeps as templates
// in its record and clones at a point when something happens (a piece snaps home, a tile opens). A
// template is an optional part of the record: an int32 presence word, then the particle record
// (class id, then the system) or the sprite-animation block.
//
// Records carry no length, so a template that cannot be read leaves the rest of the record unreadable:
// the reader then fails the whole record with a log line naming its owner, instead of reading the
// following fields out of step.

#include "core/GVector.h"
#include "platform/WinTypes.h"

namespace GE20
{

class CEditParamValue;
class CGERenderer;
class CGExpSimpleGeometryR;
class CGPosAnimList;
class CGPosPSList;
class CGRecordReader;
class CGRecordWriter;
class CGSndManager;
class CGSpriteAnimation;
class CParticleSystem;

// The presence word, then the system's record when there is one.
void GEMiniGame_WriteParticles(CGRecordWriter& out, CParticleSystem* pSystem);
// Reads the presence word and, when it is not 0, a particle record made with the renderer; the field
// then holds the system (reset first when blReset). A presence word of 0 leaves the field as it is. A
// record that cannot be read fails the reader with a log line naming the owner, and the field keeps
// what it held. Nothing is read from a failed reader.
void GEMiniGame_ReadParticles(CGRecordReader& in, CGERenderer* pRenderer, CParticleSystem*& pField,
                              bool blReset, const WCHAR* pszOwner);

// The presence word, then the animation's block when there is one.
void GEMiniGame_WriteAnimation(CGRecordWriter& out, CGSpriteAnimation* pAnimation);
// As GEMiniGame_ReadParticles for a sprite-animation block, read into a new animation.
void GEMiniGame_ReadAnimation(CGRecordReader& in, CGERenderer* pRenderer, CGSndManager* pSndManager,
                              CGSpriteAnimation*& pField, const WCHAR* pszOwner);

// Where an effect of a tile shows: the centre of its geometry's bounds under the geometry's own matrix,
// at the depth; (0, 0, 0) without a geometry.
CGVector3 GEMiniGame_EffectPoint(CGExpSimpleGeometryR* pGeometry, float fDepth);

// A clone of the template, added to the list at the point (no name, not kept). False, nothing added,
// when there is no template or the clone cannot be made.
bool GEMiniGame_AddParticlesAt(CGPosPSList& list, CParticleSystem* pTemplate, const CGVector3& vPos);
// A clone of the template, added to the list at the point to play nRepeat times. False, nothing added,
// when there is no template.
bool GEMiniGame_AddAnimationAt(CGPosAnimList& list, CGSpriteAnimation* pTemplate, const CGVector3& vPos,
                               int nRepeat);

// Replace the field by the particle system or sprite animation that an Object value holds (a null
// object empties it). False, nothing changed, when the value holds an object of another kind.
bool GEMiniGame_TakeParticleParam(const CEditParamValue& value, CParticleSystem*& pField);
bool GEMiniGame_TakeAnimationParam(const CEditParamValue& value, CGSpriteAnimation*& pField);

} // namespace GE20
