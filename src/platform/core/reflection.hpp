/*
 * Turns a C++ class into a TypeInfo that reads, writes and calls its members through Value.
 * FieldTraits converts one type in each direction and throws ValueError on a value that does not
 * fit. A class's describe function feeds its members to TypeBuilder, which wraps them in callables
 * taking a plain Component. type_of builds that description once per class, and its address then
 * serves as the identity of the class.
 */
#pragma once
// TypeBuilder<T> and type_of<T>(): how a class writes its description, and where it is kept.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/behaviour.hpp"
#include "platform/core/node.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

// How one C++ field type moves to and from a Value.
template <class T> struct FieldTraits;

// Whole numbers 0 and 1 also pass as bools; 2 throws, and so does a double, even 1.0.
template <> struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static Value to_value(bool v) { return v; }
    static bool from_value(const Value& v) {
        if (auto* b = v.as<bool>()) return *b;
        if (auto* i = v.as<std::int64_t>(); i && (*i == 0 || *i == 1)) return *i == 1;
        throw ValueError("expected a bool");
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Value to_value(T v) { return static_cast<std::int64_t>(v); }
    // Accepts a double only without a fraction: 3.0 gives 3, while 2.5 and NaN throw as not whole.
    // Infinity equals its own trunc and is stopped by the range test instead.
    static T from_value(const Value& v) {
        std::int64_t whole;
        if (auto* i = v.as<std::int64_t>()) {
            whole = *i;
        } else if (auto* d = v.as<double>(); d && std::trunc(*d) == *d) {
            // Range first: converting a double beyond int64 is undefined.
            if (!(*d >= -9.2e18 && *d <= 9.2e18)) throw ValueError("number out of range");
            whole = static_cast<std::int64_t>(*d);
        } else {
            throw ValueError("expected a whole number");
        }
        // Checked before the narrowing cast: for a std::uint8_t, 255 passes and 300 throws instead
        // of wrapping to 44.
        if (whole < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            whole > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            throw ValueError("number out of range");
        return static_cast<T>(whole);
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Value to_value(T v) { return static_cast<double>(v); }
    static T from_value(const Value& v) {
        double d;
        if (auto* real = v.as<double>()) {
            d = *real;
        } else if (auto* i = v.as<std::int64_t>()) {
            d = static_cast<double>(*i);
        } else {
            throw ValueError("expected a number");
        }
        // Only finite values are checked, so infinities and NaN pass through. For a float, 1e39
        // throws, while 0.1 is merely rounded to the nearest float.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw ValueError("number out of range");
        return static_cast<T>(d);
    }
};

template <> struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static Value to_value(const std::string& v) { return v; }
    static std::string from_value(const Value& v) {
        if (auto* s = v.as<std::string>()) return *s;
        throw ValueError("expected a text");
    }
};

// Shared by the glm types, which convert from exactly their own type: a vec3 field does not take a
// vec4. K supplies both the kind and the name in the error text.
template <class G, FieldKind K> struct GlmTraits {
    static constexpr FieldKind kind = K;
    static Value to_value(const G& v) { return v; }
    static G from_value(const Value& v) {
        if (auto* g = v.as<G>()) return *g;
        throw ValueError(std::string("expected a ") + std::string(kind_name(K)));
    }
};
template <> struct FieldTraits<glm::vec2> : GlmTraits<glm::vec2, FieldKind::Vec2> {};
template <> struct FieldTraits<glm::vec3> : GlmTraits<glm::vec3, FieldKind::Vec3> {};
template <> struct FieldTraits<glm::vec4> : GlmTraits<glm::vec4, FieldKind::Color> {};
template <> struct FieldTraits<glm::quat> : GlmTraits<glm::quat, FieldKind::Quat> {};

// Takes a node or a component, the latter standing for the node it sits on.
template <> struct FieldTraits<Handle<Node>> {
    static constexpr FieldKind kind = FieldKind::NodeRef;
    static Value to_value(const Handle<Node>& v) { return ObjectRef(v.get()); }
    static Handle<Node> from_value(const Value& v) {
        if (v.is_null()) return {};
        if (auto* ref = v.as<ObjectRef>()) {
            Object* target = ref->get();
            // A target that is already gone reads as an empty handle, not as an error.
            if (!target) return {};
            if (auto* node = dynamic_cast<Node*>(target)) return node;
            if (auto* component = dynamic_cast<Component*>(target)) return &component->node();
        }
        throw ValueError("expected a node reference");
    }
};

// Takes a component of class C, or a node, which stands for its first component that is a C or
// derives from it. A node without one throws, whereas null or a gone target gives an empty handle.
template <class C>
requires std::is_base_of_v<Component, C>
struct FieldTraits<Handle<C>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static Value to_value(const Handle<C>& v) { return ObjectRef(v.get()); }
    static Handle<C> from_value(const Value& v) {
        if (v.is_null()) return {};
        if (auto* ref = v.as<ObjectRef>()) {
            Object* target = ref->get();
            if (!target) return {};
            if (auto* component = dynamic_cast<C*>(target)) return component;
            if (auto* node = dynamic_cast<Node*>(target))
                if (auto* on_node = node->get_component<C>()) return on_node;
        }
        throw ValueError("expected a component reference");
    }
    // Lets code that knows only the FieldInfo find the fitting component on a node; nullptr when
    // there is none. Having this function is what satisfies HasPick.
    static Component* pick(Node& node) { return node.get_component<C>(); }
};

