/*
 * Exercises a store of named values in which an entry holds one kind at a time, through its typed
 * setters and getters and through Has and Find. Asking for a missing name as bool stores false
 * under it; the other getters leave the same entry and then fail with BadGet, since it is a bool.
 * Has and Find look without inserting, so a caller that must not grow the set has to ask them
 * first.
 */
#include "gui/VariableSet.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Core;
using namespace Gui;

namespace {
// An invented non-null address: the set has only to hand the pointer back, so the tests compare it
// and must never dereference it.
Gui::Widget* FakeWidget() {
    return reinterpret_cast<Gui::Widget*>(uintptr_t(0x1000));
}
} // namespace

TEST(VariableSet, GetBoolOfMissingNameAnswersFalseAndStoresIt) {
    Gui::VariableSet set;
    EXPECT_FALSE(set.getBool("Visible"));
    ASSERT_TRUE(set.Has("Visible"));
    EXPECT_EQ(set.Find("Visible")->Kind(), VariableKind::Bool);
    EXPECT_EQ(set.Size(), 1u);
}

TEST(VariableSet, OtherGettersOfMissingNameFailButLeaveBoolFalseBehind) {
    const std::pair<const char*, std::function<void(Gui::VariableSet&)>> getters[] = {
        {"int", [](Gui::VariableSet& s) { s.getInt("x"); }},
        {"float", [](Gui::VariableSet& s) { s.getFloat("x"); }},
        {"string", [](Gui::VariableSet& s) { s.getString("x"); }},
        {"Color", [](Gui::VariableSet& s) { s.getColor("x"); }},
        {"Point", [](Gui::VariableSet& s) { s.getPoint("x"); }},
        {"Widget", [](Gui::VariableSet& s) { s.getWidget("x"); }},
    };
    for (const auto& [kind, get] : getters) {
        SCOPED_TRACE(kind);
        // Each getter needs an empty set, because a failed read leaves x behind as a bool.
        Gui::VariableSet set;
        try {
            get(set);
            ADD_FAILURE() << "no error";
        } catch (const Gui::BadGet& e) {
            EXPECT_EQ(std::string(e.what()), std::string("bad get: variable \"x\" holds bool, not ") + kind);
        }
        ASSERT_NE(set.Find("x"), nullptr);
        EXPECT_EQ(set.Find("x")->Kind(), VariableKind::Bool);
        EXPECT_FALSE(set.getBool("x"));
    }
}

TEST(VariableSet, EachKindReadsBackAndAWrongKindFails) {
    Gui::VariableSet set;
    set.setBool("b", true);
    set.setInt("i", -7);
    set.setFloat("f", 2.5f);
    // The explicit length keeps the zero byte inside; text cut at the first zero would come back
    // one character long.
    set.setString("s", std::string("a\0b", 3));
    set.setColor("c", Color(1, 2, 3, 4));
    set.setPoint("p", Point(-5, 9));
    set.setWidget("w", FakeWidget());
    set.setWidget("none", nullptr);
    EXPECT_TRUE(set.getBool("b"));
    EXPECT_EQ(set.getInt("i"), -7);
    EXPECT_EQ(set.getFloat("f"), 2.5f);
    EXPECT_EQ(set.getString("s"), std::string("a\0b", 3));
    EXPECT_EQ(set.getColor("c"), Color(1, 2, 3, 4));
    EXPECT_EQ(set.getPoint("p"), Point(-5, 9));
    EXPECT_EQ(set.getWidget("w"), FakeWidget());
    EXPECT_EQ(set.getWidget("none"), nullptr);
    // Fixes the number itself, so a kind added or moved ahead of the widget kind fails here.
    EXPECT_EQ(int(set.Find("w")->Kind()), 6);
    EXPECT_THROW(set.getFloat("i"), Gui::BadGet);
    EXPECT_THROW(set.getInt("f"), Gui::BadGet);
    EXPECT_THROW(set.getBool("s"), Gui::BadGet);
    // Eight names were set, and the failed reads of existing names add nothing.
    EXPECT_EQ(set.Size(), 8u);
}

TEST(VariableSet, SettingAnotherKindReplacesTheEntry) {
    Gui::VariableSet set;
    set.setInt("Speed", 5);
    set.setString("Speed", "fast");
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_EQ(set.Find("Speed")->Kind(), VariableKind::String);
    EXPECT_THROW(set.getInt("Speed"), Gui::BadGet);
}

TEST(VariableSet, PresenceTestNeverInsertsAndCopiesAreIndependent) {
    Gui::VariableSet set;
    EXPECT_FALSE(set.Has("PopLayer"));
    EXPECT_EQ(set.Find("PopLayer"), nullptr);
    EXPECT_TRUE(set.Empty());
    set.setInt("n", 1);
    Gui::VariableSet copy = set;
    copy.setInt("n", 2);
    EXPECT_EQ(set.getInt("n"), 1);
    EXPECT_EQ(copy.getInt("n"), 2);
}

TEST(Variable, DefaultIsBoolFalse) {
    Gui::Variable v;
    EXPECT_EQ(v.Kind(), VariableKind::Bool);
    ASSERT_NE(v.If<bool>(), nullptr);
    EXPECT_FALSE(*v.If<bool>());
}
