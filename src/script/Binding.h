#pragma once

// Our glue between engine classes and Lua. A bound class is a userdata holding a Box, whose
// metatable carries the class's methods; a value class lives inside its userdata (the script
// owns the copy), an engine object is only referenced. Every call from Lua enters through one
// dispatcher that picks the overload by argument count and types and turns any C++ exception
// into a Lua error, so no exception ever unwinds through the interpreter.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Script {

// Raised by the glue for a call a script got wrong; becomes a script error like any exception.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One per bound C++ type, shared by every Lua state; the name is set when the class is registered.
struct ClassId {
    const char* name = nullptr;
};
template <class T> ClassId& ClassOf() {
    static ClassId id;
    return id;
}

enum class Ownership : uint8_t {
    Referenced, // an engine object; the script must not outlive its owner
    Embedded,   // a value stored inside the userdata itself
    Heap,       // an engine object the script owns until something adopts it
};

struct Box {
    void* object = nullptr;
    const ClassId* type = nullptr;
    void (*destroy)(Box*) = nullptr; // set while the script owns the object
    Ownership ownership = Ownership::Referenced;
};

// One candidate of an overload set.
struct Overload {
    bool (*matches)(lua_State*);
    int (*invoke)(lua_State*);
};

// --- Boxes ---------------------------------------------------------------------------------

// The Box at a stack index, or null when the value is not one of our objects.
Box* ToBox(lua_State* L, int index);
// The object at index when it is of class `type`, else null.
void* ToObject(lua_State* L, int index, const ClassId& type);
// A new userdata with room for a Box and `extra` bytes, with its class's metatable; raises
// ScriptError when the class was never registered on this state.
Box* NewBox(lua_State* L, size_t extra, const ClassId& type);
void PushReference(lua_State* L, void* object, const ClassId& type);
// Pushes a reference into an object owned by the value at ownerIndex, keeping the owner alive
// as long as the reference lives.
void PushDependent(lua_State* L, void* object, const ClassId& type, int ownerIndex);
// Describes the value at index for messages: a class name or a Lua type name.
std::string TypeNameAt(lua_State* L, int index);
[[noreturn]] void ThrowArgumentError(lua_State* L, int index, const char* expected);

// Lua aligns a userdata block for doubles and pointers; a value sits right after the Box.
constexpr size_t kUserdataAlign = alignof(double) > alignof(void*) ? alignof(double) : alignof(void*);
constexpr size_t kBoxHeader = (sizeof(Box) + kUserdataAlign - 1) / kUserdataAlign * kUserdataAlign;

template <class T> void DestroyEmbedded(Box* box) {
    static_cast<T*>(box->object)->~T();
}
template <class T> void DestroyHeap(Box* box) {
    delete static_cast<T*>(box->object);
}

template <class T, class... A> T* PushNew(lua_State* L, A&&... args) {
    static_assert(alignof(T) <= kUserdataAlign, "a value class needs more alignment than Lua gives");
    Box* box = NewBox(L, sizeof(T), ClassOf<T>());
    void* storage = reinterpret_cast<unsigned char*>(box) + kBoxHeader;
    T* object = new (storage) T(std::forward<A>(args)...);
    box->object = object;
    box->ownership = Ownership::Embedded;
    box->destroy = &DestroyEmbedded<T>;
    return object;
}

template <class T> void PushOwned(lua_State* L, std::unique_ptr<T> object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    Box* box = NewBox(L, 0, ClassOf<T>());
    box->object = object.release();
    box->ownership = Ownership::Heap;
    box->destroy = &DestroyHeap<T>;
}

// --- Conversions -----------------------------------------------------------------------------

// Lua numbers become integers by truncation; values beyond the type saturate, NaN gives 0.
template <class I> I NumberToInteger(lua_Number n) {
    if (!(n == n))
        return 0;
    double t = std::trunc(double(n));
    const double lo = double(std::numeric_limits<int32_t>::min());
    const double hi = double(std::numeric_limits<int32_t>::max());
    int32_t i = t < lo ? std::numeric_limits<int32_t>::min()
                       : (t > hi ? std::numeric_limits<int32_t>::max() : int32_t(t));
    return static_cast<I>(i);
}

