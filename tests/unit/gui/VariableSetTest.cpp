/*
 * Checks a set of named values that each carry one kind and are read back through a getter for
 * that kind. Asking a typed getter for a missing name first stores bool false under it and only
 * then compares kinds, so the bool getter succeeds and the others fail with a bool entry left
 * behind. Has and Find look without storing. Each test builds its own set, so no state passes
 * between tests.
 */
#include "gui/VariableSet.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Core;
using namespace Gui;

namespace {
// The tests only compare this address; no widget lives there, so nothing may call through it.
Gui::Widget* FakeWidget() {
    return reinterpret_cast<Gui::Widget*>(uintptr_t(0x1000));
}
} // namespace

TEST(VariableSet, GetBoolOfMissingNameAnswersFalseAndStoresIt) {
    Gui::VariableSet set;
    EXPECT_FALSE(set.GetBool("Visible"));
    ASSERT_TRUE(set.Has("Visible"));
    EXPECT_EQ(set.Find("Visible")->Kind(), VariableKind::Bool);
    EXPECT_EQ(set.Size(), 1u);
}

TEST(VariableSet, OtherGettersOfMissingNameFailButLeaveBoolFalseBehind) {
    const std::pair<const char*, std::function<void(Gui::VariableSet&)>> getters[] = {
        {"int", [](Gui::VariableSet& s) { s.GetInt("x"); }},
        {"float", [](Gui::VariableSet& s) { s.GetFloat("x"); }},
        {"string", [](Gui::VariableSet& s) { s.GetString("x"); }},
        {"Color", [](Gui::VariableSet& s) { s.GetColor("x"); }},
        {"Point", [](Gui::VariableSet& s) { s.GetPoint("x"); }},
        {"Widget", [](Gui::VariableSet& s) { s.GetWidget("x"); }},
    };
    for (const auto& [kind, get] : getters) {
        SCOPED_TRACE(kind);
        Gui::VariableSet set;
        try {
            get(set);
            ADD_FAILURE() << "no error";
        } catch (const Gui::BadGet& e) {
            EXPECT_EQ(std::string(e.what()), std::string("bad get: variable \"x\" holds bool, not ") + kind);
        }
        // The entry must outlive the exception: the failed read is not rolled back.
        ASSERT_NE(set.Find("x"), nullptr);
        EXPECT_EQ(set.Find("x")->Kind(), VariableKind::Bool);
        EXPECT_FALSE(set.GetBool("x"));
    }
}

TEST(VariableSet, EachKindReadsBackAndAWrongKindFails) {
    Gui::VariableSet set;
    set.SetBool("b", true);
    set.SetInt("i", -7);
    set.SetFloat("f", 2.5f);
    // The explicit length 3 keeps the zero byte and the b; a plain literal would end after the a.
    set.SetString("s", std::string("a\0b", 3));
    set.SetColor("c", Color(1, 2, 3, 4));
    set.SetPoint("p", Point(-5, 9));
    set.SetWidget("w", FakeWidget());
    // A null widget is a stored value like the others and counts towards the size of 8 below.
    set.SetWidget("none", nullptr);
    EXPECT_TRUE(set.GetBool("b"));
    EXPECT_EQ(set.GetInt("i"), -7);
    EXPECT_EQ(set.GetFloat("f"), 2.5f);
    EXPECT_EQ(set.GetString("s"), std::string("a\0b", 3));
    EXPECT_EQ(set.GetColor("c"), Color(1, 2, 3, 4));
    EXPECT_EQ(set.GetPoint("p"), Point(-5, 9));
    EXPECT_EQ(set.GetWidget("w"), FakeWidget());
    EXPECT_EQ(set.GetWidget("none"), nullptr);
    // Pins the number behind the widget kind, so reordering the kinds shows up here.
    EXPECT_EQ(int(set.Find("w")->Kind()), 6);
    // There is no conversion between the number kinds, in either direction.
    EXPECT_THROW(set.GetFloat("i"), Gui::BadGet);
    EXPECT_THROW(set.GetInt("f"), Gui::BadGet);
    EXPECT_THROW(set.GetBool("s"), Gui::BadGet);
    EXPECT_EQ(set.Size(), 8u);
}

TEST(VariableSet, SettingAnotherKindReplacesTheEntry) {
    Gui::VariableSet set;
    set.SetInt("Speed", 5);
    set.SetString("Speed", "fast");
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_EQ(set.Find("Speed")->Kind(), VariableKind::String);
    EXPECT_THROW(set.GetInt("Speed"), Gui::BadGet);
}

TEST(VariableSet, PresenceTestNeverInsertsAndCopiesAreIndependent) {
    Gui::VariableSet set;
    EXPECT_FALSE(set.Has("PopLayer"));
    EXPECT_EQ(set.Find("PopLayer"), nullptr);
    EXPECT_TRUE(set.Empty());
    set.SetInt("n", 1);
    Gui::VariableSet copy = set;
    copy.SetInt("n", 2);
    EXPECT_EQ(set.GetInt("n"), 1);
    EXPECT_EQ(copy.GetInt("n"), 2);
}

TEST(Variable, DefaultIsBoolFalse) {
    Gui::Variable v;
    EXPECT_EQ(v.Kind(), VariableKind::Bool);
    ASSERT_NE(v.If<bool>(), nullptr);
    EXPECT_FALSE(*v.If<bool>());
}
