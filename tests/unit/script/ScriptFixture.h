/*
 * Owns a log capture and a script host, runs Lua text and reads Lua globals back as C++ values.
 * Each reader pops what it pushed, so the stack height stays the same, and a wrong type fails the
 * test without stopping it.
 */
#pragma once

#include "script/ScriptHost.h"
#include "unit/script/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

// A fresh script host per test, logging into a file the test reads back.
class ScriptFixture : public ::testing::Test {
protected:
    lua_State* L() const { return host.State(); }

    double Number(const char* name) {
        lua_getglobal(L(), name);
        EXPECT_EQ(lua_type(L(), -1), LUA_TNUMBER) << name;
        double value = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return value;
    }
    std::string String(const char* name) {
        lua_getglobal(L(), name);
        EXPECT_EQ(lua_type(L(), -1), LUA_TSTRING) << name;
        // lua_tostring gives null for other types, which a std::string cannot be built from. The
        // text is copied before the pop, while Lua still holds it.
        std::string value = lua_isstring(L(), -1) ? lua_tostring(L(), -1) : "";
        lua_pop(L(), 1);
        return value;
    }
    bool Bool(const char* name) {
        lua_getglobal(L(), name);
        EXPECT_EQ(lua_type(L(), -1), LUA_TBOOLEAN) << name;
        bool value = lua_toboolean(L(), -1) != 0;
        lua_pop(L(), 1);
        return value;
    }
    std::string Type(const char* expression) {
        std::string chunk = "return type(" + std::string(expression) + ")";
        EXPECT_EQ(luaL_dostring(L(), chunk.c_str()), 0);
        std::string value = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return value;
    }
    // Runs a script line that must succeed.
    void Run(const std::string& text) {
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(host.RunString(text)) << text << "\n"
                                          << (log.Errors().empty() ? "" : log.Errors().back().detail);
    }

    // Declared before the host, so the capture is in place when the host is built and outlasts it.
    LogCapture log;
    Script::ScriptHost host;
};
