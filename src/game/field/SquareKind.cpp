/*
 * Turns a kind code into the key of its tip, by family first and by the full code for bonuses.
 */
#include "game/field/SquareKind.h"

namespace Field {
namespace SquareKind {

const char* TipKey(int kind) {
    switch (Family(kind)) {
    case Locked:
        return "locked_chip";
    case DoubleLocked:
        return "double_locked_chip";
    case Stone:
        return "stone";
    case Ice:
        return "ice";
    case FixedLocked:
        return "not_falling_locked_chip";
    case FixedDoubleLocked:
        return "not_falling_double_locked_chip";
    case Trash:
        return "thisIsMusor";
    case Bonus:
        // Bonuses share one family, so 0x41 gives "bonus_2", while a code without a case, such as
        // 0x44, gives an empty string.
        switch (kind) {
        case BonusLightning:
            return "bonus_1";
        case BonusTime:
            return "bonus_2";
        case BonusSwap:
            return "bonus_3";
        case BonusBomb:
            return "bonus_4";
        case BonusFive:
            return "bonus_5";
        case BonusSix:
            return "bonus_6";
        case BonusLife:
            return "LifeBonus";
        default:
            return "";
        }
    // Ordinary chips and artefacts end here, and so does Empty, since -1 masks to 0xF0.
    default:
        return "";
    }
}

} // namespace SquareKind
} // namespace Field