// Registered classes by value or reference.
template <class T, class Enable = void> struct Convert {
    static bool Matches(lua_State* L, int i) { return ToObject(L, i, ClassOf<T>()) != nullptr; }
    static T& Get(lua_State* L, int i) {
        void* object = ToObject(L, i, ClassOf<T>());
        if (!object)
            ThrowArgumentError(L, i, ClassOf<T>().name);
        return *static_cast<T*>(object);
    }
    static void Push(lua_State* L, const T& value) { PushNew<T>(L, value); }
};

// Registered classes by pointer: nil is the null pointer.
template <class T> struct Convert<T*> {
    static bool Matches(lua_State* L, int i) { return lua_isnil(L, i) || ToObject(L, i, ClassOf<T>()); }
    static T* Get(lua_State* L, int i) {
        if (lua_isnil(L, i))
            return nullptr;
        void* object = ToObject(L, i, ClassOf<T>());
        if (!object)
            ThrowArgumentError(L, i, ClassOf<T>().name);
        return static_cast<T*>(object);
    }
    static void Push(lua_State* L, T* value) { PushReference(L, value, ClassOf<T>()); }
};
template <class T> struct Convert<const T*> : Convert<T*> {
    static void Push(lua_State* L, const T* value) { Convert<T*>::Push(L, const_cast<T*>(value)); }
};

template <> struct Convert<bool> {
    static bool Matches(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int i) {
        if (!Matches(L, i))
            ThrowArgumentError(L, i, "boolean");
        return lua_toboolean(L, i) != 0;
    }
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
};

template <class N> struct Convert<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static bool Matches(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static N Get(lua_State* L, int i) {
        if (!Matches(L, i))
            ThrowArgumentError(L, i, "number");
        lua_Number n = lua_tonumber(L, i);
        if constexpr (std::is_floating_point_v<N>)
            return N(n);
        else
            return NumberToInteger<N>(n);
    }
    static void Push(lua_State* L, N value) { lua_pushnumber(L, lua_Number(value)); }
};

