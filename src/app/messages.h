#pragma once

/// The titles of the program's message boxes.
namespace app::title {

inline constexpr auto Message = "Tamrin Message";
inline constexpr auto Question = "Tamrin Confirmation Message";
inline constexpr auto Confirmation = "Tamrin Confirmation";
inline constexpr auto Information = "Tamrin Information";
inline constexpr auto Check = "Tamrin Check";

} // namespace app::title

/// What the entry windows say alike.
namespace app::message {

inline constexpr auto InvalidEntry = "Invalid Entry";
inline constexpr auto NumberTaken = "ITEM ALLREADY EXIST";
inline constexpr auto EntryNotFound = "ENTRY NOT FOUND";
inline constexpr auto PartyNotFound = "PARTY NOT FOUND PLEASE CHECK THE PARTY CODE";
inline constexpr auto AreYouSure = "ARE YOU SURE";

} // namespace app::message
