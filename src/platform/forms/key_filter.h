#pragma once

namespace forms {

enum class KeyFilter {
    /// Digits, point and minus.
    Number = 0,
    /// Codes and names, in upper case.
    Code = 1,
    None
};

/// What an entry box makes of a typed character: the character to insert, or a code below the blank (0 for
/// numbers, 1 for codes) when it is refused.
char16_t FilterKey(char16_t key, KeyFilter mode);

/// The same for the lookup window, which takes other punctuation.
char16_t FilterKeyLookup(char16_t key, KeyFilter mode);

} // namespace forms
