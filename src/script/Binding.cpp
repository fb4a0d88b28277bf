/*
 * Turns C++ functions into Lua closures and C++ objects into boxed userdata. ClassBuilder files a
 * metatable in the registry under its ClassId, and NewBox looks it up there, so a class must be
 * registered on a state before objects of it can be pushed. Calls to bound functions, methods and
 * constructors land in Dispatch, which walks the overload block held in the closure's first
 * upvalue. Property getters and setters are closures of the same kind, reached through the __index
 * and __newindex functions.
 */
#include "script/Binding.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace Script {

namespace {

// Registry layout: registry[&ClassId] = metatable and registry[metatable] = &ClassId, so a
// userdata is recognised as ours only through a table scripts cannot reach.

int CollectBox(lua_State* L) {
    // destroy is null for an object the script only references or has handed over, so collecting
    // that box leaves the object alone. Clearing the pointer before the call makes a second run on
    // the same box do nothing.
    Box* box = ToBox(L, 1);
    if (box && box->destroy) {
        void (*destroy)(Box*) = box->destroy;
        box->destroy = nullptr;
        destroy(box);
    }
    return 0;
}

int BoxToString(lua_State* L) {
    Box* box = ToBox(L, 1);
    const char* name = box && box->type->name ? box->type->name : "object";
    lua_pushfstring(L, "%s: %p", name, box ? box->object : nullptr);
    return 1;
}

void CopyText(char* out, size_t size, const char* text) {
    std::snprintf(out, size, "%s", text ? text : "");
}

// Lists the types of everything on the stack, so it has to run before other values are pushed. A
// number and a nil passed to 'Add' give "no form of 'Add' takes (number, nil)".
std::string DescribeCall(lua_State* L, const char* name) {
    std::string text = std::string("no form of '") + name + "' takes (";
    int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            text += ", ";
        text += TypeNameAt(L, i);
    }
    return text + ")";
}

// The one entry of every bound call. Nothing with a destructor is alive when lua_error
// unwinds: the message waits in a plain buffer.
int Dispatch(lua_State* L) {
    char error[1024];
    try {
        const Overload* overloads = static_cast<const Overload*>(lua_touserdata(L, lua_upvalueindex(1)));
        // The block holds nothing but Overload entries, so its byte size yields their number. They
        // are tried in registration order and the first match wins, so a form that accepts more
        // must come after a narrower one.
        size_t count = lua_objlen(L, lua_upvalueindex(1)) / sizeof(Overload);
        for (size_t i = 0; i < count; ++i)
            if (overloads[i].matches(L))
                return overloads[i].invoke(L);
        // A single form checks its own arguments and names the one that is wrong.
        if (count == 1)
            return overloads[0].invoke(L);
        CopyText(error, sizeof error, DescribeCall(L, lua_tostring(L, lua_upvalueindex(2))).c_str());
    } catch (const std::exception& e) {
        CopyText(error, sizeof error, e.what());
    } catch (...) {
        CopyText(error, sizeof error, "unknown engine error");
    }
    luaL_where(L, 1);
    lua_pushstring(L, error);
    lua_concat(L, 2);
    return lua_error(L);
}

// Called as Class(...): argument 1 is the class table itself.
int Construct(lua_State* L) {
    // With the class table gone the script's arguments start at index 1, where Matcher and the Get
    // functions expect them, and the argument count is right too.
    lua_remove(L, 1);
    return Dispatch(L);
}

void PushOverloads(lua_State* L, const char* name, std::initializer_list<Overload> overloads,
                   lua_CFunction entry) {
    // The initializer list's array does not outlive the registering call, so the entries are
    // copied into a userdata that the closure keeps alive. An Overload is just two function
    // pointers, which makes memcpy enough.
    void* block = lua_newuserdata(L, sizeof(Overload) * overloads.size());
    std::memcpy(block, overloads.begin(), sizeof(Overload) * overloads.size());
    lua_pushstring(L, name);
    lua_pushcclosure(L, entry, 2);
}

} // namespace

Box* ToBox(lua_State* L, int index) {
    void* block = lua_touserdata(L, index);
    // lua_touserdata also accepts light userdata, which has no Box behind it, hence the separate
    // type test. lua_getmetatable pushes nothing when it fails, so this early return leaves the
    // stack level.
    if (!block || lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    // The metatable on top serves as the key and is replaced by the registry's value, so one pop
    // restores the stack.
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool ours = lua_type(L, -1) == LUA_TLIGHTUSERDATA;
    lua_pop(L, 1);
    return ours ? static_cast<Box*>(block) : nullptr;
}

// Compares ClassId addresses exactly: an object boxed as a derived class is not accepted where its
// base class is asked for.
void* ToObject(lua_State* L, int index, const ClassId& type) {
    Box* box = ToBox(L, index);
    return box && box->type == &type ? box->object : nullptr;
}

Box* NewBox(lua_State* L, size_t extra, const ClassId& type) {
    lua_pushlightuserdata(L, const_cast<ClassId*>(&type));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        throw ScriptError(std::string("class ") + (type.name ? type.name : "(unnamed)") +
                          " is not registered");
    }
    Box* box = static_cast<Box*>(lua_newuserdata(L, kBoxHeader + extra));
    // The Box is constructed before the metatable is attached, so __gc never sees raw memory. Its
    // destroy stays null until the caller sets it, so if the value's constructor throws in
    // PushNew, collecting the box destroys nothing.
    new (box) Box();
    box->type = &type;
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    return box;
}

void PushReference(lua_State* L, void* object, const ClassId& type) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    Box* box = NewBox(L, 0, type);
    box->object = object;
}

