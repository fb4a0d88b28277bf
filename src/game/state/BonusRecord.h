#pragma once

#include <array>

namespace Game {

// Slot numbers inside one group of a BonusRecord. The first four are the collectable bonus
// kinds, then the extra life; the last two are carried but never filled.
enum BonusSlot { kLightningSlot = 0, kTimeSlot = 1, kSwapSlot = 2, kBombSlot = 3, kLifeSlot = 4 };

constexpr int kBonusSlots = 7;
constexpr int kBonusKinds = 4; // collectable kinds held in a player's stock

// Per-level (or per-stage) bonus counts in three groups of seven slots.
struct BonusRecord {
    std::array<int, 3 * kBonusSlots> counts{};

    int& taken(int slot) { return counts[slot]; }
    int& used(int slot) { return counts[kBonusSlots + slot]; }
    int& base(int slot) { return counts[2 * kBonusSlots + slot]; }
    int taken(int slot) const { return counts[slot]; }
    int used(int slot) const { return counts[kBonusSlots + slot]; }
    int base(int slot) const { return counts[2 * kBonusSlots + slot]; }

    bool operator==(const BonusRecord& other) const { return counts == other.counts; }
    bool operator!=(const BonusRecord& other) const { return !(*this == other); }
};

} // namespace Game
