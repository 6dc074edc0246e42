// Reading and writing a double as decimal text the way std::from_chars and
// std::to_chars do. Where the C++ library has both for double (GCC's), they
// are used as they stand; where it lacks them (the WebAssembly build's), the
// portable forms below stand in, built on the C library's correctly rounded
// strtod and printf.
#pragma once

#include <charconv>
#include <version>

namespace sheet {

namespace portable {

// As std::from_chars with the general format: an optional '-', digits with an
// optional point, an optional exponent, or "inf"/"infinity"/"nan"; no blanks,
// no '+', no hexadecimal. A value too large or too small for a double is
// result_out_of_range and leaves value unchanged.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

// As std::to_chars with chars_format::fixed: the shortest digits that read
// back as the same double, written without an exponent.
std::to_chars_result DoubleToCharsFixed(char* first, char* last, double value);

}  // namespace portable

inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return portable::DoubleFromChars(first, last, value);
#endif
}

inline std::to_chars_result DoubleToCharsFixed(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return portable::DoubleToCharsFixed(first, last, value);
#endif
}

}  // namespace sheet