template <> struct Convert<std::string> {
    static bool Matches(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string Get(lua_State* L, int i) {
        if (!Matches(L, i))
            ThrowArgumentError(L, i, "string");
        size_t length = 0;
        const char* text = lua_tolstring(L, i, &length);
        return std::string(text, length);
    }
    static void Push(lua_State* L, const std::string& value) {
        lua_pushlstring(L, value.data(), value.size());
    }
};

// A pointer argument whose object the callee takes over from the script: the script's box
// gives up ownership, and an object the script does not own is refused, so nothing is deleted
// twice.
template <class T> struct Adopt { T* object = nullptr; };
template <class T> struct Convert<Adopt<T>> {
    static bool Matches(lua_State* L, int i) { return Convert<T*>::Matches(L, i); }
    static Adopt<T> Get(lua_State* L, int i) {
        T* object = Convert<T*>::Get(L, i);
        if (!object)
            return {};
        Box* box = ToBox(L, i);
        if (box->ownership != Ownership::Heap || !box->destroy)
            throw ScriptError(std::string("the ") + ClassOf<T>().name + " is not the script's to give away");
        box->destroy = nullptr;
        return {object};
    }
};

template <class A> using ConvertOf = Convert<std::remove_cv_t<std::remove_reference_t<A>>>;

// --- Results ---------------------------------------------------------------------------------

template <class R> struct Pusher {
    static int Push(lua_State* L, R value) {
        using U = std::remove_cv_t<std::remove_reference_t<R>>;
        if constexpr (std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>> &&
                      std::is_class_v<U> && !std::is_same_v<U, std::string>)
            PushDependent(L, &value, ClassOf<U>(), 1); // a handle into the object it came from
        else
            ConvertOf<R>::Push(L, value);
        return 1;
    }
};
template <class T> struct Pusher<std::unique_ptr<T>> {
    static int Push(lua_State* L, std::unique_ptr<T> value) {
        PushOwned<T>(L, std::move(value));
        return 1;
    }
};

// --- Callables -------------------------------------------------------------------------------

template <class F> struct FunctionTraits;
template <class R, class... A> struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    template <auto F, class... X> static R Call(X&&... x) { return F(std::forward<X>(x)...); }
};
template <class R, class... A> struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <class R, class C, class... A> struct FunctionTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<C&, A...>;
    template <auto F, class S, class... X> static R Call(S& self, X&&... x) {
        return (self.*F)(std::forward<X>(x)...);
    }
};
template <class R, class C, class... A> struct FunctionTraits<R (C::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<const C&, A...>;
    template <auto F, class S, class... X> static R Call(S& self, X&&... x) {
        return (self.*F)(std::forward<X>(x)...);
    }
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (C::*)(A...) const> {};

template <class Args, size_t... I> bool MatchArgs(lua_State* L, std::index_sequence<I...>) {
    return lua_gettop(L) == int(sizeof...(I)) &&
           (ConvertOf<std::tuple_element_t<I, Args>>::Matches(L, int(I) + 1) && ...);
}

template <class Args> bool Matcher(lua_State* L) {
    return MatchArgs<Args>(L, std::make_index_sequence<std::tuple_size_v<Args>>());
}

template <auto F, class Traits, size_t... I> int InvokeWith(lua_State* L, std::index_sequence<I...>) {
    using Args = typename Traits::Args;
    using R = typename Traits::Result;
    if constexpr (std::is_void_v<R>) {
        Traits::template Call<F>(ConvertOf<std::tuple_element_t<I, Args>>::Get(L, int(I) + 1)...);
        return 0;
    } else {
        return Pusher<R>::Push(
            L, Traits::template Call<F>(ConvertOf<std::tuple_element_t<I, Args>>::Get(L, int(I) + 1)...));
    }
}

template <auto F> int Invoker(lua_State* L) {
    using Traits = FunctionTraits<decltype(F)>;
    return InvokeWith<F, Traits>(L, std::make_index_sequence<std::tuple_size_v<typename Traits::Args>>());
}

// A function or method as one overload. A free function whose first parameter is the class
// serves as a method: the object is argument 1 either way.
template <auto F> Overload Fn() {
    return Overload{&Matcher<typename FunctionTraits<decltype(F)>::Args>, &Invoker<F>};
}

template <class T, class... A, size_t... I> int ConstructWith(lua_State* L, std::index_sequence<I...>) {
    PushNew<T>(L, ConvertOf<A>::Get(L, int(I) + 1)...);
    return 1;
}
template <class T, class... A> int Constructor(lua_State* L) {
    return ConstructWith<T, A...>(L, std::index_sequence_for<A...>());
}

// A script constructor taking arguments of types A...
template <class T, class... A> Overload Ctor() {
    return Overload{&Matcher<std::tuple<A...>>, &Constructor<T, A...>};
}

// --- Registration ----------------------------------------------------------------------------

// Registers a class's metatable on a state; methods and constructors are added through it.
class ClassBuilder {
public:
    ClassBuilder(lua_State* L, ClassId& id, const char* name);
    ~ClassBuilder();
    ClassBuilder(const ClassBuilder&) = delete;
    ClassBuilder& operator=(const ClassBuilder&) = delete;

    ClassBuilder& Method(const char* name, std::initializer_list<Overload> overloads);
    // A field scripts read as obj.name and write as obj.name = value, through a getter taking
    // the object and a setter taking the object and the value.
    ClassBuilder& Property(const char* name, Overload getter, Overload setter);
    // Makes the class name a global callable as a constructor.
    ClassBuilder& Constructors(std::initializer_list<Overload> overloads);

private:
    void PushPropertyTable(const char* field);

    lua_State* L_;
    const char* name_;
    int methods_; // stack index of the methods table; the metatable sits just below it
};

template <class T> ClassBuilder Class(lua_State* L, const char* name) {
    return ClassBuilder(L, ClassOf<T>(), name);
}

// A global function with its overloads.
void Function(lua_State* L, const char* name, std::initializer_list<Overload> overloads);

// An engine object as a global; the engine keeps owning it.
template <class T> void SetGlobal(lua_State* L, const char* name, T* object) {
    PushReference(L, object, ClassOf<T>());
    lua_setglobal(L, name);
}

// The text of an error value, whatever its type.
std::string ErrorText(lua_State* L, int index);

} // namespace Script
