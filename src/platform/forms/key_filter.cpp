/*
 * Decides character by character what an entry box accepts, from one shared rule and a short list
 * of extra punctuation for each kind of box.
 */
#include "platform/forms/key_filter.h"

#include <string_view>

namespace forms {
namespace {

using Characters = std::u16string_view;

constexpr Characters kOfNumbers = u"0123456789.-\b";
/// With the three fractions, and the control codes of copy and paste.
constexpr Characters kOfCodes = u"0123456789 .+-_/=,&:()\b\u00bc\u00bd\u00be\x03\x16";

bool holds(Characters characters, char16_t key) {
    return characters.find(key) != Characters::npos;
}

// Backspace arrives as a character too, so both lists hold it. In Code mode 'b' becomes 'B', while
// '#' passes FilterKey() but gives 1 in FilterKeyLookup().
char16_t filtered(char16_t key, KeyFilter mode, Characters ownPunctuation) {
    if (mode == KeyFilter::Number)
        return holds(kOfNumbers, key) ? key : 0;
    if (mode != KeyFilter::Code || (key >= 'A' && key <= 'Z'))
        return key;
    if (key >= 'a' && key <= 'z')
        return key - 'a' + 'A';
    return holds(kOfCodes, key) || holds(ownPunctuation, key) ? key : 1;
}

} // namespace

char16_t FilterKey(char16_t key, KeyFilter mode) {
    return filtered(key, mode, u"\\#");
}

char16_t FilterKeyLookup(char16_t key, KeyFilter mode) {
    return filtered(key, mode, u">[]{}*");
}

} // namespace forms
