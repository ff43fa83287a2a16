#pragma once

/// The titles of the program's message boxes.
namespace app::title {

inline constexpr auto Message = "Tamrin Message";
inline constexpr auto Question = "Tamrin Confirmation Message";
inline constexpr auto Confirmation = "Tamrin Confirmation";
inline constexpr auto Information = "Tamrin Information";
inline constexpr auto Check = "Tamrin Check";

} // namespace app::title