// Converts element by element through the element's own traits, so one bad element throws and no
// partial list comes out.
template <class E> struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static Value to_value(const std::vector<E>& list) {
        ValueList out;
        out.reserve(list.size());
        for (const auto& item : list)
            out.push_back(FieldTraits<E>::to_value(item));
        return out;
    }
    static std::vector<E> from_value(const Value& v) {
        auto* list = v.as<ValueList>();
        if (!list) throw ValueError("expected a list");
        std::vector<E> out;
        out.reserve(list->size());
        for (const auto& item : *list)
            out.push_back(FieldTraits<E>::from_value(item));
        return out;
    }
};

template <class T>
concept HasPick = requires(Node& n) {
    T::pick(n);
};

// Appends to a TypeInfo it does not own, which must outlive the builder. The callables it stores
// cast Component to T without a check, so they may only be given components of class T.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F> TypeBuilder& field(std::string name, F T::*member) {
        using Traits = FieldTraits<F>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Traits::kind;
        // A list also records what it holds: a std::vector<Handle<C>> gets kind List, element kind
        // ComponentRef and the pick function of its element.
        if constexpr (Traits::kind == FieldKind::List) {
            using Element = typename F::value_type;
            info.element_kind = FieldTraits<Element>::kind;
            if constexpr (HasPick<FieldTraits<Element>>) info.pick_component = &FieldTraits<Element>::pick;
        }
        if constexpr (HasPick<Traits>) info.pick_component = &Traits::pick;
        info.get = [member](const Component& c) {
            return Traits::to_value(static_cast<const T&>(c).*member);
        };
        // The conversion throws before the assignment, so a rejected value leaves the field as it
        // was.
        info.set = [member](Component& c, const Value& v) {
            static_cast<T&>(c).*member = Traits::from_value(v);
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }

    // A field read and written through accessors, for values that keep an invariant on every write.
    template <class F, class Getter, class Setter>
    TypeBuilder& property(std::string name, Getter getter, Setter setter) {
        using Traits = FieldTraits<F>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Traits::kind;
        info.get = [getter](const Component& c) {
            return Traits::to_value(std::invoke(getter, static_cast<const T&>(c)));
        };
        // The value is converted before the setter is called, so the setter does not run at all
        // for a value of the wrong kind.
        info.set = [setter](Component& c, const Value& v) {
            std::invoke(setter, static_cast<T&>(c), Traits::from_value(v));
        };
        info_.fields.push_back(std::move(info));
        return *this;
    }

    template <class R, class... A> TypeBuilder& operation(std::string name, R (T::*method)(A...)) {
        OperationInfo info;
        info.name = std::move(name);
        // Parameter types are decayed first, so a const std::string& is listed as Text just like a
        // std::string.
        info.parameters = {FieldTraits<std::decay_t<A>>::kind...};
        info.starts_sequence = std::is_same_v<R, Sequence>;
        info.invoke = OperationCall<T, R, A...>{method};
        info_.operations.push_back(std::move(info));
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace detail {
template <class T, class R, class... A, std::size_t... I>
void call_operation(T& target, R (T::*method)(A...), [[maybe_unused]] std::span<const Value> args,
                    std::index_sequence<I...>) {
    // Braces convert the arguments from left to right, and all of them before the method runs, so
    // a bad one means no call at all. The values live only until this function returns; the method
    // must not keep references to them.
    std::tuple<std::decay_t<A>...> converted{FieldTraits<std::decay_t<A>>::from_value(args[I])...};
    if constexpr (std::is_same_v<R, Sequence>) {
        // A returned sequence is handed to the behaviour to run, so T must derive from Behaviour
        // here. Results of other types are dropped.
        static_cast<Behaviour&>(target).start_sequence((target.*method)(std::get<I>(converted)...));
    } else {
        (target.*method)(std::get<I>(converted)...);
    }
}
} // namespace detail

template <class T, class R, class... A>
void OperationCall<T, R, A...>::operator()(Component& target, std::span<const Value> args) const {
    // Comes first because args[I] has no bounds check of its own. One value for a method of two
    // gives "takes 2 argument(s), got 1".
    if (args.size() != sizeof...(A))
        throw ValueError("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                         std::to_string(args.size()));
    detail::call_operation(static_cast<T&>(target), method, args, std::index_sequence_for<A...>{});
}

// Asks of T a type_name, a default constructor and a static describe that accepts the builder.
template <class T> TypeInfo build_type_info() {
    TypeInfo info;
    info.name = T::type_name;
    info.is_behaviour = std::is_base_of_v<Behaviour, T>;
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(info);
    T::describe(builder);
    return info;
}

// The one description of T, built on first use and never changed after.
template <class T> const TypeInfo& type_of() {
    // A function-local static is built once even when several threads arrive together, and it
    // keeps one address per T, which Node::get_component compares. T::describe must not call
    // type_of<T>() itself, since re-entering the initialization is undefined.
    static const TypeInfo info = build_type_info<T>();
    return info;
}

} // namespace yearling