void PushDependent(lua_State* L, void* object, const ClassId& type, int ownerIndex) {
    // A relative index would shift once the reference is pushed, so it is made absolute first:
    // with 3 values on the stack, -1 becomes 3 + -1 + 1 = 3.
    ownerIndex = ownerIndex > 0 ? ownerIndex : lua_gettop(L) + ownerIndex + 1;
    PushReference(L, object, type);
    if (!object || lua_type(L, ownerIndex) != LUA_TUSERDATA)
        return;
    // The owner goes into a table that becomes the userdata's environment. The collector follows
    // environments, so the owner cannot be collected before the reference.
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, ownerIndex);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
}

std::string TypeNameAt(lua_State* L, int index) {
    Box* box = ToBox(L, index);
    if (box)
        return box->type->name ? box->type->name : "object";
    return lua_typename(L, lua_type(L, index));
}

void ThrowArgumentError(lua_State* L, int index, const char* expected) {
    throw ScriptError("argument " + std::to_string(index) + ": " + (expected ? expected : "object") +
                      " expected, got " + TypeNameAt(L, index));
}

// Both paths leave the metatable and, just above it, the methods table on the stack until the
// destructor pops them. methods_ is an absolute index, so each builder method must return with the
// stack at the height it found.
ClassBuilder::ClassBuilder(lua_State* L, ClassId& id, const char* name) : L_(L), name_(name) {
    id.name = name;
    // A class registered again gains methods rather than a second metatable, so a class
    // group can extend a class another group introduced.
    lua_pushlightuserdata(L, &id);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "__methods"); // __index may be the property function by now
        methods_ = lua_gettop(L);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L); // metatable
    lua_pushlightuserdata(L, &id);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX); // registry[&id] = metatable
    lua_pushvalue(L, -1);
    lua_pushlightuserdata(L, &id);
    lua_rawset(L, LUA_REGISTRYINDEX); // registry[metatable] = &id
    lua_pushcfunction(L, CollectBox);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, BoxToString);
    lua_setfield(L, -2, "__tostring");
    lua_newtable(L); // methods
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, "__index");
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, "__methods");
    methods_ = lua_gettop(L);
}

ClassBuilder::~ClassBuilder() {
    lua_pop(L_, 2);
}

ClassBuilder& ClassBuilder::Method(const char* name, std::initializer_list<Overload> overloads) {
    PushOverloads(L_, name, overloads, Dispatch);
    lua_setfield(L_, methods_, name);
    return *this;
}

namespace {

// __index of a class with properties: methods first, then the property getters.
int IndexWithProperties(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) {
        return 1;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    // Reading an unknown name quietly gives nil, while NewIndexWithProperties raises an error for
    // writing one.
    if (lua_isnil(L, -1)) {
        return 1;
    }
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

int NewIndexWithProperties(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isnil(L, -1)) {
        return luaL_error(L, "%s has no field '%s' to set", TypeNameAt(L, 1).c_str(), lua_tostring(L, 2));
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
}

} // namespace

// Leaves the table stored under field on top of the stack, creating it on first use; the caller
// pops it.
void ClassBuilder::PushPropertyTable(const char* field) {
    int metatable = methods_ - 1;
    lua_getfield(L_, metatable, field);
    if (lua_istable(L_, -1)) {
        return;
    }
    lua_pop(L_, 1);
    lua_newtable(L_);
    lua_pushvalue(L_, -1);
    lua_setfield(L_, metatable, field);
}

ClassBuilder& ClassBuilder::Property(const char* name, Overload getter, Overload setter) {
    int metatable = methods_ - 1;
    lua_getfield(L_, metatable, "__getters");
    // Has to be checked before PushPropertyTable creates the table, since afterwards the first
    // property would look like a later one and the access functions would not be installed.
    bool first = lua_isnil(L_, -1);
    lua_pop(L_, 1);

    PushPropertyTable("__getters");
    PushOverloads(L_, name, {getter}, Dispatch);
    lua_setfield(L_, -2, name);
    PushPropertyTable("__setters");
    PushOverloads(L_, name, {setter}, Dispatch);
    lua_setfield(L_, -2, name);

    if (first) {
        // stack: ... getters setters
        lua_pushvalue(L_, -1);
        // The closures hold the tables themselves, so later properties only add entries and need
        // no new closure.
        lua_pushcclosure(L_, NewIndexWithProperties, 1);
        lua_setfield(L_, metatable, "__newindex");
        lua_pushvalue(L_, methods_);
        // The stack now ends in getters, setters, methods, so -3 is the getters table. It becomes
        // upvalue 2, behind the methods.
        lua_pushvalue(L_, -3);
        lua_pushcclosure(L_, IndexWithProperties, 2);
        lua_setfield(L_, metatable, "__index");
    }
    lua_pop(L_, 2);
    return *this;
}

ClassBuilder& ClassBuilder::Constructors(std::initializer_list<Overload> overloads) {
    lua_newtable(L_); // the global class table
    lua_newtable(L_); // its metatable
    // Lua passes the called table as the first argument of __call, which is why this entry is
    // Construct and not Dispatch.
    PushOverloads(L_, name_, overloads, Construct);
    lua_setfield(L_, -2, "__call");
    lua_setmetatable(L_, -2);
    lua_setglobal(L_, name_);
    return *this;
}

void Function(lua_State* L, const char* name, std::initializer_list<Overload> overloads) {
    PushOverloads(L, name, overloads, Dispatch);
    lua_setglobal(L, name);
}

// Leaves the value on the stack. The explicit length keeps text containing zero bytes whole.
std::string ErrorText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    return std::string("(error object is a ") + lua_typename(L, lua_type(L, index)) + " value)";
}

} // namespace Script
