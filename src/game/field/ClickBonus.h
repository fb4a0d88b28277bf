#pragma once

#include <array>
#include <cstddef>

namespace Field {

// The four click bonuses in the order of their slots. The order is the profile's too: a click
// bonus is kept in the player's stock and the level record under its number, and a pick-up of
// kind 0x40..0x43 carries it in its low two bits.
enum class ClickBonus { Lightning = 0, Time = 1, Swap = 2, Bomb = 3 };

constexpr int kClickBonusCount = 4;
constexpr std::array<ClickBonus, kClickBonusCount> kClickBonuses = {ClickBonus::Lightning, ClickBonus::Time,
                                                                    ClickBonus::Swap, ClickBonus::Bomb};

// The bonus number the profile and the level record keep the click bonus under.
constexpr int BonusNumber(ClickBonus bonus) {
    return int(bonus);
}
// The number the level record counts collected life pick-ups under.
constexpr int kLifeBonusNumber = 4;

// The click bonus a pick-up of this kind fills.
constexpr ClickBonus ClickBonusOfKind(int kind) {
    return ClickBonus(kind & 3);
}

// One value for each click bonus, indexed by the bonus.
template <typename T> class PerClickBonus {
public:
    constexpr PerClickBonus() = default;
    // The values in the bonuses' order.
    constexpr explicit PerClickBonus(const std::array<T, kClickBonusCount>& items) : items_(items) {}

    T& operator[](ClickBonus bonus) { return items_[size_t(bonus)]; }
    constexpr const T& operator[](ClickBonus bonus) const { return items_[size_t(bonus)]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<T, kClickBonusCount> items_{};
};

// A click-bonus button of the panel.
struct ClickBonusSlot {
    static constexpr int kSize = 40; // square, edges included in its hit area

    int x = 0; // top left
    int y = 0;
    int frame = 0; // icon frame
    int count = 0; // held by the player
    int hover = 0; // 0 idle, 1 hovered, 2 armed
    float flash = 0;

    int CentreX() const { return x + kSize / 2; }
    int CentreY() const { return y + kSize / 2; }
    bool Hit(int px, int py) const {
        return count > 0 && x <= px && px <= x + kSize && y <= py && py <= y + kSize;
    }
};

} // namespace Field
