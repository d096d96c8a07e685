#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/ByteArray.h"

namespace utility_detail {

template <class F> struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class... Ps> struct CallableTraits<R (*)(Ps...)> { using Parameters = std::tuple<Ps...>; };
template <class R, class... Ps> struct CallableTraits<R(Ps...)> { using Parameters = std::tuple<Ps...>; };
template <class C, class R, class... Ps> struct CallableTraits<R (C::*)(Ps...) const> {
    using Parameters = std::tuple<Ps...>;
};
template <class C, class R, class... Ps> struct CallableTraits<R (C::*)(Ps...)> {
    using Parameters = std::tuple<Ps...>;
};
template <class R, class... Ps> struct CallableTraits<std::function<R(Ps...)>> {
    using Parameters = std::tuple<Ps...>;
};

template <class F> struct IsFunction : std::false_type {};
template <class R, class... Ps> struct IsFunction<std::function<R(Ps...)>> : std::true_type {};

// Only function objects and pointers can be empty; a lambda is always there.
template <class F> bool isMissing(const F& f) {
    if constexpr (IsFunction<F>::value) return !f;
    else if constexpr (std::is_pointer_v<F>) return f == nullptr;
    else return false;
}

// The i-th offered argument, or a null (value-initialised) one when fewer were offered.
template <size_t I, class Parameter, class Offered> decltype(auto) argumentAt(Offered& offered) {
    using P = std::remove_cvref_t<Parameter>;
    if constexpr (I < std::tuple_size_v<Offered>) return std::get<I>(offered);
    else return P{};
}

}  // namespace utility_detail

class Utility {
public:
    // Calls an optional callback with as many arguments as it declares: the
    // offered ones in order, missing ones null, extra ones dropped.
    template <class F, class... Args> static void execute(const F& toCall, Args&&... args) {
        if (utility_detail::isMissing(toCall)) return;
        using Parameters = typename utility_detail::CallableTraits<std::remove_cvref_t<F>>::Parameters;
        auto offered = std::forward_as_tuple(std::forward<Args>(args)...);
        call<Parameters>(toCall, offered, std::make_index_sequence<std::tuple_size_v<Parameters>>{});
    }

    // Opens the link in a new window; the empty text does nothing, a refusal is traced.
    static void openLink(const std::string& url);

    // A shuffled copy: for each i in order, swap i with i + (n - i) x generator().
    // Without a generator the runtime's uniform random numbers serve.
    template <class T> static std::vector<T> shuffle(const std::vector<T>& array, std::function<double()> generator = {}) {
        std::vector<T> copy = array;
        size_t n = copy.size();
        for (size_t i = 0; i < n; ++i) {
            double g = generator ? generator() : randomPercent();
            std::swap(copy[i], copy[pickIndex(i, n, g)]);
        }
        return copy;
    }

    static void runGC();
    // A uniform random number in [0, 1) from the runtime's generator.
    static double randomPercent();
    // A copy of every byte, at the source's read position.
    static ByteArray cloneByteArray(const ByteArray& bytes);

private:
    template <class Parameters, class F, class Offered, size_t... I>
    static void call(const F& toCall, Offered& offered, std::index_sequence<I...>) {
        toCall(utility_detail::argumentAt<I, std::tuple_element_t<I, Parameters>>(offered)...);
    }
    // i + (n - i) x g, kept inside [i, n - 1] against rounding and odd generators.
    static size_t pickIndex(size_t i, size_t n, double g);
};
