#pragma once
// The two kinds of device resources, passed as an int to every release and re-creation.
//
// A holder of a resource made in pool P acts on an event only when P is the default pool and the kind
// is EGERResKind_DefaultPool, or P is the managed or system-memory pool and the kind is
// EGERResKind_Managed; it passes both kinds on to whatever it holds.

namespace GE20
{

enum EGERResKind
{
    // Managed and system-memory resources: they survive a lost device and are released only around a
    // switch between windowed and full-screen mode.
    EGERResKind_Managed = 16,
    // Default-pool resources and every effect: released before each device reset, made again after it.
    EGERResKind_DefaultPool = 17,
};

} // namespace GE20
