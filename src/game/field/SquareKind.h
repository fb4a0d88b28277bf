#pragma once

namespace Field {

// A chip's kind code: the high nibble is the family, the low nibble the colour or sub-kind.
namespace SquareKind {

constexpr int Empty = -1;
constexpr int ToFill = -2; // a predicted cell that the refill will give a new chip

constexpr int Ordinary = 0x00;
constexpr int Locked = 0x10;
constexpr int DoubleLocked = 0x20;
constexpr int Stone = 0x30;
constexpr int Bonus = 0x40;
constexpr int Artefact = 0x50; // pieces run 0x50..0x9F, piece number = kind - 0x50
constexpr int Ice = 0xA0;
constexpr int FixedLocked = 0xB0;       // non-falling locked
constexpr int FixedDoubleLocked = 0xC0; // non-falling double-locked
constexpr int Trash = 0xD0;

// Kinds written into a square only while it is being destroyed; never read as colours.
constexpr int DyingFixedLocked = 10;
constexpr int DyingFixedDoubleLocked = 11;
constexpr int DyingLocked = 12;
constexpr int DyingDoubleLocked = 13;
constexpr int DyingTrash = 14;

// Bonus sub-kinds.
constexpr int BonusLightning = 0x40;
constexpr int BonusTime = 0x41;
constexpr int BonusSwap = 0x42;
constexpr int BonusBomb = 0x43;
constexpr int BonusFive = 0x48;
constexpr int BonusSix = 0x49;
constexpr int BonusLife = 0x4C;

constexpr int MaxArtefactPiece = 0x9F - Artefact; // 79

inline int Family(int kind) {
    return kind & 0xF0;
}
inline int Colour(int kind) {
    return kind & 0x0F;
}

inline bool IsMatchable(int kind) {
    return (kind >= 0 && kind < 48) || (kind >= 160 && kind < 208);
}
// Two matchable chips match when their colours are equal, whatever their families.
inline bool Matches(int a, int b) {
    return IsMatchable(a) && IsMatchable(b) && Colour(a) == Colour(b);
}
inline bool IsOrdinary(int kind) {
    return kind >= 0 && kind < 16;
}
inline bool IsBonus(int kind) {
    return kind >= 64 && kind < 80;
}
inline bool IsArtefact(int kind) {
    return kind >= 80 && kind < 160;
}
inline bool IsTrash(int kind) {
    return kind == Trash;
}
// What reaches the bottom of its column and is collected there.
inline bool IsCollectable(int kind) {
    return IsBonus(kind) || IsArtefact(kind) || IsTrash(kind);
}
inline bool IsNonFalling(int kind) {
    return kind >= FixedLocked && kind < Trash;
}
inline bool Falls(int kind) {
    return kind >= 0 && Family(kind) != Stone && !IsNonFalling(kind);
}
// Families whose chips the player may not pick up and swap.
inline bool IsFixedFamily(int kind) {
    int f = Family(kind);
    return f == Locked || f == DoubleLocked || f == Stone || f == Ice || f == FixedLocked ||
           f == FixedDoubleLocked;
}
inline bool IsMovable(int kind) {
    return kind >= 0 && !IsFixedFamily(kind);
}
// The move search never proposes trash, although the player may swap it.
inline bool CanSwapInSearch(int kind) {
    return kind >= 0 && !IsFixedFamily(kind) && kind != Trash;
}

// The name under which the one-time tip about this kind is remembered; empty when none.
const char* TipKey(int kind);

} // namespace SquareKind
} // namespace Field
